#pragma once

#include "state.h"

namespace dg {

// Horizontal alignment set-up after the horizontal curve card's echo:
// element 2, then elements 1 and 3 (HCURVE), line-table entries 31-33.
// Reads BKSTA, AHSTA, REFSTA(2), REFDST, PCC(2), PTC(2) and DC(1..4) as
// the location and curve cards leave them (DC in radians, DC(4) the
// reference angle with the card's sign rule applied). Errors 2 and 3.
void setupAlignment(Problem& p);

// Element k (1 or 3) about element 2, which must already be set up.
// Error 3 for a negative degree of curve.
void HCURVE(Problem& p, int k);

}  // namespace dg
