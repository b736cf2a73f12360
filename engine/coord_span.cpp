#include "coord_span.h"

namespace dg {

void COORSP(Problem&, CardSource&, Report&) { raise(ERIMPS); }

}  // namespace dg
