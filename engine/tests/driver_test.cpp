#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "driver.h"
#include "report_name.h"

namespace dg {
namespace {

// Steps after the problem cards, for the driver's own rules: the solution
// phase reads cards up to "END" (solved) or "ERRnn" (failed with nn);
// "IDX" trips a table guard and "RAISEnn" throws error nn.
void noSetup(Problem&) {}
void noCrown(Problem&, CardSource&, Report&) {}
void testSolve(Problem& p, CardSource& in, Report& rep) {
    for (;;) {
        Card c = in.read();
        std::string s = c.bytes();
        rep.put(Rec().text(" SOLVED ").text(s));
        if (s.rfind("END", 0) == 0) return;
        if (s.rfind("ERR", 0) == 0) {
            p.IRET = 1;
            p.IERR = c.T(4).I(2);
            return;
        }
        if (s.rfind("IDX", 0) == 0) p.LLT(34) = 0;
        if (s.rfind("RAISE", 0) == 0) raise(c.T(6).I(2));
        if (s.rfind("NUM", 0) == 0) c.T(4).F(5, 0);
        if (s.rfind("OOM", 0) == 0) throw std::bad_alloc();
    }
}
const ProblemSteps kTestSteps{noSetup, noSetup, noCrown, testSolve};

struct DeckRun {
    RunResult result;
    std::vector<std::string> lines;
    long cardsRead = 0;
    Problem p;
    bool has(const std::string& line) const {
        for (const auto& l : lines)
            if (l == line) return true;
        return false;
    }
    int count(const std::string& prefix) const {
        int n = 0;
        for (const auto& l : lines) n += l.rfind(prefix, 0) == 0;
        return n;
    }
};

DeckRun runText(const std::string& deck, const RunClock& clock = {3, 14, 2026, 9, 5}) {
    std::istringstream in(deck);
    std::ostringstream out;
    CardSource cards(in);
    Report rep(out);
    DeckRun r;
    r.result = runDeck(r.p, cards, rep, clock, "deck.inp", kTestSteps);
    r.cardsRead = cards.cardsRead();
    std::string s = out.str();
    for (std::size_t at = 0; at < s.size();) {
        std::size_t end = s.find("\r\n", at);
        EXPECT_NE(end, std::string::npos) << "every record ends with CR LF";
        if (end == std::string::npos) break;
        r.lines.push_back(s.substr(at, end - at));
        at = end + 2;
    }
    return r;
}

// The cards of a problem up to the superelevation table.
std::string cards(const std::string& title) { return title + "\n1\n2\n3\n4\n"; }

const std::string kHeaderE = "THE GEOMETRIC SOLUTION OF HIGHWAY BRIDGES (ENGLISH)";
const std::string kHeaderM = "THE GEOMETRIC SOLUTION OF HIGHWAY BRIDGES (METRIC)";

int headers(const DeckRun& r, const std::string& which) {
    int n = 0;
    for (const auto& l : r.lines) n += l.find(which) != std::string::npos;
    return n;
}

TEST(Driver, ProblemsInTurnWithOneDateAndTime) {
    DeckRun r = runText(cards("*   P001FIRST") + "END\n" + cards("EM  P002SECOND") + "END\n9\n");
    EXPECT_EQ(r.result.end, RunEnd::Normal);
    EXPECT_EQ(headers(r, kHeaderE + "   DATE:  3/14/2026  TIME:  9: 5"), 2);
    EXPECT_EQ(r.count(" SOLVED END"), 2);
    EXPECT_EQ(r.count(" ERROR"), 0);
    // The second title card's 'E' and 'M' do not change the run's units.
    EXPECT_EQ(r.p.UNITI, 'E');
    EXPECT_EQ(r.p.UNITO, 'E');
}

TEST(Driver, UnitsComeFromTheFirstTitleCardOnly) {
    DeckRun r = runText(cards("*M  P001") + "END\n" + cards("EE  P002") + "END\n");
    EXPECT_EQ(headers(r, kHeaderM), 2);
    EXPECT_EQ(r.p.UNITI, 'E');
    DeckRun m = runText(cards("ME  P001") + "END\n");
    EXPECT_EQ(m.p.UNITI, 'M');
    EXPECT_EQ(headers(m, kHeaderE), 1);
}

TEST(Driver, FailedProblemSkipsToTheNextStarCard) {
    // Problem 1 fails at its location card; the 'E' title card and the
    // stray cards that follow are skipped with it.
    DeckRun r = runText("*   P001\n2\n2\n3\n" + cards("EE  P00X") + "END\n" + cards("*   P002") + "END\n9\n");
    EXPECT_EQ(r.result.end, RunEnd::Normal);
    EXPECT_TRUE(r.has(" ERROR  2 PROB. NO. P001"));
    EXPECT_EQ(r.count(" ERROR"), 1);
    EXPECT_EQ(headers(r, kHeaderE), 2);
    EXPECT_EQ(r.count(" SOLVED END"), 1);
    EXPECT_EQ(r.lines.back(), " SOLVED END");
}

TEST(Driver, ErrorLineFollowsWhatTheProblemWrote) {
    DeckRun r = runText(cards("*   P001") + "A\nERR 9\nB\n*   P002\n1\n2\n3\n5\nEND\n");
    ASSERT_GE(r.lines.size(), 3u);
    auto at = std::find(r.lines.begin(), r.lines.end(), " ERROR  9 PROB. NO. P001");
    ASSERT_NE(at, r.lines.end());
    EXPECT_EQ(*(at - 1), " SOLVED ERR 9");
    // Problem 2 fails at its grade and elevation card, whose echo never came.
    EXPECT_EQ(r.lines.back(), " ERROR  5 PROB. NO. P002");
    EXPECT_EQ(r.count(" SOLVED END"), 0);
}

TEST(Driver, GuardsAndErrorsFromTheSolutionPhase) {
    DeckRun r = runText(cards("*   P001") + "IDX\n" + cards("*   P002") + "RAISE11\n");
    EXPECT_TRUE(r.has(" ERROR 16 PROB. NO. P001"));
    EXPECT_TRUE(r.has(" ERROR 11 PROB. NO. P002"));
    EXPECT_EQ(r.result.end, RunEnd::Normal);
}

TEST(Driver, BlankLinesAfterASolvedProblemArePassedOver) {
    // The next card but a blank one is the next title card, taken as it
    // comes (a '1' card too); a '9' card after them ends the run.
    DeckRun r = runText(cards("*   P001") + "END\n\n  \r\n" + cards("1   P002") + "END\n\n");
    EXPECT_EQ(headers(r, kHeaderE), 2);
    EXPECT_EQ(r.count(" SOLVED END"), 2);
    EXPECT_EQ(r.count(" ERROR"), 0);
    EXPECT_EQ(r.p.NPROB, Word("P002"));
    DeckRun nine = runText(cards("*   P001") + "END\n\n9\n" + cards("*   P002") + "END\n");
    EXPECT_EQ(nine.cardsRead, 8);
    EXPECT_EQ(headers(nine, kHeaderE), 1);
}

TEST(Driver, NineCardEndsTheRun) {
    // After a solved problem and while skipping: cards after it are never read.
    DeckRun a = runText(cards("*   P001") + "END\n9\n" + cards("*   P002") + "END\n");
    EXPECT_EQ(a.cardsRead, 7);
    EXPECT_EQ(headers(a, kHeaderE), 1);
    DeckRun b = runText("*   P001\nX\n9\n" + cards("*   P002") + "END\n");
    EXPECT_EQ(b.cardsRead, 3);
    EXPECT_EQ(b.lines.back(), " ERROR  2 PROB. NO. P001");
    // A missing '9' card is the same as one.
    DeckRun c = runText(cards("*   P001") + "END");
    EXPECT_EQ(c.result.end, RunEnd::Normal);
    EXPECT_EQ(c.lines.back(), " SOLVED END");
}

TEST(Driver, NineAsTheFirstCardIsAFailedTitle) {
    DeckRun r = runText("9   P009\n");
    EXPECT_EQ(r.result.end, RunEnd::Normal);
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_EQ(r.lines[0], " ERROR  1 PROB. NO. P009");
}

TEST(Driver, FailedFirstTitleLetsTheNextStarCardSetTheRun) {
    // 'E' with a blank column 2 fails; the '*' card sets a metric report
    // and the date and time.
    DeckRun r = runText(cards("E   P001") + "END\n" + cards("*M  P002") + "END\n",
                    {12, 31, 2025, 23, 59});
    EXPECT_EQ(r.lines[0], " ERROR  1 PROB. NO. P001");
    EXPECT_EQ(headers(r, kHeaderM + "   DATE: 12/31/2025  TIME: 23:59"), 1);
    EXPECT_EQ(r.count(" SOLVED END"), 1);
}

TEST(Driver, FirstTitleCardChecks) {
    struct Case { const char* title; bool ok; char uniti, unito; };
    const Case cases[] = {
        {"*   P001", true, 'E', 'E'}, {"*M  P001", true, 'E', 'M'}, {"*B  P001", true, 'E', 'E'},
        {"*X  P001", true, 'E', 'E'}, {"EB  P001", true, 'E', 'E'}, {"EM  P001", true, 'E', 'M'},
        {"ME  P001", true, 'M', 'E'}, {"MM  P001", true, 'M', 'M'}, {"E   P001", false, 0, 0},
        {"Mm  P001", false, 0, 0},    {"e   P001", false, 0, 0},    {"1   P001", false, 0, 0},
    };
    for (const auto& c : cases) {
        DeckRun r = runText(cards(c.title) + "END\n");
        EXPECT_EQ(r.count(" ERROR  1 PROB. NO. P001"), c.ok ? 0 : 1) << c.title;
        if (!c.ok) continue;
        EXPECT_EQ(r.p.UNITI, c.uniti) << c.title;
        EXPECT_EQ(r.p.UNITO, c.unito) << c.title;
    }
}

TEST(Driver, AbnormalEndsSayWhereInTheReport) {
    DeckRun empty = runText("");
    EXPECT_EQ(empty.result.end, RunEnd::EndOfFile);
    ASSERT_EQ(empty.lines.size(), 1u);
    EXPECT_EQ(empty.lines[0], " *** RUN ENDED: end-of-file during read at card 1 of deck.inp");

    DeckRun inside = runText("*   P001\n1\n2\n");
    EXPECT_EQ(inside.result.end, RunEnd::EndOfFile);
    EXPECT_EQ(inside.result.cardNumber, 4);
    EXPECT_EQ(inside.lines.back(), " *** RUN ENDED: end-of-file during read at card 4 of deck.inp");

    // A letter in a numeric field of the third problem: problems 1 and 2
    // stay, the third up to that card, and no error line follows.
    DeckRun bad = runText(cards("*   P001") + "END\n" + cards("*   P002") + "END\n" + cards("*   P003") +
                      "NUM  X\nEND\n");
    EXPECT_EQ(bad.result.end, RunEnd::ConversionError);
    EXPECT_EQ(bad.result.cardNumber, 18);
    EXPECT_EQ(headers(bad, kHeaderE), 3);
    EXPECT_EQ(bad.count(" ERROR"), 0);
    EXPECT_EQ(bad.lines[bad.lines.size() - 2], " SOLVED NUM  X");
    EXPECT_EQ(bad.lines.back(), " *** RUN ENDED: input conversion error at card 18 of deck.inp");

    // A fault of the engine itself ends the run the same way, not with a crash.
    DeckRun oom = runText(cards("*   P001") + "OOM\n");
    EXPECT_EQ(oom.result.end, RunEnd::InternalError);
    EXPECT_EQ(oom.lines.back(), " *** RUN ENDED: internal error at card 6 of deck.inp");

    // A letter on a problem card is unreadable before its kind is checked.
    DeckRun card = runText("*   P001\n1 12X4\n");
    EXPECT_EQ(card.result.end, RunEnd::ConversionError);
    EXPECT_EQ(card.result.cardNumber, 2);
}

TEST(Driver, CarriageReturnIsNotPartOfTheCard) {
    DeckRun r = runText("*   P001\r\n1\r\n2\r\n3\r\n4\r\nEND\r\n9\r\n");
    EXPECT_EQ(r.count(" SOLVED END"), 1);
    EXPECT_TRUE(r.has(" SOLVED END"));
}

struct NameCase { const char* input; const char* report; };

TEST(ReportName, ExtensionOfTheLastComponent) {
    const NameCase cases[] = {
        {"DECKGEO.INP", "DECKGEO.RPT"},
        {"C:\\A.B\\X.INP", "C:\\A.B\\X.RPT"},
        {"C:\\DATA\\DECK", "C:\\DATA\\DECK.RPT"},
        {"X.Y.INP", "X.Y.RPT"},
        {"/data/a.b/deck", "/data/a.b/deck.RPT"},
        {"runs/bridge.inp", "runs/bridge.RPT"},
        {"x.", "x.RPT"},
        {"X.RPT", "X.RPT"},
        {"deck", "deck.RPT"},
    };
    for (const auto& c : cases) EXPECT_EQ(reportName(c.input), c.report) << c.input;
}

}  // namespace
}  // namespace dg
