#include "bents.h"

namespace dg {

void BTGEOM(Problem&, int, const BentCard&) { raise(ERIMPS); }

TlfinResult TLFIN(Problem&, int, double, double, double) { raise(ERIMPS); }

}  // namespace dg
