// The point at a length along a longitudinal line of the current span.
#pragma once

#include "state.h"

namespace dg {

// The point on line i at distance or proportion v (code DIST or PROP)
// from its back end (bent "B") or its ahead end (bent "A"). Results as
// LENPNT. Error 11 for a bad line number, code word or bent letter.
void LINPNT(Problem& p, int i, double v, const Word& code, const Word& bent);

// The point (XPT, YPT) at signed length L from the back end of line i,
// measured toward increasing stations; DTBT := L; STA and the other
// results of PTSTA. Errors 15 and 16.
void LENPNT(Problem& p, int i, double L);

}  // namespace dg
