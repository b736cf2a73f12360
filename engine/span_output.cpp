#include "span_output.h"

namespace dg {

void SPNOUT(Problem&, Report&) { raise(ERIMPS); }

}  // namespace dg
