#include "elevation.h"

namespace dg {

void ELEVPT(Problem&, bool) { raise(ERIMPS); }

}  // namespace dg
