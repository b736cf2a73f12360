// T cards: reading, metric conversion, checks and the T-LINE DATA echo,
// checked column by column against the card and row layouts.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "error_of.h"
#include "report_rows.h"
#include "tline_cards.h"

namespace dg {
namespace {

// A card built by columns: put(col, text) writes text starting at col.
struct CardText {
    std::string s = std::string(80, ' ');
    CardText& put(int col, std::string_view t) {
        s.replace(static_cast<std::size_t>(col - 1), t.size(), t);
        return *this;
    }
};

// Right-aligns text so that it ends at column `last`.
CardText& putR(CardText& c, int last, std::string_view t) {
    return c.put(last - static_cast<int>(t.size()) + 1, t);
}

using testreport::splitLines;

struct TlRun {
    std::vector<std::string> lines;
    Problem p;
    int error = 0;
};

TlRun runTlcard(const std::string& cards, char unitIn = 'E', char unitOut = 'E', int j = 1) {
    TlRun r;
    initConstants(r.p);
    r.p.UNITI = unitIn;
    r.p.UNITO = unitOut;
    std::istringstream in(cards);
    CardSource src(in);
    std::ostringstream out;
    Report rep(out);
    r.error = errorOf([&] { TLCARD(r.p, src, rep, j); });
    r.lines = splitLines(out.str());
    return r;
}

std::string cols(const std::string& line, int from, int to) {
    std::string padded = line + std::string(200, ' ');
    return padded.substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(to - from + 1));
}

CardText tcard(std::string_view line, std::string_view code, std::string_view num = " 1") {
    CardText c;
    c.put(1, "T").put(2, num).put(4, line).put(8, code);
    return c;
}

TEST(TLineCards, PackedAngles) {
    struct Case {
        const char* digits;   // columns 25-32, right-aligned
        const char* printed;  // columns 34-45 of the echo
        bool signLine;
        double degrees;       // the angle in decimal degrees
    } cases[] = {
        {"4530155", "  45-30-15.5", false, 45 + 30 / 60.0 + 15.5 / 3600},
        {"4505030", "  45- 5- 3.0", false, 45 + 5 / 60.0 + 3 / 3600.0},
        {"-30000", "   0-30- 0.0", true, -0.5},
        {"-30150", "   0-30-15.0", true, -(30 / 60.0 + 15 / 3600.0)},
        {"-4530000", " -45-30- 0.0", false, -45.5},
        {"0", "   0- 0- 0.0", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.digits);
        CardText card = tcard("SKEW", "STAT");
        putR(card, 22, "12345678");  // station 1234.5678
        putR(card, 32, c.digits);
        TlRun r = runTlcard(card.s + "\n");
        ASSERT_EQ(r.error, 0);
        ASSERT_EQ(r.lines.size(), c.signLine ? 2u : 1u);
        EXPECT_EQ(cols(r.lines[0], 1, 33), "   1 SKEW/STAT      1234.5678   0");
        EXPECT_EQ(cols(r.lines[0], 34, 45), c.printed);
        EXPECT_NEAR(r.p.SKANG, c.degrees * 0.0174532925199433, 1e-12);
        if (c.signLine) {
            EXPECT_EQ(r.lines[1], std::string(35, ' ') + "-");
        }
    }
}

TEST(TLineCards, PlainEchoAndSkipFlags) {
    CardText card = tcard("PTPT", "DIST", " 2");
    card.put(12, "B");
    putR(card, 22, "105000");  // 10.5
    putR(card, 24, "3");
    putR(card, 32, "-25.25");
    card.put(33, "A");
    putR(card, 35, "12");
    card.put(36, "1");
    card.put(37, "LEFT CURB   XY");
    card.put(51, "1").put(53, "9");
    TlRun r = runTlcard(card.s + "\n", 'E', 'E', 2);
    ASSERT_EQ(r.error, 0);
    ASSERT_EQ(r.lines.size(), 1u);
    const std::string& row = r.lines[0];
    EXPECT_EQ(cols(row, 1, 57), "   2 PTPT/DIST  B     10.5000   3    -25.2500  A  12  1  ");
    EXPECT_EQ(cols(row, 58, 73), "LEFT CURB   XY  ");
    EXPECT_EQ(cols(row, 74, 79), " 1 0 9");
    EXPECT_EQ(row.size(), 133u);
    EXPECT_EQ(r.p.IEBC(2), 1);
    EXPECT_EQ(r.p.LTSK(3, 2), 9);
    EXPECT_EQ(r.p.IFCA(2), Word("PTPT"));
    EXPECT_EQ(r.p.ISCA(2), Word("DIST"));
}

TEST(TLineCards, MetricConversionAndEcho) {
    struct Case {
        const char* line;
        const char* code;
        double held1, held2;          // values held after reading (feet or as read)
        const char* printed1;         // columns 18-29 in a metric report
    } cases[] = {
        {"PARL", "NORM", 10 / 0.3048, 2, "     10.0000"},
        {"PARL", "PROP", 10, 2, "     10.0000"},
        {"PTPT", "DIST", 10 / 0.3048, 2 / 0.3048, "     10.0000"},
        {"PTPT", "COOR", 10, 2, "     10.0000"},
        {"CONS", "DIST", 10 / 0.3048, 2, "     10.0000"},
        {"CONS", "PROP", 10, 2, "     10.0000"},
        {"ANGL", "DIST", 10 / 0.3048, 2, "     10.0000"},
        {"ANGL", "PROP", 10, 2, "     10.0000"},
        {"SKEW", "    ", 10 / 0.3048, 2, "     10.0000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.line) + "/" + c.code);
        CardText card = tcard(c.line, c.code);
        card.put(12, "B");
        putR(card, 22, "10.");
        putR(card, 32, "2.");
        TlRun r = runTlcard(card.s + "\n", 'M', 'M');
        ASSERT_EQ(r.error, 0);
        EXPECT_NEAR(r.p.DTBT, c.held1, 1e-12);
        EXPECT_NEAR(r.p.VAL2, c.held2, 1e-12);
        ASSERT_EQ(r.lines.size(), 1u);
        EXPECT_EQ(cols(r.lines[0], 18, 29), c.printed1);
    }
    // Feet in, metres out: a PARL / NORM distance of 10 ft prints 3.0480.
    CardText card = tcard("PARL", "NORM");
    putR(card, 22, "10.");
    TlRun r = runTlcard(card.s + "\n", 'E', 'M');
    EXPECT_EQ(cols(r.lines[0], 18, 29), "      3.0480");
}

TEST(TLineCards, RefusedCards) {
    struct Case {
        std::string card;
        char unitOut;
        int error;
        std::size_t rows;
    } cases[] = {
        {tcard("PARL", "NORM").put(1, "X").s, 'E', ERTLIN, 0},  // not a T card
        {tcard("PARL", "NORM", " 3").s, 'E', ERTLIN, 0},        // number 3 at position 1
        {tcard("PARA", "NORM").s, 'E', 0, 1},  // echoed; TLGEOM refuses the word
        {tcard("PARA", "NORM").s, 'M', 0, 0},  // a metric report has no row for it
    };
    for (const Case& c : cases) {
        TlRun r = runTlcard(c.card + "\n", 'E', c.unitOut);
        EXPECT_EQ(r.error, c.error);
        EXPECT_EQ(r.lines.size(), c.rows);
    }
    // A packed angle that is no angle at all.
    CardText card = tcard("SKEW", "STAT");
    putR(card, 32, "1E99");
    EXPECT_EQ(runTlcard(card.s + "\n").error, ERTLIN);
}

TEST(TLineCards, HeadingAndCoordinateContinuation) {
    std::ostringstream out;
    Report rep(out);
    writeTLineHeading(rep);
    auto lines = splitLines(out.str());
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], " ");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], std::string(60, ' ') + "T-LINE DATA");
    EXPECT_EQ(lines[4].size(), 115u);

    // Columns 1 and 4-12 are text read and ignored.
    std::istringstream in(
        CardText().put(1, "x").put(4, "x").put(13, "  123.4567").put(25, "-98.7654").s + "\n" +
        CardText().put(2, "AB").s + "\n");
    CardSource src(in);
    std::ostringstream out2;
    Report rep2(out2);
    CoordPoint pt = readCoordContinuation(src, rep2);
    EXPECT_DOUBLE_EQ(pt.x, 123.4567);
    EXPECT_DOUBLE_EQ(pt.y, -98.7654);
    EXPECT_EQ(splitLines(out2.str())[0], std::string(17, ' ') + "    123.4567" + "    " + "    -98.7654");
    // Letters in a whole-number field end the run.
    EXPECT_THROW(readCoordContinuation(src, rep2), CardConversionError);
}

