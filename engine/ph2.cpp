#include "ph2.h"

namespace dg {

void PH2(Problem&, CardSource&, Report&) {}

}  // namespace dg
