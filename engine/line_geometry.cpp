#include "line_geometry.h"

namespace dg {

void LLGEOM(Problem&, const LineCard&) { raise(ERIMPS); }
void LLREFS(Problem&) { raise(ERIMPS); }

}  // namespace dg
