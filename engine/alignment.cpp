#include "alignment.h"

namespace dg {

void setupAlignment(Problem&) {}
void HCURVE(Problem&, int) {}

}  // namespace dg
