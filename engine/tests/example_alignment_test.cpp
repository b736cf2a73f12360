// The bundled example with a curved alignment, two vertical curves and a
// lane crown with a superelevation table, run whole. The numbers checked
// were worked by hand:
// - curve 2 is 3 degrees (R = 100 / (3 x 0.0174532925199433) = 1909.8593
//   ft) with its normal at 90 degrees at 16+00, so the alignment point at
//   15+00 lies at R (cos 93, sin 93) = (-99.9543, 1907.2419);
// - vertical curve 1: PVI 14+00 at 512.34 + 0.025 x 400 = 522.34, L 300,
//   BVC 12+50 at 518.59; at 14+50, x = 200: 518.59 + 5 - 0.04 x 200^2 /
//   600 = 520.9233 on the alignment (the pivot of both sides);
// - full superelevation 0.72 in/ft = 0.06 from 13+50 to 18+50: at offset
//   -24 the first inside edge is 26 ft away, so 520.9233 - 0.06 x 26 +
//   0.06 x 2 = 519.4833; at offset +24, 520.9233 + 0.06 x 24 = 522.3633.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "driver.h"

namespace dg {
namespace {

TEST(ExampleAlignmentCrown, RunsWithHandCheckedNumbers) {
    std::ifstream f(DG_EXAMPLES_DIR "/alignment-crown.inp", std::ios::binary);
    ASSERT_TRUE(f);
    CardSource in(f);
    std::ostringstream out;
    Report rep(out);
    Problem p;
    initConstants(p);
    const RunResult r = runDeck(p, in, rep, RunClock{12, 16, 2026, 9, 0}, "alignment-crown.inp");
    EXPECT_EQ(r.end, RunEnd::Normal);
    const std::string rpt = out.str();
    EXPECT_EQ(rpt.find(" ERROR"), std::string::npos);
    EXPECT_EQ(p.NSEINT, 8);
    EXPECT_EQ(p.NPSEG, 5);

    // One row of each longitudinal line's table, as printed.
    for (const char* row : {"14+50.0000   520.9233     0.0000", "14+50.0000   519.4833   -24.0000",
                            "14+50.0000   522.3633    24.0000"})
        EXPECT_NE(rpt.find(row), std::string::npos) << row;
    EXPECT_NE(rpt.find("15+00.0000   520.6733     0.0000   50.0000"), std::string::npos);
    EXPECT_NE(rpt.find("-99.9543   1907.2419  MIDSPAN"), std::string::npos);
}

}  // namespace
}  // namespace dg
