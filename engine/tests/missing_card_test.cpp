// A card left out of a problem: the card that stands in its place is
// refused by its kind before any number on it is read, so the problem
// fails with the missing card's error and the run goes on. A '*' card in
// its place is the next problem's title card, a '9' card ends the run.
#include <gtest/gtest.h>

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
    for (std::vector<std::string> cards :
         {firstCards(kLocation), firstCards(kSpan), withoutContinuationCard()}) {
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
