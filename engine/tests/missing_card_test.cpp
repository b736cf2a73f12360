// A card left out of a problem: the card that stands in its place is
// refused by its kind before any number on it is read, so the problem
// fails with the missing card's error and the run goes on. A '*' card in
// its place is the next problem's title card, a '9' card ends the run.
// The coordinate continuation card has no kind: only a '*' card that cannot
// be read as one in its place is taken for the next title card.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "report_rows.h"
#include "road_fixture.h"

namespace dg {
namespace {

using testreport::runDeckText;
using testreport::splitLines;
using testroad::joinCards;

// The cards of one problem that solves, in the order below. Its title
// holds letters in the columns where every other card has numbers.
enum At {
    kTitle, kLocation, kCurve, kProfile, kGrade, kCrown, kStar, kFini, kLine1, kLine2, kEnd,
    kCoorSpan, kPoint, kSpan, kBack, kAhead, kTLine, kCardCount
};

std::vector<std::string> problem(const std::string& number) {
    return {
        "*   " + number + " TITLE TEXT OVER THE NUMBER COLUMNS OF EVERY CARD",
        "1        0.     2000.     1000. 90",
        "2",
        "3        0.",
        "4    100.       .5",
        "5       -24.    -12.      0.      0.      0.     0.    12.     0.    24.    24.",
        "6STAR         0.   .24   .24   .24  -.24  -.24  -.24",
        "6FINI      2000.   .24   .24   .24  -.24  -.24  -.24",
        "7 1CRD        -10.                               LEFT",
        "7 2CRD         10.                               RIGHT",
        "7 3END",
        "8COOR  1  1      ONE POINT",
        "c  1ON          0.    10000.ON THE ALIGNMENT",
        "8SPAN  2  1 LAST ONE SPAN",
        "B  1SKEW      400.",
        "A  2SKEW      500.",
        "T 1CONSPROPB        .5",
    };
}

// Problem P001 whose one T line runs through two points given by
// coordinates, without the continuation card that holds point 2.
std::vector<std::string> withoutContinuationCard() {
    std::vector<std::string> cards = problem("P001");
    cards[kTLine] = "T 1PTPTCOOR       450.     -100.   1BY X, Y";
    return cards;
}

// The first `count` cards of problem P001.
std::vector<std::string> firstCards(int count) {
    std::vector<std::string> all = problem("P001");
    all.resize(static_cast<std::size_t>(count));
    return all;
}

int countOf(const std::vector<std::string>& lines, const std::string& what) {
    int n = 0;
    for (const auto& l : lines) n += l.find(what) != std::string::npos;
    return n;
}

TEST(MissingCard, ProblemsAfterTheOneThatLacksACardAreSolved) {
    ASSERT_EQ(problem("P000").size(), static_cast<std::size_t>(kCardCount));
    auto without = [](At at) {
        std::vector<std::string> cards = problem("P001");
        cards.erase(cards.begin() + at);
        return cards;
    };
    std::vector<std::string> noLast = problem("P001");
    noLast[kSpan] = "8SPAN  2  1      ONE SPAN";
    struct Case {
        const char* what;
        std::vector<std::string> first;  // problem P001 as the deck holds it
        std::size_t refused;             // the card of the deck refused by its kind
        int error;
    } cases[] = {
        {"no LAST on the last span card", noLast, kCardCount, ERSPAN},
        {"no ahead bent card: the T card in its place", without(kAhead), kAhead, ERBENT},
        {"no END card: the span card in its place", without(kEnd), kEnd, ERLLIN},
        // The problem stops short: the next title card comes where its card belongs.
        {"location card", firstCards(kLocation), kLocation, ERLOCN},
        {"horizontal curve card", firstCards(kCurve), kCurve, ERHCRV},
        {"profile station card", firstCards(kProfile), kProfile, ERPRF1},
        {"grade and elevation card", firstCards(kGrade), kGrade, ERPRF2},
        {"crown card", firstCards(kCrown), kCrown, ERCRWN},
        {"first superelevation card", firstCards(kStar), kStar, ERSUPR},
        {"FINI superelevation card", firstCards(kFini), kFini, ERSUPR},
        {"first line card", firstCards(kLine1), kLine1, ERLLIN},
        {"END card", firstCards(kEnd), kEnd, ERLLIN},
        {"span card", firstCards(kCoorSpan), kCoorSpan, ERSPAN},
        {"coordinate point card", firstCards(kPoint), kPoint, ERCPNT},
        {"span card after a coordinate span without LAST", firstCards(kSpan), kSpan, ERSPAN},
        {"back bent card", firstCards(kBack), kBack, ERBENT},
        {"ahead bent card", firstCards(kAhead), kAhead, ERBENT},
        {"T card", firstCards(kTLine), kTLine, ERTLIN},
        {"coordinate continuation card", withoutContinuationCard(), kCardCount, ERTLIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> cards = c.first;
        for (const char* n : {"P002", "P003"})
            for (const auto& card : problem(n)) cards.push_back(card);
        cards.push_back("9");
        const auto lines = splitLines(runDeckText(joinCards(cards)));
        const std::string error = " ERROR" + std::string(c.error < 10 ? "  " : " ") +
                                  std::to_string(c.error) + " PROB. NO. P001";
        EXPECT_EQ(countOf(lines, " ERROR"), 1);
        EXPECT_EQ(countOf(lines, "RUN ENDED"), 0);
        for (const char* n : {"P002", "P003"}) {
            bool solved = false;
            for (const auto& l : lines)
                solved = solved || (l.find("SPAN  2 OUTPUT DATA") != std::string::npos &&
                                    l.find(std::string("PROB. NO. ") + n) != std::string::npos);
            EXPECT_TRUE(solved) << n;
        }
        // The refused card writes no echo row: P001's report is what its
        // cards before that one wrote (the report of a deck that ends
        // there), then the ERROR line.
        const std::vector<std::string> before(cards.begin(), cards.begin() + c.refused);
        auto expected = splitLines(runDeckText(joinCards(before)));
        ASSERT_FALSE(expected.empty());
        expected.back() = error;
        ASSERT_GE(lines.size(), expected.size());
        EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + expected.size()), expected);
    }
}

TEST(MissingCard, NineCardInPlaceOfACardEndsTheRun) {
    for (std::vector<std::string> cards : {firstCards(kLocation), firstCards(kSpan)}) {
        SCOPED_TRACE(cards.size());
        cards.push_back("9");
        for (const auto& card : problem("P002")) cards.push_back(card);
        const auto lines = splitLines(runDeckText(joinCards(cards)));
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back().substr(0, 6), " ERROR");
        // Problem P002 after the '9' card is never read.
        EXPECT_EQ(countOf(lines, "P002"), 0);
    }
}