TEST(TLineCards, CardInTheContinuationCardsPlace) {
    // Any card that reads as the continuation card is point 2, whatever
    // column 1 holds; one that does not is the next problem's title card
    // when it has '*' in column 1 (error 11, not echoed, the next card
    // read), else it ends the run.
    enum Outcome { kPoint2, kLeftOut, kRunEnds };
    const struct {
        std::string card;
        Outcome outcome;
    } cases[] = {
        {CardText().put(1, "T 1PTPTCOOR").put(13, "12.5").put(25, "-3.").s, kPoint2},
        {CardText().put(1, "*   P002").put(13, "12.5").put(25, "-3.").s, kPoint2},
        {"9", kPoint2},
        {"*   P002 TITLE TEXT OVER THE NUMBER COLUMNS", kLeftOut},
        {"*XY P002", kLeftOut},
        {CardText().put(1, "*").put(13, "12.5").put(25, "-3.X").s, kLeftOut},
        {CardText().put(1, "x").put(13, "12.5").put(25, "-3.X").s, kRunEnds},
        {"E   P002 TITLE TEXT OVER THE NUMBER COLUMNS", kRunEnds},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.card);
        std::istringstream in(c.card + "\n");
        CardSource src(in);
        std::ostringstream out;
        Report rep(out);
        if (c.outcome == kRunEnds) {
            EXPECT_THROW(readCoordContinuation(src, rep), CardConversionError);
            EXPECT_EQ(out.str(), "");
            continue;
        }
        CoordPoint pt;
        EXPECT_EQ(errorOf([&] { pt = readCoordContinuation(src, rep); }),
                  c.outcome == kLeftOut ? ERTLIN : 0);
        auto next = src.tryRead();
        if (c.outcome == kPoint2) {
            const bool nine = c.card == "9";
            EXPECT_DOUBLE_EQ(pt.x, nine ? 0 : 12.5);
            EXPECT_DOUBLE_EQ(pt.y, nine ? 0 : -3);
            EXPECT_EQ(splitLines(out.str()).size(), 1u);
            EXPECT_FALSE(next);
        } else {
            EXPECT_EQ(out.str(), "");
            ASSERT_TRUE(next);
            EXPECT_EQ(next->bytes(), c.card);
        }
    }
}

}  // namespace
}  // namespace dg
