// A card value that unit conversion makes infinite, into feet on the way
// in or into the report's units on the way out: its echo shows asterisks
// and the problem ends with error 16, on every card kind; no infinity
// reaches the geometry and no report prints asterisks with a clean end.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "report_rows.h"
#include "road_fixture.h"

namespace dg {
namespace {

using testreport::cols;
using testreport::runDeckText;
using testreport::splitLines;
using testroad::joinCards;

enum At {
    kTitle, kLocation, kCurve, kProfile, kGrade, kCrown, kStar, kFini, kLine1, kLine2, kEnd,
    kSpan, kBack, kAhead, kTLine1, kTLine2, kTLine3, kCoorSpan, kPoint
};

// A deck in metres that solves: lanes with a superelevation table, a
// chord and a straight taper, one span with three T cards and a point.
std::vector<std::string> metricDeck(const std::string& units) {
    return {
        units + "  0001 METRIC DECK",
        "1     3000.     4000.     3500. 90 0   0        0.",
        "2",
        "3     3000.     3500.        0.",
        "4    150.      1.5   120.      -.5     0.       0.",
        "5        -6.     -3.      0.      0.      0.     0.     3.     0.     6.     6.",
        "6STAR      3000.   .02   .02   .02  -.02  -.02  -.02",
        "6FINI      4000.   .02   .02   .02  -.02  -.02  -.02",
        "7 1CRD         -6.",
        "7 2STP          0.     3500.       .02",
        "7 3END",
        "8SPAN  1  3      ONE SPAN",
        "B  1SKEW     3480.",
        "A  2PARL     3480.               40.",
        "T 1PARLNORMB        5.",
        "T 2PTPTDISTB       5.  1      5.B 2",
        "T 3SKEWSTAT      3500.",
        "8COOR  2  1 LAST POINTS",
        "c  1ON          0.    10000.",
    };
}

std::string deckText(const std::vector<std::string>& cards) { return joinCards(cards) + "9\r\n"; }

TEST(UnitOverflow, TheDeckSolvesInEveryUnitPair) {
    for (const char* units : {"MM", "ME", "EM"}) {
        const std::string report = runDeckText(deckText(metricDeck(units)));
        EXPECT_EQ(report.find(" ERROR"), std::string::npos) << units;
        EXPECT_EQ(report.find("RUN ENDED"), std::string::npos) << units;
    }
}

TEST(UnitOverflow, EveryCardKindEndsItsProblemWithError16) {
    const std::string stars10(10, '*'), stars12(12, '*'), stars13(13, '*'), stars14(14, '*');
    // A grade of 1E300 percent: elevations finite in feet, beyond single
    // precision in metres.
    const std::string steepGrade = "4    150.    1E300   120.      -.5";
    struct Case {
        const char* what;
        const char* units;  // columns 1-2 of the title card
        std::vector<std::pair<At, std::string>> cards;  // in place of the deck's
        int from;           // report column of the echo's asterisks; 0: no echo
        std::string shown;
    } cases[] = {
        {"location BACK STA.", "MM", {{kLocation, "1    1.E308     4000.     3500. 90"}}, 1, stars12},
        {"curve radius, metric report", "MM", {{kCurve, "2  1.E308"}}, 1, stars14},
        {"curve radius, English report", "ME", {{kCurve, "2  1.E308"}}, 1, "***-**-*****"},
        {"curve radius too short for a degree of curve", "MM", {{kCurve, "2  1E-320"}}, 1, stars14},
        {"profile PVI Z STA.", "MM", {{kProfile, "3    1.E308     3500.        0."}}, 1, stars12},
        {"grade EL. PVI Z", "MM", {{kGrade, "4  1.E308      1.5   120.      -.5"}}, 1, stars10},
        {"crown by lanes INS.PIV.", "MM",
         {{kCrown, "5        -6.     -3.  1.E308      0.      3."}}, 26, stars10},
        {"level crown S.R.INS.", "MM", {{kCrown, "5LVL  1.E308"}}, 6, stars10},
        // Finite in inches, too many millimetres for the metric echo.
        {"parabolic crown S.R. 3 into millimetres", "EM",
         {{kCrown, "5PAR             12.      0.      6.  1.E307"}}, 46, stars10},
        {"FINI station", "MM",
         {{kFini, "6FINI     1.E308   .02   .02   .02  -.02  -.02  -.02"}}, 8, stars13},
        // A ratio that overflows as inches per foot in an English echo.
        {"superelevation rate into inches per foot", "ME",
         {{kStar, "6STAR      3000.1.E308   .02   .02  -.02  -.02  -.02"}}, 21, std::string(9, '*')},
        {"CRD offset", "MM", {{kLine1, "7 1CRD      1.E308"}}, 16, stars13},
        {"STP taper ratio times 100", "MM", {{kLine2, "7 2STP          0.     3500.    1.E307"}}, 42,
         stars13},
        {"COS radius", "MM", {{kLine2, "7 2COS          0.     3500.    1.E308"}}, 42, stars13},
        {"COR Y2", "MM", {{kLine2, "7 2COR          0.        0.        1.    1.E308"}}, 55, stars13},
        {"bent station", "MM", {{kBack, "B  1SKEW    1.E308"}}, 17, stars13},
        {"bent normal distance", "MM", {{kAhead, "A  2PARL     3480.           1.E308"}}, 43, stars13},
        {"T card normal distance", "MM", {{kTLine1, "T 1PARLNORMB    1.E308"}}, 18, stars12},
        {"T card second distance", "MM", {{kTLine2, "T 2PTPTDISTB       5.  1  1.E308B 2"}}, 34,
         stars12},
        {"T card SKEW station", "MM", {{kTLine3, "T 3SKEWSTAT     1.E308"}}, 18, stars12},
        // The span output and the coordinate output end before such an
        // elevation is printed.
        {"elevation of a span row", "MM", {{kGrade, steepGrade}}, 0, ""},
        {"elevation of a coordinate point", "MM",
         {{kGrade, steepGrade}, {kSpan, "8COOR  1  1 LAST"}, {kBack, "c  1ON          0.    10000."}},
         0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> cards = metricDeck(c.units);
        for (const auto& [at, card] : c.cards) cards[at] = card;
        const auto lines = splitLines(runDeckText(deckText(cards)));
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines.back(), " ERROR 16 PROB. NO. 0001");
        if (c.from > 0) {
            const std::string& echo = lines[lines.size() - 2];
            const int to = c.from + static_cast<int>(c.shown.size()) - 1;
            EXPECT_EQ(cols(echo, c.from, to), c.shown) << echo;
            continue;
        }
        // No row printed an elevation of asterisks before the error.
        for (const auto& l : lines)
            EXPECT_EQ(cols(l, 22, 32).find("*****"), std::string::npos) << l;
    }
}

}  // namespace
}  // namespace dg
