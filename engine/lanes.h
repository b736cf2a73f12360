// Cross-section set-up from the crown and superelevation cards: the
// parabolic crown's constants, the lane widths and the parts of each lane
// before its pivot, and the superelevation rates of change or constant
// sums from which the elevation of a point is computed.
#pragma once

#include "state.h"

namespace dg {

// Parabolic crown (KCROWN 3): SR(2) := |S.R. 1|, SR(3) := the
// coefficient (ft per sq ft), SR(4) := the drop at SR(2). Error 6 when
// S.R. 2 is 0.
void parabolaConstants(Problem& p);

// Crown by lanes: KLANES, WSEL, DSER; SEDSI and SEDSO cleared.
// Errors 6 and 7.
void setupLanes(Problem& p);

// Widths and pivot parts of one side's three lanes: side 1 inside (lanes
// 1-3, SR(1..4), PIVIN), side 2 outside (lanes 4-6, SR(5..8), PIVOUT).
// Error 6 for a lane of negative width.
void LANEWD(Problem& p, int side);

// RCSE(i, j-1) for lanes 1..6 between superelevation cards j-1 and j.
void ratesOfChange(Problem& p, int j);

// CONS table (KCROWN 2): SEA, DEL, SEDSI and, with outside lanes, SEDSO
// from superelevation card 1.
void constantSums(Problem& p);

}  // namespace dg
