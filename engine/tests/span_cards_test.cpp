// Span and bent cards: reading, conversion, the packed angle, the checks
// and the SPAN INPUT DATA / BENT DATA echoes. The expected report lines
// below were written by hand from the card columns and the row layout
// (field widths and positions counted column by column), not taken from
// the program's output.
#include <gtest/gtest.h>

#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "error_of.h"
#include "report_rows.h"
#include "span_cards.h"

namespace dg {
namespace {

// An 80-column card with the given texts starting at the given columns.
std::string cardAt(std::initializer_list<std::pair<int, std::string_view>> fields) {
    std::string c(80, ' ');
    for (const auto& [col, text] : fields) c.replace(static_cast<std::size_t>(col - 1), text.size(), text);
    return c + "\r\n";
}

struct CardRun {
    Problem p;
    std::vector<std::string> lines;
    int error = 0;
    SpanKind kind = SpanKind::Ordinary;
    BentCard bent;
};

using testreport::splitLines;

Problem freshProblem(char uniti = 'E', char unito = 'E') {
    Problem p;
    initConstants(p);
    p.UNITI = uniti;
    p.UNITO = unito;
    p.IFIRST = 1;
    return p;
}

// Runs one step on the cards; a problem error is kept, not thrown.
template <typename Step>
CardRun run(Problem p, const std::string& cards, Step step) {
    CardRun r;
    r.p = p;
    std::istringstream in(cards);
    CardSource src(in);
    std::ostringstream out;
    Report rep(out);
    r.error = errorOf([&] { step(r, src, rep); });
    r.lines = splitLines(out.str());
    return r;
}

CardRun spanCard(const std::string& card, Problem p = freshProblem()) {
    return run(p, card, [](CardRun& r, CardSource& in, Report& rep) { r.kind = SPCARD(r.p, in, rep); });
}

CardRun bentCard(const std::string& card, int bent, Problem p = freshProblem()) {
    return run(p, card, [bent](CardRun& r, CardSource& in, Report& rep) { r.bent = BTCARD(r.p, in, rep, bent); });
}

const std::string kRemarks56 = "SPAN OVER CREEK, FOUR GIRDERS, CONCRETE DECK   56TH COL.";

TEST(SpanCard, EchoesHeadingAndBentTable) {
    ASSERT_EQ(kRemarks56.size(), 56u);
    CardRun r = spanCard(cardAt({{1, "8SPAN"}, {7, "01"}, {9, "  3"}, {13, "LAST"}, {18, kRemarks56}, {74, "YES"}}));
    EXPECT_EQ(r.error, 0);
    EXPECT_EQ(r.kind, SpanKind::Ordinary);
    // " ", 31X, "SPAN ", id, " INPUT DATA" / empty / I4 count, " T-LINES  ",
    // A4, 3X, 56 remark characters, A3.
    const std::vector<std::string> want = {
        std::string(32, ' ') + "SPAN 01 INPUT DATA",
        "",
        "   3 T-LINES  LAST   " + kRemarks56 + "YES",
        std::string(62, ' ') + "BENT DATA",
        "",
        "     C  NO. TYPE     STATION    SKEW ANGLE   STA./NORM.     REMARKS"
        "                         LONGITUDINAL LINE SKIPS",
    };
    EXPECT_EQ(r.lines, want);
    EXPECT_EQ(r.p.ISPAN, Word("01"));
    EXPECT_EQ(r.p.NTL, 3);
    EXPECT_EQ(r.p.KLAST, Word("LAST"));
    EXPECT_EQ(r.p.KYES, Word("YES"));
    EXPECT_EQ(r.p.ISPRMK(14), Word("COL."));
    EXPECT_EQ(r.p.JT, 21);
    EXPECT_EQ(r.p.KEND, 1);
}

TEST(SpanCard, BlankOptionsPrintAsBlanks) {
    CardRun r = spanCard(cardAt({{1, "8SPAN"}, {7, " 2"}, {11, "0"}}));
    ASSERT_EQ(r.lines.size(), 6u);
    EXPECT_EQ(r.lines[0], std::string(32, ' ') + "SPAN  2 INPUT DATA");
    // The blank LAST word, remarks and YES word are written fields: the
    // line keeps them to column 80.
    EXPECT_EQ(r.lines[2], "   0 T-LINES  " + std::string(66, ' '));
}

TEST(SpanCard, ChecksAndCoordinateHandOver) {
    CardRun wrongKind = spanCard(cardAt({{1, "9SPAN"}, {7, "01"}}));
    EXPECT_EQ(wrongKind.error, ERSPAN);
    EXPECT_TRUE(wrongKind.lines.empty());

    CardRun coor = spanCard(cardAt({{1, "8COOR"}, {7, "C1"}, {9, "  5"}, {18, "POINTS"}}));
    EXPECT_EQ(coor.error, 0);
    EXPECT_EQ(coor.kind, SpanKind::Coordinate);
    EXPECT_TRUE(coor.lines.empty());
    EXPECT_EQ(coor.p.NTL, 5);
    EXPECT_EQ(coor.p.KSPAN, Word("COOR"));
    EXPECT_EQ(coor.p.ISPRMK(1), Word("POIN"));

    CardRun tooMany = spanCard(cardAt({{1, "8SPAN"}, {7, "01"}, {9, " 21"}}));
    EXPECT_EQ(tooMany.error, ERTLIN);
    EXPECT_EQ(tooMany.lines.size(), 6u);  // both headings are already out

    CardRun negative = spanCard(cardAt({{1, "8SPAN"}, {7, "01"}, {9, " -1"}}));
    EXPECT_EQ(negative.error, 0);  // refused later, with the T cards
}

TEST(SpanCard, FirstSpanForgetsAheadBentOfEarlierProblem) {
    Problem p = freshProblem();
    p.aheadBentBuilt = true;
    p.IFIRST = 1;
    EXPECT_FALSE(spanCard(cardAt({{1, "8COOR"}, {9, "  1"}}), p).p.aheadBentBuilt);
    p.IFIRST = 2;
    EXPECT_TRUE(spanCard(cardAt({{1, "8SPAN"}, {9, "  1"}}), p).p.aheadBentBuilt);
}

const std::string kSkips = "1 2      9                   3";  // columns 51-80
const std::string kSkipsEcho =
    " 1 0 2 0 0 0 0 0 0 9 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 3";

TEST(BentCard, EnglishRowWithSignLine) {
    // Station 1234.5678 ft (implied decimals), -0 deg 3 min, remarks with
    // the symbology letter C in column 50.
    CardRun r = bentCard(cardAt({{1, "B1 3SKEW"}, {9, "  12345678"}, {19, "-0003000"},
                             {37, "PIER ONE     C"}, {51, kSkips}}), 1);
    ASSERT_EQ(r.error, 0);
    // cols 1-2 blanks, 3 kind, 4-6 flag, 9-10 number, 13-16 type,
    // 17-29 station, 30-34 deg, 35-37 min with '-' over 35, 38-42 sec
    // with '-' over 38, 43-55 second value, 58-71 remarks, 74-133 skips.
    const std::vector<std::string> want = {
        "  B  1   3  SKEW    1234.5678    0--3- 0.0       0.0000  PIER ONE     C  " + kSkipsEcho,
        std::string(32, ' ') + "-",
    };
    EXPECT_EQ(r.lines, want);
    EXPECT_EQ(r.bent.type, Word("SKEW"));
    EXPECT_DOUBLE_EQ(r.bent.station, 1234.5678);
    EXPECT_DOUBLE_EQ(r.bent.skew, -0.05 * kDEGRAD);
    EXPECT_EQ(r.p.IEBC(21), 1);
    EXPECT_EQ(r.p.ISCA(21), Word(" 3"));
    EXPECT_EQ(r.p.IFCA(21), Word("SKEW"));
    EXPECT_EQ(r.p.ITRMKS(1, 21), Word("PIER"));
    EXPECT_EQ(r.p.ITRMKS(4, 21), Word(" C"));
    EXPECT_EQ(r.p.ISYMB(1), 'C');
    EXPECT_EQ(r.p.LTSK(3, 21), 2);
    EXPECT_EQ(r.p.LTSK(30, 21), 3);
    EXPECT_EQ(r.p.JT, 21);
    EXPECT_EQ(r.p.KEND, 1);
}

TEST(BentCard, MetricRows) {
    // Station 1000 m, 45-30-12.5, normal distance 20 m.
    const std::string card = cardAt({{1, "A  4PARL"}, {9, "1000."}, {19, " 4530125"}, {27, "20."}});
    const std::string want =
        "  A  0   4  PARL    1000.0000   45-30-12.5      20.0000" + std::string(18, ' ') +
        " 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0";
    CardRun r = bentCard(card, 2, freshProblem('M', 'M'));
    ASSERT_EQ(r.error, 0);
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_EQ(r.lines[0], want);
    EXPECT_NEAR(r.bent.station, 3280.8398950131, 1e-9);
    EXPECT_NEAR(r.bent.second, 65.6167979003, 1e-9);
    EXPECT_DOUBLE_EQ(r.bent.skew, (45 + (30 + 12.5 / 60) / 60) * kDEGRAD);
    EXPECT_EQ(r.p.JT, 22);

    // English input, metric report: 1000 ft prints 304.8000, 20 ft 6.0960.
    CardRun e = bentCard(card, 2, freshProblem('E', 'M'));
    ASSERT_EQ(e.lines.size(), 1u);
    EXPECT_EQ(e.lines[0].substr(16, 39), "     304.8000   45-30-12.5       6.0960");
    EXPECT_DOUBLE_EQ(e.bent.station, 1000.0);
}

struct AngleCase {
    const char* packed;  // columns 19-26
    const char* cols30to42;
    bool signLine;
    double degrees;
};

TEST(BentCard, PackedAngles) {
    const AngleCase cases[] = {
        {" 0003000", "    0- 3- 0.0", false, 0.05},
        {" 0030000", "    0-30- 0.0", false, 0.5},
        {"-0003000", "    0--3- 0.0", true, -0.05},
        {"-4530125", "  -45-30-12.5", false, -(45 + (30 + 12.5 / 60) / 60)},
        {"  475000", "    4-75- 0.0", false, 4 + 75 / 60.0},  // minutes not range-checked
        {"        ", "    0- 0- 0.0", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.packed);
        CardRun r = bentCard(cardAt({{1, "B  1SKEW"}, {19, c.packed}}), 1);
        ASSERT_EQ(r.error, 0);
        ASSERT_EQ(r.lines.size(), c.signLine ? 2u : 1u);
        EXPECT_EQ(r.lines[0].substr(29, 13), c.cols30to42);
        EXPECT_NEAR(r.bent.skew, c.degrees * kDEGRAD, 1e-15);
    }
}

TEST(BentCard, Checks) {
    // Out of order: nothing echoed.
    CardRun aFirst = bentCard(cardAt({{1, "A  1SKEW"}}), 1);
    EXPECT_EQ(aFirst.error, ERBENT);
    EXPECT_TRUE(aFirst.lines.empty());
    CardRun bSecond = bentCard(cardAt({{1, "B  1SKEW"}}), 2);
    EXPECT_EQ(bSecond.error, ERBENT);
    EXPECT_TRUE(bSecond.lines.empty());

    // PREV on the back bent, PREV with neither distance nor station: the
    // row is written first.
    CardRun prevBack = bentCard(cardAt({{1, "B  1PREV"}, {27, "50."}}), 1);
    EXPECT_EQ(prevBack.error, ERBENT);
    EXPECT_EQ(prevBack.lines.size(), 1u);
    CardRun prevNothing = bentCard(cardAt({{1, "A  1PREV"}}), 2);
    EXPECT_EQ(prevNothing.error, ERBENT);
    EXPECT_EQ(prevNothing.lines.size(), 1u);
    CardRun prevStation = bentCard(cardAt({{1, "A  1PREV"}, {9, "10100."}}), 2);
    EXPECT_EQ(prevStation.error, 0);
    EXPECT_EQ(prevStation.bent.skew, 0);

    // An unknown type word is refused by the bent construction.
    CardRun unknown = bentCard(cardAt({{1, "B  1XXXX"}}), 1);
    EXPECT_EQ(unknown.error, 0);
    EXPECT_EQ(unknown.lines.size(), 1u);
}

}  // namespace
}  // namespace dg
