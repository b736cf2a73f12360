#pragma once

#include "state.h"

namespace dg {

// Horizontal alignment set-up after the horizontal curve card's echo: element 2, then elements 1 and 3 (HCURVE), line-table entries 31-33.
void setupAlignment(Problem& p);

}  // namespace dg
