// The longitudinal line cards and their LONGITUDINAL LINES echo. The
// expected tables below were worked out by hand from the row layout
// (" ", I3, 3X, A3, I5, 4F13.4, I4, 3X, A3, 7A4: number in columns 2-4,
// type 8-10, reference 11-15, values 16-28, 29-41, 42-54, 55-67, skip
// 68-71, remarks 75-105) and the unit rules: a metric card's lengths are
// divided by 0.3048 and its taper ratio times 100; a metric report prints
// lengths times 0.3048 and a taper rate / 100, and a value the type does
// not use as read.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "line_cards.h"
#include "line_geometry.h"
#include "report_rows.h"
#include "road_fixture.h"

namespace dg {
namespace {

// A '7' card: the fields placed in their columns, numbers with a
// written point right-aligned in their 10 columns.
std::string lineCard(const char* kindNum, const char* type, const char* ref,
                     std::vector<const char*> values, const char* skip = " ",
                     const char* remarks = "") {
    std::string c = std::string(kindNum) + type + ref;
    for (const char* v : values) c += std::string(10 - std::string(v).size(), ' ') + v;
    c.resize(48, ' ');
    c += skip;
    c += remarks;
    return c;
}

struct Block {
    std::vector<std::string> lines;
    int error = 0;
    std::vector<LineCard> cards;
    std::string next;  // the card the input gives after the block's step
};

// The block step as the solution phase runs it.
Block readBlock(Problem& p, const std::vector<std::string>& cards) {
    testroad::Deck d(cards);
    CardSource& src = d.src;
    Report& rep = d.rep;
    Block b;
    try {
        LLHEAD(rep);
        LineCard card;
        for (int n = 1; LLCARD(p, src, rep, n, card); ++n) {
            b.cards.push_back(card);
            LLGEOM(p, card);
        }
        LLREFS(p);
    } catch (const ProblemError& e) {
        b.error = e.code;
    }
    b.lines = testreport::splitLines(d.out.str());
    if (auto c = src.tryRead()) b.next = c->bytes();
    return b;
}

const std::string kHead1 = std::string(32, ' ') + "LONGITUDINAL LINES";
const std::string kHead3 =
    "  NO. TYPE  REF.    DR / X1     STA./ Y1   TR / R / X2       Y2      SK.  REMARKS";
const std::string kBlankRemarks(28, ' ');

Problem tangentProblem(char unitIn, char unitOut) {
    Problem p = testroad::Road{.refAngle = testroad::deg(90)}.problem();
    p.UNITI = unitIn;
    p.UNITO = unitOut;
    return p;
}

TEST(LineCards, EnglishEcho) {
    Problem p = tangentProblem('E', 'E');
    const Block b = readBlock(p, {
        lineCard("7 1", "CRD", "  ", {"12.5"}, " ", "LEFT RAIL"),
        lineCard("7 2", "RLG", " 1", {"-1.25"}, "1", "RAILING"),
        lineCard("7 3", "STP", "  ", {"5.", "1000.", "2."}),
        lineCard("7 4", "COR", "  ", {"10.", "20.", "110.", "70."}, " ",
                 "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234"),
        "7 5END",
    });
    ASSERT_EQ(b.error, 0);
    const std::vector<std::string> want = {
        kHead1,
        "",
        kHead3,
        "   1   CRD    0      12.5000       0.0000       0.0000       0.0000   0   LEFT RAIL" +
            std::string(22, ' '),
        "   2   RLG    1      -1.2500       0.0000       0.0000       0.0000   1   RAILING" +
            std::string(24, ' '),
        "   3   STP    0       5.0000    1000.0000       2.0000       0.0000   0   " +
            std::string(31, ' '),
        "   4   COR    0      10.0000      20.0000     110.0000      70.0000   0   "
        "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234",
        "   5   END",
    };
    EXPECT_EQ(b.lines, want);
    EXPECT_EQ(p.NLINES, 4);
    EXPECT_EQ(p.LLSKIP(2), 1);
    EXPECT_EQ(p.ILTYPE(3), Word("STP"));
    EXPECT_EQ(p.ILRMKS(1, 1), Word("LEF"));
    EXPECT_EQ(p.ILRMKS(2, 1), Word("T RA"));
    EXPECT_EQ(p.ILRMKS(8, 4), Word("1234"));
}

TEST(LineCards, ReferenceColumnsReadOnlyByTypesBuiltOnALine) {
    // Line 1 is a chord; each case is line 2 with something in columns
    // 7-8. Types that use no reference leave the columns unread: neither
    // converted (a letter there is no conversion error) nor echoed.
    struct Case {
        const char* type;
        const char* ref;
        int held;         // the reference handed to the line geometry
        const char* echo;
    } cases[] = {
        {"RLG", " 1", 1, "   2   RLG    1"}, {"PAR", " 1", 1, "   2   PAR    1"},
        {"PIA", " 1", 1, "   2   PIA    1"}, {"PIB", " 1", 1, "   2   PIB    1"},
        {"CRD", " 1", 0, "   2   CRD    0"}, {"ARC", "45", 0, "   2   ARC    0"},
        {"STP", " 1", 0, "   2   STP    0"}, {"COS", "xy", 0, "   2   COS    0"},
        {"COR", " 1", 0, "   2   COR    0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Problem p = tangentProblem('E', 'E');
        const Block b = readBlock(p, {lineCard("7 1", "CRD", "  ", {"1."}),
                                      lineCard("7 2", c.type, c.ref, {"2.", "1000.", "5.", "9."}),
                                      "7 3END"});
        EXPECT_EQ(b.error, 0);
        ASSERT_EQ(b.cards.size(), 2u);
        EXPECT_EQ(b.cards[1].IREF, c.held);
        EXPECT_EQ(p.IREFL(2), c.held);
        ASSERT_EQ(b.lines.size(), 6u);
        EXPECT_EQ(b.lines[4].substr(0, 15), c.echo);
    }
}

TEST(LineCards, MetricInputEchoedInBothUnits) {
    // Metric card values: STP 1.524 m at 304.8 m, ratio 0.02 (held as
    // 5 ft, 1000 ft, 2 per 100 ft); PAR 3.048 m (10 ft) with 7.5 in an
    // unused field; COS 1.2192 m (4 ft) at 304.8 m, radius 243.84 m
    // (800 ft), 9.9 unused; COR 3.048, 6.096, 33.528, 21.336 m (10, 20,
    // 110, 70 ft).
    const std::vector<std::string> cards = {
        lineCard("7 1", "STP", "  ", {"1.524", "304.8", "0.02"}),
        lineCard("7 2", "PAR", " 1", {"3.048", "7.5"}),
        lineCard("7 3", "COS", "  ", {"1.2192", "304.8", "243.84", "9.9"}),
        lineCard("7 4", "COR", "  ", {"3.048", "6.096", "33.528", "21.336"}),
        "7 5END",
    };
    const std::string tail = "   0   " + std::string(31, ' ');
    {
        Problem p = tangentProblem('M', 'M');
        const Block b = readBlock(p, cards);
        ASSERT_EQ(b.error, 0);
        const std::vector<std::string> want = {
            kHead1, "", kHead3,
            "   1   STP    0       1.5240     304.8000       0.0200       0.0000" + tail,
            "   2   PAR    1       3.0480       7.5000       0.0000       0.0000" + tail,
            "   3   COS    0       1.2192     304.8000     243.8400       9.9000" + tail,
            "   4   COR    0       3.0480       6.0960      33.5280      21.3360" + tail,
            "   5   END",
        };
        EXPECT_EQ(b.lines, want);
        ASSERT_EQ(b.cards.size(), 4u);
        const double held[4][4] = {{5, 1000, 2, 0}, {10, 7.5, 0, 0}, {4, 1000, 800, 9.9},
                                   {10, 20, 110, 70}};
        for (int i = 0; i < 4; ++i) {
            const LineCard& c = b.cards[static_cast<std::size_t>(i)];
            const double got[4] = {c.DR, c.STA, c.TR, c.Y2};
            for (int k = 0; k < 4; ++k) EXPECT_NEAR(got[k], held[i][k], 1e-9) << i << " " << k;
        }
    }
    {
        // An English report of the same cards: feet and rates per 100 ft.
        Problem p = tangentProblem('M', 'E');
        const Block b = readBlock(p, cards);
        ASSERT_EQ(b.error, 0);
        EXPECT_EQ(b.lines[3], "   1   STP    0       5.0000    1000.0000       2.0000       0.0000" + tail);
        EXPECT_EQ(b.lines[4], "   2   PAR    1      10.0000       7.5000       0.0000       0.0000" + tail);
        EXPECT_EQ(b.lines[6], "   4   COR    0      10.0000      20.0000     110.0000      70.0000" + tail);
    }
}

TEST(LineCards, ErrorsBeforeAndAfterTheEcho) {
    const std::string crd1 = lineCard("7 1", "CRD", "  ", {"1."});
    struct Case {
        const char* what;
        std::vector<std::string> cards;
        std::size_t rows;  // echo rows written before the error
        const char* last;  // start of the last row
    } cases[] = {
        {"kind not 7", {crd1, lineCard("8 2", "CRD", "  ", {"1."})}, 1, "   1   CRD"},
        {"number out of turn", {crd1, lineCard("7 3", "CRD", "  ", {"1."})}, 1, "   1   CRD"},
        {"END numbered 5 after 3 lines",
         {crd1, lineCard("7 2", "CRD", "  ", {"2."}), lineCard("7 3", "CRD", "  ", {"3."}),
          "7 5END"},
         3, "   3   CRD"},
        {"END first", {"7 1END"}, 1, "   1   END"},
        {"reference out of range", {crd1, lineCard("7 2", "RLG", "31", {"1."})}, 2, "   2   RLG   31"},
        {"unknown type", {crd1, lineCard("7 2", "ABC", "  ", {"1.", "100."})}, 2, "   2   ABC"},
        {"curve taper on a tangent", {lineCard("7 1", "CTP", "  ", {"1.", "100.", "2."})}, 1,
         "   1   CTP"},
        {"reference beyond the block", {lineCard("7 1", "RLG", " 5", {"1."}), "7 2END"}, 2,
         "   2   END"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Problem p = tangentProblem('E', 'E');
        const Block b = readBlock(p, c.cards);
        EXPECT_EQ(b.error, ERLLIN);
        ASSERT_EQ(b.lines.size(), 3 + c.rows);
        EXPECT_EQ(b.lines.back().rfind(c.last, 0), 0u) << b.lines.back();
    }
}

TEST(LineCards, ThirtyLinesAndTheThirtyFirstCard) {
    std::vector<std::string> cards;
    for (int n = 1; n <= 30; ++n) {
        const std::string num = (n < 10 ? " " : "") + std::to_string(n);
        cards.push_back(lineCard(("7" + num).c_str(), "CRD", "  ", {"1."}));
    }
    {
        // END in columns 4-6 is all that counts on the 31st card.
        Problem p = tangentProblem('E', 'E');
        std::vector<std::string> c = cards;
        c.push_back("x99END");
        const Block b = readBlock(p, c);
        EXPECT_EQ(b.error, 0);
        EXPECT_EQ(p.NLINES, 30);
        EXPECT_EQ(b.lines.back(), "  99   END");
    }
    {
        Problem p = tangentProblem('E', 'E');
        std::vector<std::string> c = cards;
        c.push_back(lineCard("731", "CRD", "  ", {"1."}));
        const Block b = readBlock(p, c);
        EXPECT_EQ(b.error, ERLLIN);
        EXPECT_EQ(b.lines.size(), 33u);  // heading and the 30 rows
    }
    {
        // The next title card in its place is refused by its type alone and
        // goes back to the input, letters in the number columns and all.
        Problem p = tangentProblem('E', 'E');
        std::vector<std::string> c = cards;
        c.push_back("*   P002 TITLE");
        c.push_back("1");
        const Block b = readBlock(p, c);
        EXPECT_EQ(b.error, ERLLIN);
        EXPECT_EQ(b.next, "*   P002 TITLE");
    }
}

}  // namespace
}  // namespace dg
