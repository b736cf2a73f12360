#pragma once

#include "state.h"

namespace dg {

// Profile set-up after the grade and elevation card's echo: the segment chain and its vertical curves.
void setupProfile(Problem& p);

// Vertical curve n (1 or 2) and the grade after it.
void VCURVE(Problem& p, int n);

}  // namespace dg
