// One bridge laid out in eight plan directions: its stations, offsets,
// elevations, lengths along the lines and angles depend only on the road,
// not on where the road heads, so every report must equal the eastbound
// one except for the reference angle and the plan coordinates. The deck
// uses every bent type (SKEW, PARL, SAME, PREV), both railing-flag values
// on each bent, railings on a chord, on a straight taper, on an arc and on
// a curve taper, parallels and lines through a bent point.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "driver.h"

namespace dg {
namespace {

std::string card(const std::string& text) {
    std::string c = text;
    c.resize(80, ' ');
    return c + "\r\n";
}

// A tangent at distance 500 from the origin, or a curve of 5 degrees from
// 43+00 to 47+00 between two tangents, its normal at 45+00 `angle` degrees.
std::string deck(int angle, bool curve) {
    char location[64];
    std::snprintf(location, sizeof location, "1     4000.     5000.     4500.%3d            500.", angle);
    std::vector<std::string> cards = {
        "*E   301TURNED BRIDGE",
        location,
        curve ? "2             4300. 5           4700." : "2",
        "3     4000.",
        "4    120.     1.25",
        "5LVL",
        "7 1CRD        -16.                               LEFT EDGE",
        "7 2PAR 1        4.                               GIRDER 1",
        "7 3PIA 1       10.                               GIRDER 2",
        "7 4PIB 1       20.                               GIRDER 3",
        "7 5STP         14.     4500.       -2.           FLARED EDGE",
        "7 6RLG 5      1.25                               FLARED RAIL",
        "7 7RLG 1       1.5                               LEFT RAIL",
        "7 8ARC          8.                               ARC",
        "7 9RLG 8       -2.                               ARC RAIL",
    };
    if (curve) {
        cards.push_back("710CTP         20.     4400.        2.           TAPER");
        cards.push_back("711RLG10       1.5                               TAPER RAIL");
        cards.push_back("712END");
    } else {
        cards.push_back("710END");
    }
    for (const char* c : {
             "8SPAN A1  1      FIRST",
             "B  1SKEW     4450. 2000000          BENT 1",
             "A1 2PARL     4450. 2000000       60.BENT 2",
             "T 1CONSDISTB       10.              10 FT IN",
             "8SPAN A2  2 LAST SECOND",
             "B   SAME",
             "A  3PREV                         75.BENT 3",
             "T 1CONSDISTB       10.              10 FT IN",
             "T 2CONSPROPA      -.25              3/4 POINT",
             "9",
         })
        cards.push_back(c);
    std::string s;
    for (const auto& c : cards) s += card(c);
    return s;
}

// The report with the location row left out and the plan coordinates of
// the span output rows (columns 77-100) blanked.
std::vector<std::string> report(int angle, bool curve) {
    std::istringstream in(deck(angle, curve));
    CardSource cards(in);
    std::ostringstream out;
    Report rep(out);
    Problem p;
    initConstants(p);
    const RunResult r = runDeck(p, cards, rep, RunClock{12, 16, 2026, 9, 0}, "turned.inp");
    EXPECT_EQ(r.end, RunEnd::Normal);
    std::vector<std::string> lines;
    std::istringstream rpt(out.str());
    bool sawHeading = false;
    for (std::string l; std::getline(rpt, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        if (l.find("4000.0000    5000.0000    4500.0000") != std::string::npos) continue;
        const bool spanRow = l.size() > 103 && (l.rfind("  B ", 0) == 0 || l.rfind("  T ", 0) == 0) &&
                             l.size() > 13 && l[13] == '+';
        if (l.find("          X           Y") != std::string::npos) sawHeading = true;
        if (spanRow) l.replace(76, 24, 24, ' ');
        lines.push_back(l);
    }
    EXPECT_TRUE(sawHeading);
    return lines;
}

TEST(TurnedBridge, SameNumbersInEveryPlanDirection) {
    for (bool curve : {false, true}) {
        const std::vector<std::string> east = report(90, curve);
        int tables = 0;
        for (const auto& l : east) {
            EXPECT_EQ(l.find(" ERROR"), std::string::npos) << l;
            tables += l.find("LONG. LINE") != std::string::npos;
        }
        EXPECT_EQ(tables, curve ? 22 : 18);
        for (int angle : {270, 0, 180, 33, 213, 130, 310}) {
            SCOPED_TRACE(testing::Message() << (curve ? "curve" : "tangent") << ", normal " << angle);
            const std::vector<std::string> turned = report(angle, curve);
            ASSERT_EQ(turned.size(), east.size());
            for (std::size_t k = 0; k < east.size(); ++k) EXPECT_EQ(turned[k], east[k]) << "line " << k + 1;
        }
    }
}

}  // namespace
}  // namespace dg
