// Bent, crossing and end rows, column by column as the row layouts give
// them; the printed stations and angles are worked out by hand.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "report_rows.h"
#include "rows.h"

namespace dg {
namespace {

using testreport::cols;
using testreport::splitLines;

constexpr double kDeg = 0.0174532925199433;

Problem bentProblem(char units) {
    Problem p;
    initConstants(p);
    p.UNITO = units;
    p.ISCA(21) = Word(" 3");
    p.IFCA(21) = Word("SKEW");
    p.BSTA(1) = 12345.6789;
    p.BSKEW(1) = 0;
    return p;
}

std::vector<std::string> bentRow(Problem& p, int k = 1) {
    std::ostringstream out;
    Report rep(out);
    PRTBNT(p, rep, k);
    return splitLines(out.str());
}

TEST(Rows, BentRow) {
    Problem p = bentProblem('E');
    auto v = bentRow(p);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0], "  B   3   123+45.6789    0-00-00.0" + std::string(18, ' ') + "SKEW");
    EXPECT_EQ(v[0].size(), 56u);

    // 12,345.6789 ft is 3,762.96292... m; the station prints in metres.
    Problem m = bentProblem('M');
    EXPECT_EQ(cols(bentRow(m)[0], 8, 21), "    37+62.9629");

    // A skew of -0 degrees 20 minutes: no sign in the degrees, a sign line.
    p.BSKEW(1) = -(20.0 / 60) * kDeg;
    v = bentRow(p);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(cols(v[0], 22, 34), "    0-20-00.0");
    EXPECT_EQ(v[1], std::string(24, ' ') + "-");

    // 95 degrees folds to -85.
    p.BSKEW(1) = 95 * kDeg;
    EXPECT_EQ(cols(bentRow(p)[0], 22, 34), "  -85-00-00.0");

    // Remarks fill card columns 37-50; the ahead bent prints "A".
    p.ISCA(22) = Word("12");
    p.IFCA(22) = Word("SAME");
    p.ITRMKS(1, 22) = Word("PIER");
    p.ITRMKS(2, 22) = Word(" 2 N");
    p.ITRMKS(3, 22) = Word("ORTH");
    p.ITRMKS(4, 22) = Word("XS");
    p.BSTA(2) = 5.25;
    v = bentRow(p, 2);
    EXPECT_EQ(cols(v[0], 1, 21), "  A  12     0+05.2500");
    EXPECT_EQ(cols(v[0], 37, 56), "PIER 2 NORTHXS  SAME");
}

Problem pointProblem(char units) {
    Problem p;
    initConstants(p);
    p.UNITO = units;
    p.STA = 12345.67894;
    p.ELEV = 4000.0001;
    p.ISTAR = Word("*");
    p.DTML = 10;
    p.DTBT = 25.5;
    p.DTPP = 0.02;
    p.SKANG = 90 * kDeg;
    p.XPT = -1234.5;
    p.YPT = 987.65432;
    p.IFCA(3) = Word("PARL");
    p.ISCA(3) = Word("NORM");
    p.ITRMKS(1, 3) = Word("CL P");
    p.ITRMKS(2, 3) = Word("IER ");
    p.ISCA(22) = Word("12");
    p.IFCA(22) = Word("PSTA");
    return p;
}

TEST(Rows, CrossingAndEndRows) {
    Problem p = pointProblem('E');
    std::ostringstream out;
    Report rep(out);
    PRTCRS(p, rep, 3);
    PRTEND(p, rep, 2);
    auto v = splitLines(out.str());
    ASSERT_EQ(v.size(), 2u);
    const std::string expected =
        "  T  3    123+45.6789  4000.0001*   10.0000   25.5000    0.0200   90-00-00.0"
        "  -1234.5000    987.6543  CL PIER         PARL/NORM";
    EXPECT_EQ(v[0], expected);
    EXPECT_EQ(v[0].size(), 127u);
    EXPECT_EQ(cols(v[1], 1, 6), "  B 12");
    EXPECT_EQ(cols(v[1], 7, 118), cols(v[0], 7, 118).replace(96, 14, std::string(14, ' ')));
    EXPECT_EQ(cols(v[1], 119, 122), "PSTA");
    EXPECT_EQ(v[1].size(), 122u);
}

TEST(Rows, MetricCrossingRowAndSignLine) {
    Problem p = pointProblem('M');
    p.SKANG = -(10.0 / 60) * kDeg;
    std::ostringstream out;
    Report rep(out);
    PRTCRS(p, rep, 3);
    auto v = splitLines(out.str());
    ASSERT_EQ(v.size(), 2u);
    // 12,345.6789 ft through single precision: 3,762.963 m.
    EXPECT_EQ(cols(v[0], 7, 21), "     37+62.9629");
    // 4,000.0001 ft = 1,219.20003 m; its single-precision value prints 1219.2001.
    EXPECT_EQ(cols(v[0], 22, 33), "  1219.2001*");
    EXPECT_EQ(cols(v[0], 34, 43), "    3.0480");
    EXPECT_EQ(cols(v[0], 44, 53), "    7.7724");
    EXPECT_EQ(cols(v[0], 64, 76), "    0-10-00.0");
    EXPECT_EQ(cols(v[0], 77, 88), "   -376.2756");
    EXPECT_EQ(v[1], std::string(66, ' ') + "-");
}

}  // namespace
}  // namespace dg
