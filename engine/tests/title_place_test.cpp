// Where a title card is expected (the run's first card, the card after a
// problem), blank lines are passed over and a run of nothing else ends as
// at the end of the file; and a location card that asks for a curve to the
// left is told of on the console, its numbers computed turning right.
// Reports are compared with those of the bundled examples as they stand.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "dgex_runner.h"
#include "driver.h"

namespace dg {
namespace {

struct DeckRun {
    RunResult result;
    std::string report;
    std::string console;
};

DeckRun run(const std::string& deck) {
    std::istringstream in(deck);
    std::ostringstream out, console;
    CardSource cards(in);
    Report rep(out);
    Problem p;
    DeckRun r;
    r.result = runDeck(p, cards, rep, RunClock{1, 2, 2026, 3, 4}, "DECK.INP", engineSteps(), console);
    r.report = out.str();
    r.console = console.str();
    return r;
}

// An example's lines, each with its CR LF.
std::vector<std::string> exampleLines(const std::string& name) {
    std::ifstream in(std::string(DG_EXAMPLES_DIR) + "/" + name, std::ios::binary);
    EXPECT_TRUE(in.is_open()) << name;
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l + "\n");
    return lines;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l;
    return s;
}

// The example without its last card, the 9 card.
std::string withoutNineCard(const std::string& name) {
    std::vector<std::string> lines = exampleLines(name);
    EXPECT_EQ(lines.back(), "9\r\n") << name;
    lines.pop_back();
    return joined(lines);
}

// The example with `blanks` before its line `at` (0 onward).
std::string blanksBefore(const std::string& name, std::size_t at, const std::string& blanks) {
    std::vector<std::string> lines = exampleLines(name);
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), blanks);
    return joined(lines);
}

std::size_t count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(TitlePlace, BlankLinesWhereATitleCardIsExpectedArePassedOver) {
    // flat-crossing-and-ramp: problem 301 (a metric report) on lines 1-25,
    // problem 302 from line 26; metric-ramp's first title card is "MM",
    // alignment-crown's "EE": their units hold after the blank lines.
    struct Case {
        const char* what;
        std::string deck;
        std::string as;  // the deck whose report it gives
    };
    const std::string flat = joined(exampleLines("flat-crossing-and-ramp.inp"));
    const std::string noNine = withoutNineCard("flat-crossing-and-ramp.inp");
    const Case cases[] = {
        {"no 9 card", noNine, flat},
        {"no 9 card, one empty line", noNine + "\n", flat},
        {"no 9 card, two empty lines", noNine + "\n\n", flat},
        {"no 9 card, three empty lines", noNine + "\n\n\n", flat},
        {"no 9 card, one empty CR LF line", noNine + "\r\n", flat},
        {"no 9 card, two empty CR LF lines", noNine + "\r\n\r\n", flat},
        {"no 9 card, three empty CR LF lines", noNine + "\r\n\r\n\r\n", flat},
        {"no 9 card, a line of blanks", noNine + "    \n", flat},
        {"no 9 card, lines of blanks with CR LF", noNine + "  \r\n \r\n" + std::string(90, ' ') + "\r\n", flat},
        {"no 9 card, a last CR", noNine + "\r", flat},
        {"no 9 card, blanks without a line end", noNine + "\n   ", flat},
        {"after the 9 card", flat + "\r\n  \n\n", flat},
        {"between two problems", blanksBefore("flat-crossing-and-ramp.inp", 25, "\r\n\r\n"), flat},
        {"between two problems, blanks", blanksBefore("flat-crossing-and-ramp.inp", 25, "\n   \r\n\n"), flat},
        {"before an MM title card", "\n\n" + joined(exampleLines("metric-ramp.inp")),
         joined(exampleLines("metric-ramp.inp"))},
        {"before an EE title card", "  \r\n\r\n \n" + joined(exampleLines("alignment-crown.inp")),
         joined(exampleLines("alignment-crown.inp"))},
    };
    const DeckRun flatRun = run(flat);
    ASSERT_EQ(flatRun.result.end, RunEnd::Normal);
    ASSERT_EQ(count(flatRun.report, " ERROR"), 0u);
    ASSERT_EQ(count(flatRun.report, "SPAN R1 OUTPUT DATA"), 1u) << "problem 302 solves";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DeckRun r = run(c.deck);
        EXPECT_EQ(r.result.end, RunEnd::Normal);
        EXPECT_EQ(r.report, run(c.as).report);
        EXPECT_EQ(count(r.report, " ERROR"), 0u);
        EXPECT_EQ(count(r.report, "RUN ENDED"), 0u);
        EXPECT_EQ(r.console, "");
    }
}

TEST(TitlePlace, ABlankCardInsideAProblemIsTheCardItsPlaceAsksFor) {
    // metric-ramp: the title, the location card, ...: a blank line in the
    // place of the location card fails the problem with error 2, as a
    // missing location card does.
    const DeckRun located = run(blanksBefore("metric-ramp.inp", 1, "\r\n"));
    EXPECT_EQ(located.result.end, RunEnd::Normal);
    EXPECT_EQ(count(located.report, " ERROR  2 PROB. NO. 0001\r\n"), 1u);
    // A deck that stops after its grade card: a blank line after it is the
    // crown card, refused (error 6), and the run ends normally; without it
    // the input ends inside the problem.
    std::vector<std::string> lines = exampleLines("metric-ramp.inp");
    lines.resize(5);
    const DeckRun crown = run(joined(lines) + "\r\n");
    EXPECT_EQ(crown.result.end, RunEnd::Normal);
    EXPECT_EQ(count(crown.report, " ERROR  6 PROB. NO. 0001\r\n"), 1u);
    const DeckRun cut = run(joined(lines));
    EXPECT_EQ(cut.result.end, RunEnd::EndOfFile);
    EXPECT_EQ(cut.result.cardNumber, 6);
}

