// The span output's choice of tables and rows, on a whole small problem:
// a tangent, a level crown, three chords at offsets -10, 0 and 10, one
// span from station 400 to 500 with two square transverse lines.
#include <gtest/gtest.h>

#include "report_rows.h"

namespace dg {
namespace {

using namespace testreport;

std::string deck(const std::string& lineSkip2, const std::string& bentBSkips, const std::string& bentASkips,
                 const std::string& t1Skips, const std::string& t2Skips) {
    auto pad = [](std::string s, std::size_t col) { return s + std::string(col - 1 - s.size(), ' '); };
    return "EE     1SKIPS\r\n"
           "1        0.     1200.      500. 90\r\n"
           "2\r\n"
           "3        0.\r\n"
           "4    100.       .5\r\n"
           "5LVL\r\n"
           "7 1CRD        -10.\r\n" +
           pad("7 2CRD          0.", 49) + lineSkip2 + "\r\n" +
           "7 3CRD         10.\r\n"
           "7 4END\r\n"
           "8SPAN  1  2 LAST\r\n" +
           pad("B  1SKEW      400.", 51) + bentBSkips + "\r\n" + pad("A  2SKEW      500.", 51) + bentASkips +
           "\r\n" + pad("T 1SKEWSTAT       450.", 51) + t1Skips + "\r\n" + pad("T 2SKEWSTAT       460.", 51) +
           t2Skips + "\r\n9\r\n";
}

int tables(const std::vector<std::string>& lines) {
    int n = 0;
    for (const std::string& l : lines) n += l.find("LONG. LINE") != std::string::npos;
    return n;
}

TEST(SpanOutput, LineFlaggedAtEveryTransverseLineKeepsItsHeadingOnly) {
    const auto lines = splitLines(runDeckText(deck(" ", " 1", " 1", " 1", " 1")));
    EXPECT_EQ(tables(lines), 3);
    EXPECT_TRUE(lineTable(lines, "SPAN  1 OUTPUT DATA", 2).empty());
    const std::vector<Row> third = lineTable(lines, "SPAN  1 OUTPUT DATA", 3);
    ASSERT_EQ(third.size(), 4u);
    // Line 2 has no row at any transverse line: line 3 measures no DT TO PP.
    for (const Row& r : third) EXPECT_EQ(r.dtpp, 0) << r.label;
}

TEST(SpanOutput, LineLeftOutHasNoTableAndNoStoredPoints) {
    const auto lines = splitLines(runDeckText(deck("1", "", "", "", "")));
    EXPECT_EQ(tables(lines), 2);
    for (const std::string& l : lines) EXPECT_EQ(l.find("LONG. LINE  2"), std::string::npos);
    // Line 3 follows the left-out line 2: DT TO PP 0 on every row.
    const std::vector<Row> third = lineTable(lines, "SPAN  1 OUTPUT DATA", 3);
    ASSERT_EQ(third.size(), 4u);
    for (const Row& r : third) EXPECT_EQ(r.dtpp, 0) << r.label;
    // Line 1's rows are the first: 0 as well; none is missing.
    EXPECT_EQ(lineTable(lines, "SPAN  1 OUTPUT DATA", 1).size(), 4u);
}

TEST(SpanOutput, SkipFlagsDropSingleRows) {
    // Line 3 skips the back bent and T 2; line 2 skips T 1.
    const auto lines = splitLines(runDeckText(deck(" ", "  1", "", " 1", "  1")));
    const std::vector<Row> second = lineTable(lines, "SPAN  1 OUTPUT DATA", 2);
    const std::vector<Row> third = lineTable(lines, "SPAN  1 OUTPUT DATA", 3);
    ASSERT_EQ(second.size(), 3u);
    EXPECT_EQ(second[1].label, "T2");
    ASSERT_EQ(third.size(), 2u);
    EXPECT_EQ(third[0].label, "T1");
    EXPECT_EQ(third[1].label, "B2");
    // T 1 of line 3: line 2 skipped T 1, so DT TO PP is 0.
    EXPECT_EQ(third[0].dtpp, 0);
    // The ahead end: 10 ft from line 2's ahead end.
    EXPECT_NEAR(third[1].dtpp, 10, 0.00006);
}

// An arc at offset 10 across the P.C. of a 5-degree curve (radius
// 100 / (5 x 0.0174532925199433) = 1145.9156 ft, P.C. at 43+00): a CONS
// point 80 ft from the back end at 42+50 lies 50 ft along the tangent and
// 30 ft along the offset arc of radius 1155.9156 ft, that is 30 x
// 1145.9156 / 1155.9156 = 29.7405 ft of alignment past the P.C. A number
// in the arc's unused reference columns must not move it onto line 2.
TEST(SpanOutput, ArcAcrossElementsIgnoresItsReferenceColumns) {
    for (const char* ref : {"  ", " 2"}) {
        SCOPED_TRACE(ref);
        const std::string deck = std::string("*E     1STRAY REFERENCE\r\n"
                                             "1     4000.     5000.     4500. 90            500.\r\n"
                                             "2             4300. 5           4700.\r\n"
                                             "3     4000.\r\n"
                                             "4    120.     1.25\r\n"
                                             "5LVL\r\n"
                                             "7 1ARC") +
                                 ref +
                                 "       10.\r\n"
                                 "7 2ARC         30.\r\n"
                                 "7 3END\r\n"
                                 "8SPAN  1  1 LAST\r\n"
                                 "B  1SKEW     4250.\r\n"
                                 "A  2SKEW     4350.\r\n"
                                 "T 1CONSDISTB       80.\r\n"
                                 "9\r\n";
        const std::vector<Row> rows = lineTable(splitLines(runDeckText(deck)), "SPAN  1 OUTPUT DATA", 1);
        ASSERT_EQ(rows.size(), 3u);
        for (const Row& r : rows) EXPECT_EQ(r.dtml, 10) << r.label;
        EXPECT_EQ(rows[1].label, "T1");
        EXPECT_EQ(rows[1].dtbt, 80);
        EXPECT_NEAR(rows[1].sta, 4329.7405, 0.00005);
    }
}

}  // namespace
}  // namespace dg
