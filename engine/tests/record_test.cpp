/*
 * Tests the card and record layer: numbers parsed from fixed columns with an implied decimal
 * count, fixed-width formatting that fills with stars on overflow, report lines built by column
 * moves, and cards read from a stream and cut to 80 columns. HugeLine is a stream buffer that
 * makes its bytes on demand, so a 64 MiB line reaches CardSource and runDeck without being stored,
 * and the tests check that only 80 columns are kept.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sstream>
#include <streambuf>

#include "card.h"
#include "driver.h"
#include "numtext.h"
#include "record.h"

namespace dg {
namespace {

struct RealCase { const char* field; int implied; double want; };

// Blanks anywhere are dropped rather than read as zeros. The implied count applies only without a
// point: "1 234" with 2 reads as 1234/100 = 12.34. A bare sign starts an exponent, so "25-1" with
// 1 reads as 2.5e-1 = 0.25.
TEST(CardReal, ReadsByTheCardRules) {
    const RealCase cases[] = {
        {"   12345", 4, 1.2345},
        {"12        ", 4, 0.0012},
        {"-5        ", 4, -0.0005},
        {"1 234", 2, 12.34},
        {"1.23456 ", 4, 1.23456},
        {"  12.5  ", 4, 12.5},
        {"        ", 4, 0.0},
        {"-0 ", 0, 0.0},
        {"1.5E2", 3, 150.0},
        {"1.5D-1", 3, 0.15},
        {"25+1", 0, 250.0},
        {"25-1", 1, 0.25},
        {"0E99999", 2, 0.0},
        {"1E-99999", 2, 0.0},
        {".5", 4, 0.5},
        {"12.", 4, 12.0},
        {"-1 2 . 5", 1, -12.5},
    };
    for (const auto& c : cases) {
        auto v = parseCardReal(c.field, c.implied);
        ASSERT_TRUE(v.has_value()) << c.field;
        EXPECT_DOUBLE_EQ(*v, c.want) << c.field;
    }
}

// Lower-case exponent letters are refused. An exponent that overflows fails, while a zero mantissa
// or an underflow still yields 0.
TEST(CardReal, RejectsWhatIsNoNumber) {
    for (const char* f : {"12A", "1.2.3", "***", "inf", "nan", "0x10", "1E", "E5", "1,5", "-", " + ",
                          ".", "-.", "1e5", "1d5", "1E+", "1E5.", "+-5", "1E99999"})
        EXPECT_FALSE(parseCardReal(f, 2).has_value()) << f;
}

TEST(CardInt, ReadsAndRejects) {
    EXPECT_EQ(parseCardInt(" 1 2"), 12);
    EXPECT_EQ(parseCardInt("   "), 0);
    EXPECT_EQ(parseCardInt("-7"), -7);
    EXPECT_FALSE(parseCardInt("1.0").has_value());
    EXPECT_FALSE(parseCardInt(" - ").has_value());
    EXPECT_FALSE(parseCardInt("1E2").has_value());
    // The accepted range is that of a 32-bit int: one past the maximum fails, the minimum reads.
    EXPECT_FALSE(parseCardInt("2147483648").has_value());
    EXPECT_EQ(parseCardInt("-2147483648"), -2147483648LL);
}

struct FixedCase { double v; int w, d; const char* want; };

TEST(Format, FixedAndInt) {
    const FixedCase cases[] = {
        {0.02, 9, 4, "   0.0200"},
        {-12.3, 6, 2, "-12.30"},
        {-123.4, 6, 2, "******"},
        {0.125, 5, 2, " 0.13"},
        {-0.125, 6, 2, " -0.13"},
        {-0.00004, 7, 4, " 0.0000"},
        {0.5, 3, 0, " 1."},
        {-0.02, 6, 4, "-.0200"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatFixed(c.v, c.w, c.d), c.want) << c.v;
    EXPECT_EQ(formatInt(1000, 3), "***");
    EXPECT_EQ(formatInt(-5, 3), " -5");
}

TEST(Record, MovesBlanksAndOverwrites) {
    Rec r;
    // After "-" at column 10 the position is 11; TL(1) returns to 10, and "x" overwrites the "-".
    // Gaps left by moves become blanks, but a move after the last text adds nothing, so the later
    // lines stay empty.
    r.text(" A").X(3).T(10).text("-").TL(1).text("x").nl().nl().X(5);
    ASSERT_EQ(r.lines().size(), 3u);
    EXPECT_EQ(r.lines()[0], " A       x");
    EXPECT_EQ(r.lines()[1], "");
    EXPECT_EQ(r.lines()[2], "");
    Rec w;
    // A word shorter than its width is right-justified: "SKEW" in 5 columns becomes " SKEW".
    w.A(Word("SKEW"), 5).A(Word("LVL"), 3);
    EXPECT_EQ(w.lines()[0], " SKEWLVL");
    std::ostringstream out;
    Report rep(out);
    rep.put(Rec().text(" X").X(4));
    EXPECT_EQ(out.str(), " X\r\n");
}

TEST(Card, ShortLinesAndBackMoves) {
    std::istringstream in("1234567890\r\nAB\n");
    CardSource src(in);
    Card c = src.read();
    EXPECT_EQ(c.I(3), 123);
    // T moves back as well as forward: columns 2 and 3 hold "23".
    EXPECT_EQ(c.T(2).I(2), 23);
    // Columns 9 to 13 run past the 10-byte line and read as blanks: "90" with one implied decimal
    // gives 9.0.
    EXPECT_EQ(c.T(9).F(5, 1), 9.0);
    Card d = src.read();
    EXPECT_EQ(d.A(1), Word("A"));
    EXPECT_EQ(d.A(4), Word("B"));
    EXPECT_EQ(d.T(70).F(10, 2), 0.0);
    EXPECT_FALSE(src.tryRead().has_value());
    EXPECT_THROW(src.read(), EndOfInputError);
    Card bad("12X", 9);
    EXPECT_THROW(bad.I(3), CardConversionError);
}

TEST(Card, EightyColumnsOfALongLine) {
    const std::string cols80 = std::string(79, 'a') + "b";
    struct Case {
        const char* what;
        std::string line;  // with its line end
        std::string card;
    } cases[] = {
        {"100 characters", cols80 + std::string(20, 'c') + "\n", cols80},
        {"79 characters and CR LF", std::string(79, 'a') + "\r\n", std::string(79, 'a')},
        {"80 characters and CR LF", cols80 + "\r\n", cols80},
        {"CR in column 81 of a longer line", cols80 + "\rxy\r\n", cols80},
        {"CR inside the card", "A\rB\n", "A\rB"},
        {"last line without LF", "A\r", "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A case without a final LF gets no second line, so there is no next card to read.
        const bool lineEnd = c.line.back() == '\n';
        std::istringstream in(c.line + (lineEnd ? "NEXT\n" : ""));
        CardSource src(in);
        Card first = src.read();
        EXPECT_EQ(first.bytes(), c.card);
        EXPECT_EQ(first.T(81).A(4), Word(""));
        if (lineEnd) {
            Card next = src.read();
            EXPECT_EQ(next.bytes(), "NEXT");
            // The bytes past column 80 of the first line do not count as a card.
            EXPECT_EQ(next.number(), 2);
        }
        EXPECT_FALSE(src.tryRead().has_value());
    }
}

// One line of `size` bytes, made as they are read and never stored: a
// title card, then non-newline bytes up to the end of the input.
class HugeLine : public std::streambuf {
public:
    explicit HugeLine(std::size_t size) : left_(size) {}

private:
    // Each call hands out at most 4096 bytes and lowers left_ by that count. The first chunk
    // begins with the title card's text, and no newline is ever made.
    int_type underflow() override {
        if (left_ == 0) return traits_type::eof();
        const std::size_t n = std::min(left_, sizeof chunk_);
        std::memset(chunk_, 'x', n);
        if (first_) std::memcpy(chunk_, "EE     1LONG", 12);
        first_ = false;
        left_ -= n;
        setg(chunk_, chunk_, chunk_ + n);
        return traits_type::to_int_type(chunk_[0]);
    }
    std::size_t left_;
    bool first_ = true;
    char chunk_[4096];
};

TEST(Card, LineOfTensOfMegabytesIsOneCardOfEightyColumns) {
    constexpr std::size_t kSize = 64u << 20;
    {
        HugeLine bytes(kSize);
        std::istream in(&bytes);
        CardSource src(in);
        Card c = src.read();
        EXPECT_EQ(c.bytes(), "EE     1LONG" + std::string(68, 'x'));
        // The card's small capacity shows that the rest of the line was skipped, not buffered.
        EXPECT_LT(c.bytes().capacity(), 1024u);
        EXPECT_FALSE(src.tryRead().has_value());
        EXPECT_EQ(src.cardsRead(), 1);
    }
    {
        // A whole run: the title card, then the end of the file.
        HugeLine bytes(kSize);
        std::istream in(&bytes);
        CardSource src(in);
        std::ostringstream out;
        Report rep(out);
        Problem p;
        const RunResult r = runDeck(p, src, rep, RunClock{1, 2, 2026, 3, 4}, "long.inp");
        EXPECT_EQ(r.end, RunEnd::EndOfFile);
        // The end of the file is met at card 2, the one after the title.
        EXPECT_EQ(r.cardNumber, 2);
        EXPECT_LT(out.str().size(), 2000u);
    }
}

}  // namespace
}  // namespace dg
