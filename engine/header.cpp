#include "header.h"

namespace dg {

RunClock readLocalClock() { return {}; }
void writeHeader(const Problem&, Report&) {}
bool RAD_DGMNSEC(double, int& IDEG, int& IMIN, double& SEC) {
    IDEG = IMIN = 0;
    SEC = 0;
    return false;
}

}  // namespace dg
