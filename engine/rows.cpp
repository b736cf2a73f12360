#include "rows.h"

namespace dg {

void PRTBNT(Problem&, Report&, int) {}
void PRTCRS(Problem&, Report&, int) {}
void PRTEND(Problem&, Report&, int) {}

}  // namespace dg
