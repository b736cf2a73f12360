#pragma once

#include "state.h"

namespace dg {

// Profile set-up after the grade and elevation card's echo: the segment chain and its vertical curves.
void setupProfile(Problem& p);

}  // namespace dg
