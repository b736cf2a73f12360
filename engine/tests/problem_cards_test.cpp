#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "error_of.h"
#include "problem_cards.h"
#include "report_rows.h"

namespace dg {
namespace {

// A field right-aligned in its columns, as the builder writes them.
std::string rj(const std::string& s, std::size_t w) { return std::string(w - s.size(), ' ') + s; }

// Runs one card step on the given cards and returns the report's records.
struct Step {
    Problem p;
    std::vector<std::string> lines;
    int error = 0;

    Step(char uniti, char unito) {
        initConstants(p);
        p.UNITI = uniti;
        p.UNITO = unito;
    }
    template <typename F>
    Step& run(const std::string& deck, F step) {
        std::istringstream in(deck);
        std::ostringstream out;
        CardSource cards(in);
        Report rep(out);
        error = errorOf([&] { step(p, cards, rep); });
        lines = testreport::splitLines(out.str());
        return *this;
    }
};

// Location: BACK 1000, AHEAD 5000, REF 2500 ft, angle -10 deg 30' 15.00",
// REF. DIST. 500 ft, then the side letter and the scale text.
const std::string kLocation = "1" + rj("1000.", 10) + rj("5000.", 10) + rj("2500.", 10) + rj("-10", 3) +
                              rj("30", 2) + rj("1500", 4) + rj("500.", 10) + "L" + "1:50";

TEST(LocationCard, EchoConvertsAndAppliesTheSignRule) {
    Step s('E', 'E');
    s.run(kLocation, readLocationCard);
    EXPECT_EQ(s.error, 0);
    const std::vector<std::string> want = {
        " ",
        "",
        std::string(26, ' ') + "LOCATION DATA",
        "",
        "   BACK STA.   AHEAD STA.  REF. STA.    REF. ANGLE   REF. DIST.",
        "",
        // F12.4 F13.4 F13.4 I5 I3 F6.2 F13.4, "-" over columns 44 and 47.
        "   1000.0000    5000.0000    2500.0000  -10-30-15.00     500.0000",
    };
    EXPECT_EQ(s.lines, want);
    EXPECT_EQ(s.p.BKSTA, 1000.0);
    EXPECT_EQ(s.p.AHSTA, 5000.0);
    EXPECT_EQ(s.p.REFSTA(2), 2500.0);
    EXPECT_EQ(s.p.REFDST, 500.0);
    // -(10 + 30/60 + 15/3600) = -10.5041666... degrees.
    EXPECT_NEAR(s.p.DC(4) / kDEGRAD, -10.504166666666667, 1e-12);
}

TEST(LocationCard, MetricInputAndReport) {
    // 304.8 m is 1000 ft; the report in metres shows the card's values.
    std::string card = "1" + rj("304.8", 10) + rj("1524.", 10) + rj("762.", 10) + rj("5", 3) + rj("0", 2) +
                       rj("0", 4) + rj("152.4", 10);
    Step s('M', 'M');
    s.run(card, readLocationCard);
    EXPECT_NEAR(s.p.BKSTA, 1000.0, 1e-9);
    EXPECT_NEAR(s.p.REFDST, 500.0, 1e-9);
    EXPECT_EQ(s.lines.back(), "    304.8000    1524.0000     762.0000    5- 0- 0.00     152.4000");
    Step e('M', 'E');
    e.run(card, readLocationCard);
    EXPECT_EQ(e.lines.back(), "   1000.0000    5000.0000    2500.0000    5- 0- 0.00     500.0000");
}

TEST(LocationCard, KindCheckedBeforeTheNumbers) {
    Step s('E', 'E');
    s.run("2" + kLocation.substr(1), readLocationCard);
    EXPECT_EQ(s.error, ERLOCN);
    EXPECT_TRUE(s.lines.empty());
    // A card of another kind is refused whatever its numbers hold, and goes
    // back to the input for the skip to the next problem.
    std::istringstream in("*   12X\n");
    CardSource cards(in);
    std::ostringstream out;
    Report rep(out);
    EXPECT_EQ(errorOf([&] { readLocationCard(s.p, cards, rep); }), ERLOCN);
    auto back = cards.tryRead();
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->bytes(), "*   12X");
    EXPECT_EQ(back->number(), 1);
    // A letter in a numeric field of a location card ends the run.
    std::istringstream bad("1   12X\n");
    CardSource badCards(bad);
    EXPECT_THROW(readLocationCard(s.p, badCards, rep), CardConversionError);
}

// English curve card: curve 1 1 deg 30', P.C. 2000, curve 2 2 deg,
// P.T. 3000, curve 3 a tangent.
const std::string kCurveE = "2" + rj("1", 2) + rj("30", 2) + rj("", 4) + rj("2000.", 10) + rj("2", 2) + rj("", 2) +
                            rj("", 4) + rj("3000.", 10) + rj("", 2) + rj("", 2) + rj("", 4);

TEST(CurveCard, EnglishInputEnglishReport) {
    Step s('E', 'E');
    s.run(kCurveE, readCurveCard);
    EXPECT_EQ(s.error, 0);
    const std::vector<std::string> want = {
        " ",
        "",
        std::string(22, ' ') + "HORIZONTAL CURVE DATA",
        "",
        " CURVE NO. 1    P.C. STA.  CURVE NO. 2    P.T. STA.  CURVE NO. 3",
        "",
        // I3 I3 F6.2 F13.4 I4 I3 F6.2 F13.4 I4 I3 F6.2, "-" over 4 7 30 33 56 59.
        "  1-30- 0.00    2000.0000   2- 0- 0.00    3000.0000   0- 0- 0.00",
    };
    EXPECT_EQ(s.lines, want);
    EXPECT_NEAR(s.p.DC(1), 1.5 * kDEGRAD, 1e-15);
    EXPECT_NEAR(s.p.DC(2), 2 * kDEGRAD, 1e-15);
    EXPECT_EQ(s.p.DC(3), 0.0);
    EXPECT_EQ(s.p.PCC(2), 2000.0);
    EXPECT_EQ(s.p.PTC(2), 3000.0);
}

TEST(CurveCard, EnglishInputMetricReport) {
    Step s('E', 'M');
    s.run(kCurveE, readCurveCard);
    // 5730 / 1.5 x 0.3048 = 1164.336 m; 5730 / 2 x 0.3048 = 873.252 m.
    EXPECT_EQ(s.lines[4], "     CURVE NO. 1.  P.C. STA.  CURVE NO. 2    P.T. STA.  CURVE NO. 3");
    EXPECT_EQ(s.lines.back(), "     1164.3360      609.6000      873.2520      914.4000        0.0000");
}

TEST(CurveCard, MetricInput) {
    // Radius 300 m: 5730 / (300 / 0.3048) = 5.82168 deg = 5 deg 49' 18.05".
    std::string card = "2" + rj("300.", 8) + rj("609.6", 10) + rj("", 8) + rj("914.4", 10) + rj("", 8);
    Step e('M', 'E');
    e.run(card, readCurveCard);
    EXPECT_EQ(e.lines.back(), "  5-49-18.05    2000.0000   0- 0- 0.00    3000.0000   0- 0- 0.00");
    EXPECT_NEAR(e.p.DC(1), 5.82168 * kDEGRAD, 1e-14);
    EXPECT_EQ(e.p.DC(2), 0.0);
    EXPECT_NEAR(e.p.PCC(2), 2000.0, 1e-9);
    Step m('M', 'M');
    m.run(card, readCurveCard);
    EXPECT_EQ(m.lines.back(), "      300.0000      609.6000        0.0000      914.4000        0.0000");
    // A radius written without its point has three implied decimals.
    Step i('M', 'M');
    i.run("2" + rj("300000", 8), readCurveCard);
    EXPECT_EQ(i.lines.back().substr(0, 14), "      300.0000");
}

TEST(CurveCard, WrongKind) {
    Step s('E', 'E');
    s.run("3" + kCurveE.substr(1), readCurveCard);
    EXPECT_EQ(s.error, ERHCRV);
    EXPECT_TRUE(s.lines.empty());
}

TEST(ProfileCards, StationsAndGrades) {
    Step s('E', 'E');
    s.run("3" + rj("0.", 10) + rj("1000.", 10) + rj("30000000", 10), readProfileStationCard);
    EXPECT_EQ(s.error, 0);
    const std::vector<std::string> want = {
        " ",
        "",
        std::string(16, ' ') + "VERTICAL CURVE DATA",
        "",
        "  PVI Z STA.   PVI 1 STA.   PVI 2 STA.",
        "",
        "      0.0000    1000.0000    3000.0000",
    };
    EXPECT_EQ(s.lines, want);
    EXPECT_EQ(s.p.PVC(4), 3000.0);

    // Grades in percent as read: 2.5 % prints 2.500000.
    s.run("4" + rj("100.", 8) + rj("2.5", 9) + rj("400.", 7) + rj("-1000000", 9) + rj("", 7) + rj("", 9),
          readGradeCard);
    EXPECT_EQ(s.error, 0);
    const std::vector<std::string> grades = {
        "  EL. PVI Z   % GR. Z-1    LVC 1    % GR. 1-2    LVC2    % GR. 2-3",
        "",
        // F10.4 F12.6 F10.3 F12.6 F10.3 F12.6
        "  100.0000    2.500000   400.000   -1.000000     0.000    0.000000",
    };
    EXPECT_EQ(s.lines, grades);
    EXPECT_EQ(s.p.GVC(1), 2.5);
    EXPECT_EQ(s.p.GVC(3), -1.0);
    EXPECT_EQ(s.p.LVC(1), 400.0);
}

TEST(ProfileCards, MetricAndWrongKinds) {
    Step m('M', 'E');
    m.run("4" + rj("30.48", 8) + rj("2.", 9) + rj("121.92", 7), readGradeCard);
    // 30.48 m = 100 ft, 121.92 m = 400 ft; the grade stays in percent.
    EXPECT_NEAR(m.p.ELVC(1), 100.0, 1e-9);
    EXPECT_NEAR(m.p.LVC(1), 400.0, 1e-9);
    EXPECT_EQ(m.p.GVC(1), 2.0);
    EXPECT_EQ(m.lines.back(), "  100.0000    2.000000   400.000    0.000000     0.000    0.000000");
    Step s('E', 'E');
    s.run("4", readProfileStationCard);
    EXPECT_EQ(s.error, ERPRF1);
    s.run("3", readGradeCard);
    EXPECT_EQ(s.error, ERPRF2);
}

TEST(TitleCards, TitleAndContinuationEcho) {
    std::string title = "*   P001" + std::string("FIRST LINE") + std::string(58, ' ') + "CONT";
    std::string cont1 = "*" + std::string("SECOND") + std::string(69, ' ') + "CONT";
    std::string cont2 = "*THIRD";
    Step s('E', 'E');
    Card t(title, 1);
    readTitleFields(s.p, t);
    EXPECT_EQ(s.p.NPROB, Word("P001"));
    s.run(cont1 + "\n" + cont2 + "\n", echoTitle);
    EXPECT_EQ(s.error, 0);
    ASSERT_EQ(s.lines.size(), 3u);
    EXPECT_EQ(s.lines[0], std::string(25, ' ') + title.substr(8));
    EXPECT_EQ(s.lines[1], std::string(25, ' ') + cont1.substr(1));
    EXPECT_EQ(s.lines[2], std::string(25, ' ') + "THIRD" + std::string(74, ' '));
    EXPECT_EQ(s.lines[0].size(), 97u);
    EXPECT_EQ(s.lines[1].size(), 104u);
}

TEST(TitleCards, ContinuationOfAnotherKind) {
    Step s('E', 'E');
    Card t("*   P001" + std::string(68, ' ') + "CONT", 1);
    readTitleFields(s.p, t);
    s.run("ESECOND\n", echoTitle);
    EXPECT_EQ(s.error, ERTITL);
    ASSERT_EQ(s.lines.size(), 2u);
    EXPECT_EQ(s.lines[1].substr(0, 31), std::string(25, ' ') + "SECOND");
    // A title without the mark reads no further card.
    Step n('E', 'E');
    Card u("*   P001 NO MARK", 1);
    readTitleFields(n.p, u);
    n.run("1\n", echoTitle);
    EXPECT_EQ(n.lines.size(), 1u);
}

TEST(ProblemCards, InfiniteConversionEndsTheProblem) {
    // 1E308 m is more feet than a double holds: the echo shows asterisks
    // and the problem ends with error 16 instead of carrying infinity on.
    Step s('M', 'E');
    s.run("1" + rj("1.E308", 10), readLocationCard);
    EXPECT_EQ(s.error, ERIMPS);
    EXPECT_EQ(s.lines.back().substr(0, 12), "************");
    // A radius so small that its degree of curve is infinite.
    Step c('M', 'E');
    c.run("2" + rj("1E-320", 8), readCurveCard);
    EXPECT_EQ(c.error, ERIMPS);
    EXPECT_EQ(c.lines.back().substr(0, 12), "***-**-*****");
}

}  // namespace
}  // namespace dg
