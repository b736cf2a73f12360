// Elevation of the current point from the profile and the crown.
#pragma once

#include "state.h"

namespace dg {

// With withDTPP, first DT TO PP from the stored point of transverse line
// JT (and the point is stored); without it DTPP and the stored points are
// untouched. Then ELEV and ISTAR at STA, DTML; a STA beyond BACK STA. or
// AHEAD STA. by round-off only is put on that limit. Errors 13, 16, 17.
void ELEVPT(Problem& p, bool withDTPP);

}  // namespace dg
