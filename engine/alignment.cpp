#include "alignment.h"

namespace dg {

void setupAlignment(Problem&) {}

}  // namespace dg
