#pragma once

#include "card.h"
#include "record.h"
#include "state.h"

namespace dg {

// The solution phase of one problem: longitudinal lines, then span by
// span. On return IRET is 0 (solved) or 1 (failed with IERR).
void PH2(Problem& p, CardSource& in, Report& rep);

}  // namespace dg