// A card in the coordinate continuation card's place: columns 1-12 as
// given, X of point 2 in columns 13-22, Y in columns 25-32.
std::string continuation(const std::string& head, const std::string& x = "     -550.",
                         const std::string& y = "  10100.") {
    std::string card = head;
    card.resize(12, ' ');
    return card + x + "  " + y;
}

bool solved(const std::vector<std::string>& lines, const std::string& number) {
    for (const auto& l : lines)
        if (l.find("SPAN  2 OUTPUT DATA") != std::string::npos &&
            l.find("PROB. NO. " + number) != std::string::npos)
            return true;
    return false;
}

TEST(MissingCard, CardInTheContinuationCardsPlace) {
    // Columns 1-12 of the continuation card are text and whole numbers read
    // and ignored: a card that reads as one is point 2 whatever column 1
    // holds. Only a card that cannot be read as one and has '*' in column 1
    // is the next problem's title card: the continuation card was left out.
    enum Outcome { kPoint2, kLeftOut, kRunEnds };
    struct Case {
        const char* what;
        std::string card;  // the card after the T card
        Outcome outcome;
    } cases[] = {
        {"column 1 blank", continuation(""), kPoint2},
        {"the T card's columns 1-11", continuation("T 1PTPTCOOR"), kPoint2},
        {"a label", continuation("X  POINT 2"), kPoint2},
        {"'*' and readable numbers", continuation("*   P002"), kPoint2},
        {"a '9' card", "9", kPoint2},
        {"the next title card", "*   P002 TITLE TEXT OVER THE NUMBER COLUMNS", kLeftOut},
        {"the next title card, letters in columns 2-3", "*XY P002", kLeftOut},
        {"'*' and a letter in Y", continuation("*   P002", "     -550.", "  1O100."), kLeftOut},
        {"a label and a letter in X", continuation("X  POINT 2", "     -55O."), kRunEnds},
        {"an 'E' title card", "E   P002 TITLE TEXT OVER THE NUMBER COLUMNS", kRunEnds},
        {"the next T card", "T 2PARLNORMB 1X", kRunEnds},
    };
    std::vector<std::string> p001 = problem("P001");
    p001[kTLine] = "T 1PTPTCOOR      -550.     9900.   1BY X, Y";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto deck = [&](const std::string& card) {
            std::vector<std::string> cards = p001;
            cards.push_back(card);
            std::vector<std::string> p002 = problem("P002");
            // A title card in the continuation card's place is P002's own.
            if (c.outcome == kLeftOut) p002.erase(p002.begin());
            cards.insert(cards.end(), p002.begin(), p002.end());
            cards.push_back("9");
            return joinCards(cards);
        };
        const std::string report = runDeckText(deck(c.card));
        const auto lines = splitLines(report);
        ASSERT_FALSE(lines.empty());
        if (c.outcome == kPoint2) {
            // The report of the same point with columns 1-12 blank, byte
            // for byte: P001 solved, then P002.
            std::string blanked = c.card;
            blanked.replace(0, std::min<std::size_t>(12, blanked.size()), 12, ' ');
            EXPECT_EQ(report, runDeckText(deck(blanked)));
            EXPECT_EQ(countOf(lines, " ERROR"), 0);
            EXPECT_TRUE(solved(lines, "P001"));
            EXPECT_TRUE(solved(lines, "P002"));
        } else if (c.outcome == kLeftOut) {
            // P001's report up to its T card (a deck that ends there), the
            // error line, then P002 solved.
            auto expected = splitLines(runDeckText(joinCards(p001)));
            ASSERT_FALSE(expected.empty());
            EXPECT_EQ(expected.back().substr(0, 15), " *** RUN ENDED:");
            expected.back() = " ERROR 11 PROB. NO. P001";
            ASSERT_GE(lines.size(), expected.size());
            EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + expected.size()),
                      expected);
            EXPECT_EQ(countOf(lines, " ERROR"), 1);
            EXPECT_TRUE(solved(lines, "P002"));
        } else {
            EXPECT_EQ(countOf(lines, " ERROR"), 0);
            EXPECT_EQ(countOf(lines, "P002"), 0);
            EXPECT_EQ(lines.back(), " *** RUN ENDED: input conversion error at card " +
                                        std::to_string(kCardCount + 1) + " of TEST.INP");
        }
    }
}

TEST(MissingCard, LetterInANumberOfACardOfTheRightKindStillEndsTheRun) {
    struct Case {
        At at;
        const char* card;
        int cardNumber;
    } cases[] = {
        {kLocation, "1        0.     2000.     1000. 9X", kLocation + 1},
        {kEnd, "7 XEND", kEnd + 1},
        {kSpan, "8SPAN  2 X1 LAST", kSpan + 1},
        {kBack, "B  1SKEW      4X0.", kBack + 1},
        {kTLine, "T 1CONSPROPB        .X", kTLine + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        std::vector<std::string> cards = problem("P001");
        cards[c.at] = c.card;
        for (const auto& card : problem("P002")) cards.push_back(card);
        const auto lines = splitLines(runDeckText(joinCards(cards)));
        EXPECT_EQ(countOf(lines, " ERROR"), 0);
        EXPECT_EQ(countOf(lines, "P002"), 0);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), " *** RUN ENDED: input conversion error at card " +
                                    std::to_string(c.cardNumber) + " of TEST.INP");
    }
}

}  // namespace
}  // namespace dg
