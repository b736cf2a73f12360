#include "intersect.h"

namespace dg {

void INTSCT(Problem&, int, double, int, int) { raise(ERIMPS); }
void INTSCT_BACK(Problem&, double, int, int) { raise(ERIMPS); }
void INTSCT_AHEAD(Problem&, double, int, int) { raise(ERIMPS); }
void INTSCT_LINE(Problem&, int, int, int) { raise(ERIMPS); }
void INTSCT_CIRCLE(Problem&, int, double, double, double, int) { raise(ERIMPS); }
void PTSTA(Problem&) { raise(ERIMPS); }

}  // namespace dg
