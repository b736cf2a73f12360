#include "driver.h"

namespace dg {

int runMain(int, char**) { return 0; }

}  // namespace dg
