#include "line_point.h"

namespace dg {

void LINPNT(Problem&, int, double, const Word&, const Word&) { raise(ERIMPS); }
void LENPNT(Problem&, int, double) { raise(ERIMPS); }

}  // namespace dg
