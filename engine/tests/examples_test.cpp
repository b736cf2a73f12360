// The bundled examples run through the whole engine. The echo rows below
// were worked by hand from the cards; the span output belongs to the
// geometry's own tests.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "driver.h"
#include "report_rows.h"

namespace dg {
namespace {

struct ExampleRun {
    RunResult result;
    std::vector<std::string> lines;
    bool has(const std::string& line) const {
        for (const auto& l : lines)
            if (l == line) return true;
        return false;
    }
    std::vector<std::string> starting(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& l : lines)
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        return out;
    }
};

ExampleRun runExample(const std::string& name) {
    std::ifstream in(std::string(DG_EXAMPLES_DIR) + "/" + name, std::ios::binary);
    EXPECT_TRUE(in.is_open()) << name;
    std::ostringstream out;
    CardSource cards(in);
    Report rep(out);
    Problem p;
    ExampleRun r;
    r.result = runDeck(p, cards, rep, RunClock{1, 2, 2026, 3, 4}, name);
    r.lines = testreport::splitLines(out.str());
    return r;
}

TEST(Examples, EnglishCurvedBridge) {
    ExampleRun r = runExample("curved-bridge.inp");
    EXPECT_EQ(r.result.end, RunEnd::Normal);
    EXPECT_TRUE(r.starting(" ERROR").empty());
    EXPECT_TRUE(r.has(std::string(40, ' ') +
                      "THE GEOMETRIC SOLUTION OF HIGHWAY BRIDGES (ENGLISH)   DATE:  1/ 2/2026  TIME:  3: 4"));
    // Back 9000, ahead 11000, reference 10000 ft at 90 degrees.
    EXPECT_TRUE(r.has("   9000.0000   11000.0000   10000.0000   90- 0- 0.00       0.0000"));
    // A tangent, 3 degrees of curve from 9800 to 10400, a tangent.
    EXPECT_TRUE(r.has("  0- 0- 0.00    9800.0000   3- 0- 0.00   10400.0000   0- 0- 0.00"));
    EXPECT_TRUE(r.has("   9000.0000    9900.0000   10500.0000"));
    EXPECT_TRUE(r.has("  500.0000    2.000000   300.000   -1.000000   200.000    0.500000"));
    // Three spans, each with its output.
    EXPECT_EQ(r.starting(std::string(19, ' ') + "SPAN ").size(), 3u);
}

TEST(Examples, MetricRamp) {
    ExampleRun r = runExample("metric-ramp.inp");
    EXPECT_EQ(r.result.end, RunEnd::Normal);
    EXPECT_TRUE(r.starting(" ERROR").empty());
    EXPECT_EQ(r.starting(std::string(40, ' ') + "THE GEOMETRIC SOLUTION OF HIGHWAY BRIDGES (METRIC)").size(), 1u);
    // Metres in, metres out: the card values come back.
    EXPECT_TRUE(r.has("   3000.0000    4000.0000    3500.0000   90- 0- 0.00       0.0000"));
    // Radius 600 m: to degree of curve and back gives 600 m again.
    EXPECT_TRUE(r.has("        0.0000     3400.0000      600.0000     3600.0000        0.0000"));
    EXPECT_TRUE(r.has("   3000.0000    3500.0000       0.0000"));
    EXPECT_TRUE(r.has("  150.0000    1.500000   120.000   -0.500000     0.000    0.000000"));
}

TEST(Examples, CardErrorsShowTheirErrorLines) {
    ExampleRun r = runExample("card-errors.inp");
    EXPECT_EQ(r.result.end, RunEnd::Normal);
    const std::vector<std::string> want = {
        " ERROR  3 PROB. NO. 0001",  // curve card missing: the '3' card is read in its place
        " ERROR  1 PROB. NO. 0002",  // continuation card with 'E' in column 1
        " ERROR  5 PROB. NO. 0003",  // negative length of vertical curve 1
    };
    EXPECT_EQ(r.starting(" ERROR"), want);
    // The 'E' title card among the failed problem's cards was skipped.
    for (const auto& l : r.lines) EXPECT_EQ(l.find("SKIPPED WITH"), std::string::npos);
    EXPECT_EQ(r.lines.back(), " ERROR  5 PROB. NO. 0003");
}

}  // namespace
}  // namespace dg
