// Crown and superelevation cards: echo tables, conversions, sequence
// rules. The expected echo rows were worked by hand from the cards: values
// in feet printed as read; metres = feet x 0.3048 (26.5 ft = 8.0772 m,
// 14.5 ft = 4.4196 m, 2.5 ft = 0.7620 m); rates in inches per foot / 12 =
// ratio (0.24 -> 0.0200, 0.25 -> 0.0208); a ratio x 12 = inches per foot
// (0.025 -> 0.3000); a parabolic crown's 150 mm = 150 / 25.4 = 5.9055 in.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "card.h"
#include "crown_cards.h"
#include "error_of.h"
#include "record.h"
#include "state.h"

namespace dg {
namespace {

// One card from its fields, each right-aligned in its width.
std::string card(std::initializer_list<std::pair<std::string, int>> fields) {
    std::string s;
    for (const auto& [text, width] : fields)
        s += std::string(width > static_cast<int>(text.size()) ? width - text.size() : 0, ' ') + text;
    return s;
}

// Crown card: kind, CODE, five F8.4 and five F7.4 fields as written.
std::string crownCard(const std::string& kind, const std::string& code,
                      const std::vector<std::string>& v) {
    // The code is padded to three columns, so the kind sits in column 1, the code in columns 2-4,
    // and the first value field starts at column 5.
    std::string s = kind + code + std::string(3 - code.size(), ' ');
    // Values past the end of v are blank fields. The first five fields are 8 wide and the last
    // five are 7 wide, so passing five values leaves S.R.OUTS. through S.R. 6 blank.
    for (int n = 0; n < 10; ++n) s += card({{n < static_cast<int>(v.size()) ? v[n] : "", n < 5 ? 8 : 7}});
    return s;
}

// Superelevation card: kind, columns 2-6, station, six rates.
std::string seCard(const std::string& desc, const std::string& sta,
                   const std::vector<std::string>& rates, const std::string& kind = "6") {
    // The kind is column 1, DESC is padded into columns 2-6 and the station is right-aligned in
    // columns 7-16. The six rates follow, 6 columns each.
    std::string s = kind + desc + std::string(5 - desc.size(), ' ') + card({{sta, 10}});
    for (int n = 0; n < 6; ++n) s += card({{n < static_cast<int>(rates.size()) ? rates[n] : "", 6}});
    return s;
}

// Holds everything one read leaves behind: the problem state, the report cut into lines, the error
// code, and the first card left unread.
struct CrownRun {
    Problem p;
    std::vector<std::string> lines;  // report lines
    int error = 0;
    std::string nextCard;  // the card after the ones read, if any
};

// With a start problem, its state is copied so a test can check that earlier values survive.
// Otherwise the problem starts from initConstants. Input and output units are set after the copy
// in both cases.
CrownRun runCards(const std::vector<std::string>& cards, char uniti, char unito, Problem* start = nullptr) {
    CrownRun r;
    if (start) r.p = *start; else initConstants(r.p);
    r.p.UNITI = uniti;
    r.p.UNITO = unito;
    std::string text;
    for (const auto& c : cards) text += c + "\r\n";
    std::istringstream in(text);
    std::ostringstream out;
    CardSource src(in);
    Report rep(out);
    // errorOf turns a thrown problem error into its code, with 0 when none is thrown. Report text
    // written before the error stays in out, and the error cases count those lines.
    r.error = errorOf([&] { readCrownCards(r.p, src, rep); });
    // Reading one more card shows where readCrownCards stopped. nextCard stays empty when no card
    // follows.
    if (auto c = src.tryRead()) r.nextCard = c->bytes();
    std::string all = out.str(), line;
    for (std::size_t i = 0; i < all.size(); ++i) {
        // The report is cut only at CR LF, and ++i skips the LF. A bare LF would stay inside a
        // line.
        if (all.compare(i, 2, "\r\n") == 0) {
            r.lines.push_back(line);
            line.clear();
            ++i;
        } else {
            line += all[i];
        }
    }
    // Text after the last CR LF fails the test, so every report line must end in CR LF.
    EXPECT_TRUE(line.empty()) << "report line without CR LF";
    return r;
}

const std::string kCrownHead =
    " CODE  S.R.INS.   S.R. 1   INS.PIV.   S.R. 2    S.R. 3   S.R.OUTS.  S.R. 4   OUTS.PIV.  S.R. 5    S.R. 6";
const std::string kSEHead =
    " DESC.   AT STATION   S.E. 1   S.E. 2   S.E. 3   S.E. 4   S.E. 5   S.E. 6";

// These are the seven lines of the crown echo: one space, a blank, the title indented 40, a blank,
// the heading, a blank, then the single row. The error cases call this count crownOnly.
std::vector<std::string> crownTable(const std::string& row) {
    return {" ", "", std::string(40, ' ') + "CROWN AND LANE DEFINITIONS", "", kCrownHead, "", row};
}
// The superelevation heading is five lines. Added to the crown table's seven, that gives the
// twelve the error cases call withHead.
std::vector<std::string> seHeading() {
    return {" ", "", std::string(27, ' ') + "SUPERELEVATION DATA", "", kSEHead};
}
// a is taken by value, so the caller's vector is untouched and the extended copy is returned.
std::vector<std::string> cat(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Runs the cards and checks the crown table and the superelevation table.
CrownRun expectTables(const std::vector<std::string>& cards, char uniti, char unito,
                      const std::string& crownRow, const std::vector<std::string>& seRows) {
    CrownRun r = runCards(cards, uniti, unito);
    EXPECT_EQ(r.error, 0);
    EXPECT_EQ(r.lines, cat(cat(crownTable(crownRow), seHeading()), seRows)) << uniti << unito;
    return r;
}

// Lanes -26.5..-14.5..-2.5..-2.5..0 inside (pivot -2.5), 0..2.5..14.5..26.5
// outside (pivot 2.5). S.R. 1 is written with implied decimals.
const std::string kEnglishCrown =
    crownCard("5", "", {"-26.5", "-145000", "-2.5", "-2.5", "0.", "0.", "2.5", "2.5", "14.5", "26.5"});
// This is the English crown converted to metres at 0.3048 per foot, e.g. 26.5 ft to 8.0772. It is
// expected to echo exactly like the English crown.
const std::string kMetricCrown = crownCard(
    "5", "", {"-8.0772", "-4.4196", "-0.762", "-0.762", "0.", "0.", ".762", ".762", "4.4196", "8.0772"});
// Ten values with four decimals. The English card's -145000 is read with implied decimals as
// -14.5000.
const std::string kRowFeet =
    "       -26.5000  -14.5000   -2.5000   -2.5000    0.0000    0.0000    2.5000    2.5000   14.5000   26.5000";
const std::string kRowMetres =
    "        -8.0772   -4.4196   -0.7620   -0.7620    0.0000    0.0000    0.7620    0.7620    4.4196    8.0772";

// START, a card with no rates, and FINIS: three stations give two intervals. A card with blank
// rates echoes zeros.
const std::vector<std::string> kEnglishTable = {
    seCard("START", "1000.0", {"-.25", "-.24", "-.12", ".12", ".24", ".25"}),
    seCard("", "1100.0", {}),
    seCard("FINIS", "1350.0", {".36", ".48", ".6", "-.6", "-.48", "-.36"}),
};

TEST(CrownCards, EnglishInputBothReports) {
    std::vector<std::string> cards = cat({kEnglishCrown}, kEnglishTable);
    cards.push_back("7CRD");

    CrownRun e = expectTables(cards, 'E', 'E', kRowFeet,
                           {
                               "  START    1000.0000  -0.2500  -0.2400  -0.1200   0.1200   0.2400   0.2500",
                               "           1100.0000   0.0000   0.0000   0.0000   0.0000   0.0000   0.0000",
                               "  FINIS    1350.0000   0.3600   0.4800   0.6000  -0.6000  -0.4800  -0.3600",
                           });
    // Reading stopped right after FINIS, so the card after the table is still waiting.
    EXPECT_EQ(e.nextCard, "7CRD");

    // The same cards in a metric report: stations times 0.3048 (1000 to 304.8000) and rates
    // divided by 12 (0.25 to 0.0208).
    expectTables(cards, 'E', 'M', kRowMetres,
                           {
                               "  START     304.8000  -0.0208  -0.0200  -0.0100   0.0100   0.0200   0.0208",
                               "            335.2800   0.0000   0.0000   0.0000   0.0000   0.0000   0.0000",
                               "  FINIS     411.4800   0.0300   0.0400   0.0500  -0.0500  -0.0400  -0.0300",
                           });

    // The state: ratios, two intervals, their rates of change per foot.
    const Problem& p = e.p;
    EXPECT_EQ(p.KCROWN, 1);
    EXPECT_EQ(p.KLANES, 2);
    EXPECT_EQ(p.NSEINT, 2);
    EXPECT_EQ(p.SR(2), -14.5);
    EXPECT_EQ(p.PIVIN, -2.5);
    EXPECT_EQ(p.SR(4), 0);
    EXPECT_EQ(p.PIVOUT, 2.5);
    EXPECT_EQ(p.SR(8), 26.5);
    EXPECT_DOUBLE_EQ(p.SE(1, 1), -0.25 / 12);
    EXPECT_DOUBLE_EQ(p.SE(6, 3), -0.03);
    // S.E. 1 goes from -0.25/12 at 1000 to 0 at 1100, so it changes by 0.25/12 over 100 ft.
    EXPECT_DOUBLE_EQ(p.RCSE(1, 1), 0.25 / 12 / 100);
    // S.E. 4 goes from 0 at 1100 to -0.6/12 = -0.05 at 1350, a change of -0.05 over 250 ft.
    EXPECT_DOUBLE_EQ(p.RCSE(4, 2), -0.05 / 250);
    // w holds the lane widths between successive S.R. values: -26.5 to -14.5 gives 12, and -2.5 to
    // 0 gives 2.5.
    const double w[] = {12, 12, 2.5, 2.5, 12, 12}, d[] = {12, 12, 0, 2.5, 0, 0};
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(p.WSEL(k), w[k - 1]) << k;
        EXPECT_EQ(p.DSER(k), d[k - 1]) << k;
    }
}

TEST(CrownCards, MetricInputBothReports) {
    const std::vector<std::string> cards = {
        kMetricCrown,
        seCard("START", "304.8", {"-.025", "-.02", "-.01", ".01", ".02", ".025"}),
        seCard("FINIS", "411.48", {".03", ".04", ".05", "-.05", "-.04", "-.03"}),
    };
    // In an English report metric ratios are multiplied by 12 (-0.025 to -0.3000) and stations are
    // divided by 0.3048 (304.8 to 1000.0000).
    CrownRun e = expectTables(cards, 'M', 'E', kRowFeet,
                           {
                               "  START    1000.0000  -0.3000  -0.2400  -0.1200   0.1200   0.2400   0.3000",
                               "  FINIS    1350.0000   0.3600   0.4800   0.6000  -0.6000  -0.4800  -0.3600",
                           });
    expectTables(cards, 'M', 'M', kRowMetres,
                           {
                               "  START     304.8000  -0.0250  -0.0200  -0.0100   0.0100   0.0200   0.0250",
                               "  FINIS     411.4800   0.0300   0.0400   0.0500  -0.0500  -0.0400  -0.0300",
                           });
    EXPECT_EQ(e.p.NSEINT, 1);
    // Stations are kept in feet: 411.48 / 0.3048 = 1350, which is only near because of rounding.
    EXPECT_NEAR(e.p.SESTA(2), 1350, 1e-9);
    EXPECT_EQ(e.p.SE(1, 1), -0.025);  // metric rates are ratios as read
    // S.E. 3 goes from -0.01 to 0.05, a change of 0.06 over the 350 ft between 1000 and 1350.
    EXPECT_NEAR(e.p.RCSE(3, 1), 0.06 / 350, 1e-15);
}

TEST(CrownCards, ParabolicMetricDropInMillimetres) {
    // S.R. 1 -7.3152 m = -24 ft to the gutter, S.R. 2 3.6576 m = 12 ft to
    // the control point, drop 150 mm there.
    const std::string c = crownCard("5", "PAR", {"", "-7.3152", "", "3.6576", "150."});
    // A metric report echoes every field as read, including the 150 mm drop.
    CrownRun m = runCards({c}, 'M', 'M');
    ASSERT_EQ(m.error, 0);
    EXPECT_EQ(m.lines, crownTable("  PAR    0.0000   -7.3152    0.0000    3.6576  150.0000    0.0000    0.0000"
                                  "    0.0000    0.0000    0.0000"));
    // In an English report 7.3152 m prints as 24 ft, and the 150 mm drop as 150 / 25.4 = 5.9055
    // in.
    CrownRun e = runCards({c}, 'M', 'E');
    EXPECT_EQ(e.lines.back(), "  PAR    0.0000  -24.0000    0.0000   12.0000    5.9055    0.0000    0.0000"
                              "    0.0000    0.0000    0.0000");
    EXPECT_EQ(e.p.KCROWN, 3);
    EXPECT_NEAR(e.p.SR(2), 24, 1e-12);
    // The drop in feet (inches / 12) divided by 144, the square of the 12 ft distance.
    EXPECT_NEAR(e.p.SR(3), 150 / 25.4 / (12 * 144.0), 1e-15);
    EXPECT_NEAR(e.p.SR(4), 4 * 150 / 25.4 / 12, 1e-12);  // four times the drop at 12 ft
    // Only the crown card was supplied, and no card follows it.
    EXPECT_EQ(e.nextCard, "");
}

TEST(CrownCards, LevelCrownReadsNoTable) {
    Problem first;
    initConstants(first);
    first.SESTA(1) = 777;  // an earlier problem's table stays
    CrownRun r = runCards({"5LVL", "7CRD"}, 'E', 'E', &first);
    ASSERT_EQ(r.error, 0);
    EXPECT_EQ(r.lines, crownTable("  LVL    0.0000    0.0000    0.0000    0.0000    0.0000    0.0000    0.0000"
                                  "    0.0000    0.0000    0.0000"));
    EXPECT_EQ(r.p.KCROWN, 4);
    EXPECT_EQ(r.p.SESTA(1), 777);
    // A level crown reads no superelevation card, so the card after it is 7CRD.
    EXPECT_EQ(r.nextCard, "7CRD");
}

TEST(CrownCards, ConstantTable) {
    const std::string crown = crownCard("5", "", {"-24.", "-12.", "0.", "0.", "0."});
    // A CONST card is the whole table; the "7" after it stays unread.
    CrownRun r = runCards({crown, seCard("CONST", "", {"-.24", "-.24", "-.24", ".5", ".5", ".5"}), "7"},
                     'E', 'E');
    ASSERT_EQ(r.error, 0);
    EXPECT_EQ(r.lines.back(), "  CONST       0.0000  -0.2400  -0.2400  -0.2400   0.5000   0.5000   0.5000");
    EXPECT_EQ(r.p.KCROWN, 2);
    EXPECT_EQ(r.p.KLANES, 1);
    // -0.24 in/ft is a ratio of -0.02, applied across the 24 ft from -24 to the pivot at 0.
    EXPECT_DOUBLE_EQ(r.p.SEDSI, -0.02 * 24);  // lanes -24..-12..0 before the pivot at 0
    EXPECT_EQ(r.p.SEDSO, 0);
    EXPECT_DOUBLE_EQ(r.p.DEL(2), -0.02 * 12);
    EXPECT_EQ(r.nextCard, "7");
}

TEST(CrownCards, TenCardTable) {
    std::vector<std::string> cards = {crownCard("5", "", {"-24.", "-12.", "0.", "0.", "0."})};
    cards.push_back(seCard("START", "100.", {}));
    // Eight cards at stations 200 through 900 make ten cards with START and FINIS, giving nine
    // intervals.
    for (int j = 2; j <= 9; ++j) cards.push_back(seCard("", std::to_string(100 * j) + ".", {}));
    cards.push_back(seCard("FINIS", "1000.", {}));
    CrownRun r = runCards(cards, 'E', 'E');
    EXPECT_EQ(r.error, 0);
    EXPECT_EQ(r.p.NSEINT, 9);

    // Turning the tenth card into a plain one and adding an eleventh card is refused.
    cards.back() = seCard("", "1000.", {});  // the tenth card not FINI
    cards.push_back(seCard("FINIS", "1100.", {}));
    r = runCards(cards, 'E', 'E');
    EXPECT_EQ(r.error, ERSUPR);
    EXPECT_EQ(r.lines.size(), 7u + 5u + 10u);  // its row is in the report
    EXPECT_EQ(r.nextCard, cards.back());
}

TEST(CrownCards, ErrorCases) {
    const std::string lanes = crownCard("5", "", {"-24.", "-12.", "0.", "0.", "0."});
    const std::string star = seCard("START", "100.", {});
    struct Case {
        const char* what;
        std::vector<std::string> cards;
        int code;
        std::size_t lines;  // report lines written before the error
    };
    // The line counts are the crown table alone, then that table plus the superelevation heading.
    // Each case adds the superelevation rows echoed before its error.
    const std::size_t crownOnly = 7, withHead = 12;
    const Case cases[] = {
        {"crown card kind", {crownCard("6", "", {})}, ERCRWN, 0},
        {"parabolic S.R. 2 = 0", {crownCard("5", "PAR", {"", "-24.", "", "", "3."})}, ERCRWN, crownOnly},
        {"S.R.INS. not less than S.R. 3", {crownCard("5", "", {"5.", "5.", "5.", "5.", "5."})}, ERSUPR, crownOnly},
        {"negative lane width", {crownCard("5", "", {"-24.", "-30.", "0.", "0.", "0."})}, ERCRWN, crownOnly},
        {"S.R.OUTS. after S.R. 6", {crownCard("5", "", {"-24.", "-12.", "0.", "0.", "0.", "10.", "12.", "0.", "12.", "5."})}, ERCRWN, crownOnly},
        {"outside lanes before S.R. 3", {crownCard("5", "", {"-24.", "-12.", "0.", "0.", "0.", "-1.", "12.", "0.", "12.", "12."})}, ERCRWN, crownOnly},
        {"superelevation card kind", {lanes, seCard("START", "100.", {}, "7")}, ERSUPR, withHead},
        {"first card blank", {lanes, seCard("", "100.", {})}, ERSUPR, withHead + 1},
        {"first card FINI", {lanes, seCard("FINIS", "100.", {})}, ERSUPR, withHead + 1},
        {"STAR on a later card", {lanes, star, seCard("START", "200.", {})}, ERSUPR, withHead + 2},
        {"CONS on a later card", {lanes, star, seCard("CONST", "200.", {})}, ERSUPR, withHead + 2},
        {"same station twice", {lanes, star, seCard("", "100.", {})}, ERSUPR, withHead + 2},
        {"station going back", {lanes, star, seCard("FINIS", "99.9999", {})}, ERSUPR, withHead + 2},
        {"unknown DESC", {lanes, star, seCard("XYZW", "200.", {})}, ERSUPR, withHead + 2},
    };
    for (const auto& c : cases) {
        CrownRun r = runCards(c.cards, 'E', 'E');
        EXPECT_EQ(r.error, c.code) << c.what;
        EXPECT_EQ(r.lines.size(), c.lines) << c.what;
    }
}

// Running out of cards inside the table is thrown as EndOfInputError, not returned as a problem
// code. That is why errorOf is not used here.
TEST(CrownCards, InputEndingInsideTheTable) {
    Problem p;
    initConstants(p);
    std::istringstream in(crownCard("5", "", {"-24.", "-12.", "0.", "0.", "0."}) + "\r\n" +
                          seCard("START", "100.", {}) + "\r\n");
    std::ostringstream out;
    CardSource src(in);
    Report rep(out);
    EXPECT_THROW(readCrownCards(p, src, rep), EndOfInputError);
}

TEST(CrownCards, ExampleProblemCrownAndTable) {
    std::ifstream f(DG_EXAMPLES_DIR "/alignment-crown.inp", std::ios::binary);
    ASSERT_TRUE(f);
    CardSource src(f);
    // These five cards come before the crown card in the example file.
    for (int n = 0; n < 5; ++n) src.read();  // title, location, curve, profile cards
    Problem p;
    initConstants(p);
    std::ostringstream out;
    Report rep(out);
    readCrownCards(p, src, rep);
    EXPECT_EQ(p.KCROWN, 1);
    EXPECT_EQ(p.KLANES, 2);
    EXPECT_EQ(p.NSEINT, 8);
    // 0.72 in/ft / 12 = 0.06.
    EXPECT_DOUBLE_EQ(p.SE(4, 5), 0.06);  // full superelevation 0.72 in/ft
    // After the crown cards and the table, the next card is the first one past them.
    EXPECT_EQ(src.read().bytes().substr(0, 6), "7 1ARC");
}

}  // namespace
}  // namespace dg
