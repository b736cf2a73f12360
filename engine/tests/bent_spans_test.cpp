// Bents through the solution phase: a SAME back bent takes over the
// ahead bent of the previous span of the same problem, and nothing else.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ph2.h"
#include "road_fixture.h"

namespace dg {
namespace {

using namespace testroad;

const std::string kLines = "7 1CRD         6.\r\n7 2END";

std::string span(const char* kind, const char* id, const char* count, const char* last = "    ") {
    return std::string("8") + kind + " " + id + count + " " + last;
}

// A bent card: kind, type, station (columns 9-18), second value (27-36).
std::string bent(char kind, const char* type, const char* station, const char* second = "") {
    std::string c = std::string(1, kind) + "0 1" + type;
    c += std::string(10 - std::string(station).size(), ' ') + station;
    c += std::string(8, ' ');
    c += std::string(10 - std::string(second).size(), ' ') + second;
    return c;
}

struct SpanRun {
    Problem p;
    std::string report;
};

SpanRun solve(const std::vector<std::string>& cards, bool earlierAheadBent = false) {
    const Road road{.refAngle = deg(90)};
    Deck d(cards);
    SpanRun r{road.problem(), ""};
    r.p.NPSEG = 1;
    r.p.PVC(1) = road.bk;
    r.p.PVC(2) = road.ah;
    r.p.ELVC(1) = 100;
    r.p.KCROWN = 4;
    if (earlierAheadBent) {
        // What an earlier problem's last span left behind.
        r.p.aheadBentBuilt = true;
        r.p.BSTA(2) = 777;
        r.p.ITLT(22) = 2;
    }
    r.p.IRET = 0;
    PH2(r.p, d.src, d.rep);
    r.report = d.out.str();
    return r;
}

TEST(BentSpans, SameAndPrevInTheSecondSpan) {
    const SpanRun r = solve({kLines, span("SPAN", "01", "  0"), bent('B', "SKEW", "900."),
                             bent('A', "SKEW", "1000."), span("SPAN", "02", "  0", "LAST"),
                             bent('B', "SAME", ""), bent('A', "PREV", "", "50.")});
    ASSERT_EQ(r.p.IRET, 0) << r.p.IERR << "\n" << r.report;
    EXPECT_NEAR(r.p.BSTA(1), 1000, 1e-9);
    EXPECT_NEAR(r.p.BSTA(2), 1050, 1e-9);
    EXPECT_NEAR(r.p.LENGL(1), 50, 1e-9);
    EXPECT_EQ(r.p.IFCA(21), Word("SAME"));
}

TEST(BentSpans, SameRefusedWithoutAnAheadBentOfThisProblem) {
    // First span a coordinate span: no ahead bent has been built.
    const SpanRun afterCoor =
        solve({kLines, span("COOR", "01", "  1"), "c  1PT          0.      500.",
               span("SPAN", "02", "  0", "LAST"), bent('B', "SAME", ""), bent('A', "SKEW", "1100.")});
    EXPECT_EQ(afterCoor.p.IRET, 1);
    EXPECT_EQ(afterCoor.p.IERR, ERBENT);
    // The SAME row is in the report before the error.
    EXPECT_NE(afterCoor.report.find("  B  0   1  SAME"), std::string::npos) << afterCoor.report;

    // First span of a problem, with an ahead bent left by an earlier one.
    const SpanRun first = solve({kLines, span("SPAN", "01", "  0", "LAST"), bent('B', "SAME", ""),
                                 bent('A', "SKEW", "1100.")},
                                true);
    EXPECT_EQ(first.p.IRET, 1);
    EXPECT_EQ(first.p.IERR, ERBENT);

    // SAME as the ahead bent.
    const SpanRun ahead = solve({kLines, span("SPAN", "01", "  0"), bent('B', "SKEW", "900."),
                                 bent('A', "SKEW", "1000."), span("SPAN", "02", "  0", "LAST"),
                                 bent('B', "SKEW", "1000."), bent('A', "SAME", "")});
    EXPECT_EQ(ahead.p.IRET, 1);
    EXPECT_EQ(ahead.p.IERR, ERBENT);
    EXPECT_NE(ahead.report.find("  A  0   1  SAME"), std::string::npos);
}

}  // namespace
}  // namespace dg
