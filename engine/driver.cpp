#include "driver.h"

namespace dg {

RunResult runDeck(Problem&, CardSource&, Report&, const RunClock&, const std::string&) {
    return {};
}
std::string reportName(const std::string& input) { return input; }
int runMain(int, char**) { return 0; }

}  // namespace dg