TEST(TitlePlace, AnInputOfBlankLinesOnlyIsAnEmptyInput) {
    for (const std::string deck : {"", "\n", "\r\n\r\n\r\n", "   \n  \r\n", "\r", "      "}) {
        SCOPED_TRACE("[" + deck + "]");
        const DeckRun r = run(deck);
        EXPECT_EQ(r.result.end, RunEnd::EndOfFile);
        EXPECT_EQ(r.result.cardNumber, 1);
        EXPECT_EQ(r.report, " *** RUN ENDED: end-of-file during read at card 1 of DECK.INP\r\n");
    }
}

// flat-crossing-and-ramp with `side` in column 51 of both location cards
// (lines 2 and 27), and problem 302's number as `number`.
std::string withSide(char side, const std::string& number = " 302") {
    std::vector<std::string> lines = exampleLines("flat-crossing-and-ramp.inp");
    for (std::size_t at : {1u, 26u}) {
        std::string& l = lines[at];
        EXPECT_EQ(l[0], '1');
        l.erase(l.size() - 2);
        l.resize(std::max<std::size_t>(l.size(), 51), ' ');
        l[50] = side;
        l += "\r\n";
    }
    EXPECT_EQ(lines[25].substr(4, 4), " 302");
    lines[25].replace(4, 4, number);
    return joined(lines);
}

std::string leftCurveLine(const std::string& who) {
    return "dgex: " + who +
           ": the L (curve to the left) in column 51 of the location card is not used: every curve is computed "
           "turning right\n";
}

TEST(LeftCurve, ToldOnceAProblemAndComputedTurningRight) {
    const DeckRun right = run(withSide('R'));
    const DeckRun left = run(withSide('L'));
    ASSERT_EQ(right.result.end, RunEnd::Normal);
    EXPECT_EQ(right.console, "");
    EXPECT_EQ(left.result.end, RunEnd::Normal);
    EXPECT_EQ(left.report, right.report);
    EXPECT_EQ(left.console, leftCurveLine("problem 301") + leftCurveLine("problem 302"));
    // Only a capital L asks for it; a problem number is told without its
    // blanks, and a problem without one by its location card's number.
    EXPECT_EQ(run(withSide('l')).console, "");
    EXPECT_EQ(run(withSide('L', "  7 ")).console, leftCurveLine("problem 301") + leftCurveLine("problem 7"));
    EXPECT_EQ(run(withSide('L', "    ")).console, leftCurveLine("problem 301") + leftCurveLine("card 27"));
}

TEST(LeftCurve, ToldAlsoForAProblemThatFailsAfterItsLocationCard) {
    std::vector<std::string> lines = exampleLines("metric-ramp.inp");
    lines[1] = "1     3000.     4000.     3500. 90 0   0        0.L\r\n";
    lines[2] = "X\r\n";  // no curve card: error 3
    const DeckRun r = run(joined(lines));
    EXPECT_EQ(count(r.report, " ERROR  3 PROB. NO. 0001\r\n"), 1u);
    EXPECT_EQ(r.console, leftCurveLine("problem 0001"));
    // A location card of another kind is no location card: nothing is told.
    lines[1][0] = '2';
    EXPECT_EQ(run(joined(lines)).console, "");
    // A reference distance that is no finite number fails the card itself
    // (error 16: 1E308 m is more feet than a double holds), after its curve
    // side was read.
    lines = exampleLines("metric-ramp.inp");
    lines[1] = "1     3000.     4000.     3500. 90 0   0    1.E308L\r\n";
    const DeckRun overflow = run(joined(lines));
    EXPECT_EQ(count(overflow.report, " ERROR 16 PROB. NO. 0001\r\n"), 1u);
    EXPECT_EQ(overflow.console, leftCurveLine("problem 0001"));
}

using dgex_runner::DgexRun;
using dgex_runner::runDgex;

TEST_F(DgexRun, BlankLinesAndACurveToTheLeftAsTheConsoleTellsThem) {
    struct Case {
        const char* what;
        std::string deck;
        int status;
        std::string console;
    };
    const Case cases[] = {
        {"no 9 card, two empty lines", withoutNineCard("flat-crossing-and-ramp.inp") + "\r\n\r\n", 0, ""},
        {"curves to the left", withSide('L'), 0, leftCurveLine("problem 301") + leftCurveLine("problem 302")},
        {"curves to the right", withSide('R'), 0, ""},
        {"empty", "", 2, "dgex: end-of-file during read at card 1 of D.INP\n"},
        {"blank lines only", "\r\n  \n", 2, "dgex: end-of-file during read at card 1 of D.INP\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dgex_runner::write(dir / "D.INP", c.deck);
        const dgex_runner::Exit e = runDgex(dir, {"D.INP"});
        EXPECT_EQ(e.status, c.status);
        EXPECT_EQ(e.console, c.console);
    }
}

}  // namespace
}  // namespace dg
