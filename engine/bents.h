// Bent construction: a bent card becomes transverse line 21 (back) or
// 22 (ahead) with its station and skew on the alignment.
#pragma once

#include "span_cards.h"
#include "state.h"

namespace dg {

// Builds bent `bent` (1 back, 2 ahead) from its card: ITLT, MTL, BTL,
// ANGLT of line 20 + bent, SRMST, BSKEW and BSTA. Errors ERBENT (SAME in
// the problem's first span or in the ahead position, unknown type),
// ERNOIX, ERIMPS.
void BTGEOM(Problem& p, int bent, const BentCard& card);

// Where a finished parallel crosses the alignment.
struct TlfinResult {
    double station = 0;  // crossing station, feet
    double skew = 0;     // line direction minus the alignment normal there
    double x = 0, y = 0; // crossing point
    int element = 0;     // alignment element of the crossing
    double offset = 0;   // DT TO ML of the crossing
};

// Finishes transverse line j, just stored as a parallel at signed normal
// distance v (by station direction) from a reference line that crosses
// the alignment at station s0; q is sqrt(1 + m^2) of line j. Moves the
// line to the other side when it lies on the wrong one (BTL(j) changes).
// Errors ERNOIX (no crossing), ERIMPS (v = 0, or crossing at s0).
TlfinResult TLFIN(Problem& p, int j, double v, double q, double s0);

}  // namespace dg
