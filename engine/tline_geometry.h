// Construction of transverse line j from the T card just read.
#pragma once

#include "card.h"
#include "record.h"
#include "state.h"

namespace dg {

// Builds transverse line j (ITLT, MTL, BTL, ANGLT, ITLC) from the values
// TLCARD left. For PTPT / COOR also reads and echoes the coordinate
// continuation card. Errors 11, 15 and 16.
void TLGEOM(Problem& p, CardSource& in, Report& rep, int j);

}  // namespace dg
