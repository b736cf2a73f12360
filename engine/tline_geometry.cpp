#include "tline_geometry.h"

namespace dg {

void TLGEOM(Problem&, CardSource&, Report&, int) { raise(ERIMPS); }

}  // namespace dg
