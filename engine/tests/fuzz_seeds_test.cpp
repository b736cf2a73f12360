// The engine fuzz target's seed decks reach every error number, so that
// its checks on failed problems run from its first input on. The seeds
// are written by fuzz/make-corpus.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "report_rows.h"

namespace dg {
namespace {

using testreport::runDeckText;
using testreport::slurp;
using testreport::splitLines;

// " ERROR nnn PROB. NO. xxxx": the error line of a failed problem.
bool isErrorLine(const std::string& line) {
    return line.size() == 24 && line.compare(0, 6, " ERROR") == 0 &&
           line.compare(9, 11, " PROB. NO. ") == 0;
}

TEST(FuzzSeeds, ReachEveryErrorNumber) {
    std::set<int> reached;
    for (const auto& seed : std::filesystem::directory_iterator(DG_FUZZ_ENGINE_SEEDS))
        for (const std::string& line : splitLines(runDeckText(slurp(seed.path()))))
            if (isErrorLine(line)) reached.insert(std::stoi(line.substr(6, 3)));
    std::set<int> every;
    for (int n = ERTITL; n <= ERSTLM; ++n) every.insert(n);
    EXPECT_EQ(reached, every);
}

}  // namespace
}  // namespace dg
