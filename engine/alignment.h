#pragma once

#include "state.h"

namespace dg {

// Horizontal alignment set-up after the horizontal curve card's echo: element 2, then elements 1 and 3 (HCURVE), line-table entries 31-33.
void setupAlignment(Problem& p);

// Element k (1 or 3) about element 2, which must already be set up.
// Error 3 for a negative degree of curve.
void HCURVE(Problem& p, int k);

}  // namespace dg
