// The coordinate span on a single tangent: the point at station s and
// offset o is (s - 1000, 500 + o) (road_fixture.h), the profile a 1 %
// grade from elevation 100 at station 0, a level crown.
#include <gtest/gtest.h>

#include "coord_span.h"
#include "error_of.h"
#include "report_rows.h"
#include "road_fixture.h"

namespace dg {
namespace {

using testroad::Deck;

Problem tangentProblem(char units) {
    testroad::Road road;
    road.refAngle = kPIO2;
    Problem p = road.problem();
    p.UNITO = units;
    p.NPSEG = 1;
    p.PVC(1) = 0;
    p.PVC(2) = 2000;
    p.ELVC(1) = 100;
    p.GVC(1) = 0.01;
    p.KCROWN = 4;
    p.KSPAN = Word("COOR");
    p.NPROB = Word("  12");
    return p;
}

std::string pointCard(const char* number, double x, double y, const char* remarks) {
    std::string c = "c " + std::string(number) + "PT  " + formatFixed(x, 10, 4) + formatFixed(y, 10, 4) + remarks;
    return c;
}

struct Outcome {
    int error = 0;
    std::vector<std::string> lines;
};

Outcome run(Problem& p, const std::vector<std::string>& cards) {
    Deck d(cards);
    Outcome o;
    o.error = errorOf([&] { COORSP(p, d.src, d.rep); });
    o.lines = testreport::splitLines(d.out.str());
    return o;
}

TEST(CoordSpan, RowsInEnglishAndMetric) {
    Problem p = tangentProblem('E');
    p.NTL = 2;
    // Station 1234.5, offset 6.25; elevation 100 + 0.01 x 1234.5.
    Outcome o = run(p, {pointCard(" 7", 234.5, 506.25, "FIRST"), pointCard("  ", -995, 500, "")});
    ASSERT_EQ(o.error, 0);
    ASSERT_EQ(o.lines.size(), 5u);
    EXPECT_EQ(o.lines[0].substr(0, 39), std::string(16, ' ') + "COORDINATE OUTPUT DATA ");
    EXPECT_EQ(testreport::cols(o.lines[0], 100, 113), "PROB. NO.   12");
    EXPECT_EQ(o.lines[3], "  P  7     12+34.5000   112.3450     6.2500    234.5000    506.2500  PT    FIRST"
                          + std::string(15, ' '));
    // A blank point number prints 0; station 5 ft prints 0+05.0000.
    EXPECT_EQ(o.lines[4].substr(0, 43), "  P  0      0+05.0000   100.0500     0.0000");

    // A metric report: station, elevation and offset in metres; X and Y
    // as written on the card.
    Problem m = tangentProblem('M');
    m.NTL = 1;
    o = run(m, {pointCard(" 7", 234.5, 506.25, "FIRST")});
    ASSERT_EQ(o.error, 0);
    EXPECT_EQ(o.lines[3].substr(0, 67),
              "  P  7      3+76.2756    34.2428     1.9050    234.5000    506.2500");
}

TEST(CoordSpan, Refused) {
    struct Case {
        const char* keyword;
        int count;
        std::vector<std::string> cards;
        int error;
        std::size_t lines;  // report lines written before the error
    } cases[] = {
        {"COOX", 1, {pointCard(" 1", 0, 500, "")}, ERCOOR, 0},
        {"COOR", 0, {}, ERCOOR, 3},
        {"COOR", 2, {pointCard(" 1", 0, 500, ""), "C  2PT        0.       500."}, ERCPNT, 4},
        {"COOR", 1, {pointCard(" 1", -1500, 500, "")}, ERSTLM, 3},  // station -500
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyword + std::to_string(c.count));
        Problem p = tangentProblem('E');
        p.KSPAN = Word(c.keyword);
        p.NTL = c.count;
        Outcome o = run(p, c.cards);
        EXPECT_EQ(o.error, c.error);
        EXPECT_EQ(o.lines.size(), c.lines);
    }
}

}  // namespace
}  // namespace dg
