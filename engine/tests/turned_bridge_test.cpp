// One bridge laid out in eight plan directions: its stations, offsets,
// elevations, lengths along the lines and angles depend only on the road,
// not on where the road heads, so every report must equal the eastbound
// one except for the reference angle and the plan coordinates. The deck
// uses every bent type (SKEW, PARL, SAME, PREV), both railing-flag values
// on each bent, railings on a chord, on a straight taper, on an arc and on
// a curve taper, parallels and lines through a bent point.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "driver.h"
#include "report_rows.h"

namespace dg {
namespace {

std::string card(const std::string& text) {
    std::string c = text;
    c.resize(80, ' ');
    return c + "\r\n";
}

// A deck of these cards.
std::string deckOf(std::initializer_list<const char*> cards) {
    std::string s;
    for (const char* c : cards) s += card(c);
    return s;
}

// A location card from `format`, whose %3d takes the normal direction.
std::string locationCard(const char* format, int angle) {
    char location[64];
    std::snprintf(location, sizeof location, format, angle);
    return location;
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

// The report of a deck, run with a fixed date and time.
std::string runText(const std::string& deckText) {
    std::istringstream in(deckText);
    CardSource cards(in);
    std::ostringstream out;
    Report rep(out);
    Problem p;
    initConstants(p);
    const RunResult r = runDeck(p, cards, rep, RunClock{12, 16, 2026, 9, 0}, "turned.inp");
    EXPECT_EQ(r.end, RunEnd::Normal);
    return out.str();
}

// Its lines, with the location row (which holds the reference angle)
// left out and the plan coordinates of the span output rows (columns
// 77-100) blanked.
std::vector<std::string> reportOf(const std::string& deckText, const std::string& locationRow) {
    std::vector<std::string> lines;
    std::istringstream rpt(runText(deckText));
    bool sawHeading = false;
    for (std::string l; std::getline(rpt, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        if (l.find(locationRow) != std::string::npos) continue;
        const bool spanRow = l.size() > 103 && (l.rfind("  B ", 0) == 0 || l.rfind("  T ", 0) == 0) &&
                             l.size() > 13 && l[13] == '+';
        if (l.find("          X           Y") != std::string::npos) sawHeading = true;
        if (spanRow) l.replace(76, 24, 24, ' ');
        lines.push_back(l);
    }
    EXPECT_TRUE(sawHeading);
    return lines;
}

std::vector<std::string> report(int angle, bool curve) {
    return reportOf(deck(angle, curve), "4000.0000    5000.0000    4500.0000");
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

// A 5-degree curve from 9+00 to 11+00 between two tangents, its normal at
// 10+00 `angle` degrees, and limits from 0+00 to 20+00: long enough that
// a transverse line's far crossing with a circle (on the far side of the
// curve, measured on an outer tangent) gets a station within them. Arcs
// and a railing concentric with the curve, curve offset lines bending
// either way and a railing on one, crossed by radial and skewed bents and
// by T-lines parallel to a bent, skewed from the normal or laid at an
// angle to a chord; the second span runs past the P.T.
std::string farRootDeck(int angle, const char* arc1 = "7 1ARC          5.") {
    char location[64];
    std::snprintf(location, sizeof location, "1        0.     2000.     1000.%3d            500.", angle);
    std::string s;
    for (const std::string& c : {
             std::string("*E   302FAR ROOTS"),
             std::string(location),
             std::string("2              900. 5           1100."),
             std::string("3        0."),
             std::string("4    120.     1.25"),
             std::string("5LVL"),
             std::string(arc1) + "                               ARC 5",
             std::string("7 2ARC        -30.                               ARC -30"),
             std::string("7 3RLG 2        2.                               RAIL ON ARC"),
             std::string("7 4COS          4.     1000.      600.           COS RIGHT"),
             std::string("7 5COS          4.     1000.     -600.           COS LEFT"),
             std::string("7 6RLG 4      -1.5                               RAIL ON COS"),
             std::string("7 7CRD         10.                               CHORD"),
             std::string("7 8END"),
             std::string("8SPAN A1  4      FIRST"),
             std::string("B  1SKEW      950.                    BENT 1"),
             std::string("A  2SKEW     1060.                    BENT 2"),
             std::string("T 1PARLNORMB       20.              20 FT"),
             std::string("T 2PARLNORMA      -15.              15 FT BACK"),
             std::string("T 3SKEWSTAT      1000.   2500000    SKEWED 25"),
             std::string("T 4ANGLDISTB       30. 7 6000000    60 ON CHORD"),
             std::string("8SPAN A2  2 LAST SECOND"),
             std::string("B   SAME"),
             std::string("A  3PREV                         80.BENT 3"),
             std::string("T 1PARLNORMB       25.              25 FT"),
             std::string("T 2SKEWSTAT      1120.  -3000000    SKEWED -30 TAN"),
             std::string("9"),
         })
        s += card(c);
    return s;
}

const char* const kFarRootLocation = "0.0000    2000.0000    1000.0000";

TEST(TurnedBridge, FarCrossingsOfCirclesAreNeverTaken) {
    const std::vector<std::string> east = reportOf(farRootDeck(90), kFarRootLocation);
    for (const auto& l : east) EXPECT_EQ(l.find(" ERROR"), std::string::npos) << l;
    // Every line of this deck lies within 40 ft of the road; a far
    // crossing would lie some two radii off it.
    int rows = 0;
    for (const char* span : {"SPAN A1 OUTPUT DATA", "SPAN A2 OUTPUT DATA"}) {
        for (int n = 1; n <= 7; ++n) {
            for (const testreport::Row& r : testreport::lineTable(east, span, n)) {
                ++rows;
                EXPECT_LT(std::fabs(r.dtml), 40) << span << " line " << n << " " << r.label;
            }
        }
    }
    EXPECT_EQ(rows, 7 * (6 + 4));
    // The T-line 20 ft ahead of radial bent 1 meets the arc at offset 5
    // where the radial through it is turned by asin(20 / (R + 5)) from the
    // bent's (R = 5729.578 / 5 ft): station 950 + R asin(20 / (R + 5)),
    // and (R + 5) asin(20 / (R + 5)) along the arc from the bent.
    const double R = 100 / (5 * 0.0174532925199433), turn = std::asin(20 / (R + 5));
    const std::vector<testreport::Row> arc = testreport::lineTable(east, "SPAN A1 OUTPUT DATA", 1);
    ASSERT_EQ(arc.size(), 6u);
    EXPECT_EQ(arc[1].label, "T1");
    EXPECT_NEAR(arc[1].sta, 950 + R * turn, 0.00006);
    EXPECT_NEAR(arc[1].dtml, 5, 0.00006);
    EXPECT_NEAR(arc[1].dtbt, (R + 5) * turn, 0.00006);
    for (int angle : {270, 0, 180, 33, 213, 130, 310}) {
        SCOPED_TRACE(testing::Message() << "normal " << angle);
        const std::vector<std::string> turned = reportOf(farRootDeck(angle), kFarRootLocation);
        ASSERT_EQ(turned.size(), east.size());
        for (std::size_t k = 0; k < east.size(); ++k) EXPECT_EQ(turned[k], east[k]) << "line " << k + 1;
    }
}

// A 5-degree curve over the whole project and limits of 70 stations:
// bents parallel to a line skewed by -65 degrees cross the curve twice
// within them, some 1000 ft apart.
std::string skewedParallelDeck(int angle, const char* arc1 = "7 1ARC          5.                               ARC 5") {
    const std::string location = locationCard("1    -3000.     4000.     1000.%3d            500.", angle);
    return deckOf({
             "*E   303SKEWED PARALLEL BENTS",
             location.c_str(),
             "2                   5",
             "3        0.",
             "4    120.     1.25",
             "5LVL",
             arc1,
             "7 2CRD        -10.                               CHORD",
             "7 3END",
             "8SPAN A1  1      FIRST",
             "B  1SKEW     1000.-6500000          BENT 1",
             "A1 2PARL     1000.-6500000       40.BENT 2",
             "T 1PARLNORMA      -20.              20 FT",
             "8SPAN A2  1 LAST SECOND",
             "B  1PARL     1000.-6500000       50.BENT 3",
             "A  2PREV                         60.BENT 4",
             "T 1PARLNORMB       20.              20 FT",
             "9",
         });
}

TEST(TurnedBridge, SkewedParallelBentsCrossTheCurveNextToTheirReference) {
    const std::vector<std::string> east = reportOf(skewedParallelDeck(90), "-3000.0000    4000.0000");
    for (const auto& l : east) EXPECT_EQ(l.find(" ERROR"), std::string::npos) << l;
    // Heading east at 10+00, the curve about the origin: the line skewed
    // by -65 degrees runs at 25 degrees; its parallels at 40, 50 and
    // 50 + 60 ft ahead meet the curve nearest the points 40, 50, 110 ft
    // from the bent point along their normal (textbook line and circle).
    const double R = 100 / (5 * 0.0174532925199433), u = 25 * 0.0174532925199433;
    auto stationAhead = [&](double v) {
        const double px = v * std::sin(u), py = R - v * std::cos(u);  // (0, R) + v dir(u - 90)
        const double b = px * std::cos(u) + py * std::sin(u);
        const double t = -b + std::sqrt(b * b - (px * px + py * py) + R * R);  // the root near t = 0
        const double qx = px + t * std::cos(u), qy = py + t * std::sin(u);
        return 1000 + R * (std::atan2(1.0, 0.0) - std::atan2(qy, qx));
    };
    std::vector<double> stations;
    for (const auto& l : east)
        if ((l.rfind("  B   1 ", 0) == 0 || l.rfind("  A   2 ", 0) == 0) && testreport::cols(l, 14, 14) == "+")
            stations.push_back(testreport::station(testreport::cols(l, 8, 21)));
    ASSERT_EQ(stations.size(), 4u);
    EXPECT_NEAR(stations[0], 1000, 0.00006);
    EXPECT_NEAR(stations[1], stationAhead(40), 0.00006);
    EXPECT_NEAR(stations[2], stationAhead(50), 0.00006);
    EXPECT_NEAR(stations[3], stationAhead(110), 0.00006);
    for (int angle : {270, 0, 180, 33, 213, 130, 310}) {
        SCOPED_TRACE(testing::Message() << "normal " << angle);
        const std::vector<std::string> turned = reportOf(skewedParallelDeck(angle), "-3000.0000    4000.0000");
        ASSERT_EQ(turned.size(), east.size());
        for (std::size_t k = 0; k < east.size(); ++k) EXPECT_EQ(turned[k], east[k]) << "line " << k + 1;
    }
}

// A curve taper whose offset grows 20 ft per 100 ft of a 5-degree curve
// from 0 at 5+00, crossed at a flat angle by bents skewed 80 degrees at
// 4+80 and 5+20: the iteration on the radius overshoots on every pass, and
// the crossing is found by bisection along the bent.
std::string steepTaperDeck(int angle) {
    const std::string location = locationCard("1        0.     2000.     1000.%3d", angle);
    return deckOf({
             "*E   304STEEP TAPER",
             location.c_str(),
             "2                   5",
             "3        0.",
             "4    120.     1.25",
             "5LVL",
             "7 1CTP          0.      500.       20.           TAPER",
             "7 2CRD          0.                               CHORD",
             "7 3END",
             "8SPAN A1  0 LAST",
             "B  1SKEW      480. 8000000",
             "A  2SKEW      520. 8000000",
             "9",
         });
}

TEST(TurnedBridge, SteepTaperCrossedAtAFlatAngle) {
    const char* const loc = "0.0000    2000.0000    1000.0000";
    const std::vector<std::string> east = reportOf(steepTaperDeck(90), loc);
    for (const auto& l : east) EXPECT_EQ(l.find(" ERROR"), std::string::npos) << l;
    // Heading east at 10+00 about the origin, radius R: the taper's
    // radius at station s is R + 0.2 (s - 500), and a bent at station b
    // runs through R dir(phi(b)) at phi(b) + 80 degrees, phi(s) = 90
    // degrees - (s - 1000) / R. The printed point lies on both, and its
    // polar angle gives its printed station.
    const double R = 100 / (5 * 0.0174532925199433), deg = 0.0174532925199433;
    auto phi = [&](double s) { return 90 * deg - (s - 1000) / R; };
    const std::vector<testreport::Row> taper =
        testreport::lineTable(testreport::splitLines(runText(steepTaperDeck(90))), "SPAN A1 OUTPUT DATA", 1);
    ASSERT_EQ(taper.size(), 2u);
    for (int k = 0; k < 2; ++k) {
        const testreport::Row& r = taper[static_cast<std::size_t>(k)];
        const double bent = k == 0 ? 480 : 520;
        SCOPED_TRACE(bent);
        EXPECT_NEAR(std::hypot(r.x, r.y), R + 0.2 * (r.sta - 500), 0.0002);
        EXPECT_NEAR(r.dtml, 0.2 * (r.sta - 500), 0.0002);
        const double ax = R * std::cos(phi(bent)), ay = R * std::sin(phi(bent));
        const double ux = std::cos(phi(bent) + 80 * deg), uy = std::sin(phi(bent) + 80 * deg);
        EXPECT_NEAR((r.x - ax) * uy - (r.y - ay) * ux, 0, 0.0002);
        EXPECT_NEAR(1000 + R * (90 * deg - std::atan2(r.y, r.x)), r.sta, 0.0002);
        // About 11 ft along the bent from the alignment, not 800 ft round
        // the curve where the bent meets the taper again.
        EXPECT_LT(std::hypot(r.x - ax, r.y - ay), 12);
    }
    for (int angle : {270, 0, 180, 33, 213, 130, 310}) {
        SCOPED_TRACE(testing::Message() << "normal " << angle);
        const std::vector<std::string> turned = reportOf(steepTaperDeck(angle), loc);
        ASSERT_EQ(turned.size(), east.size());
        for (std::size_t k = 0; k < east.size(); ++k) EXPECT_EQ(turned[k], east[k]) << "line " << k + 1;
    }
}

TEST(TurnedBridge, ArcAtOrBeyondTheCurveCentreEndsTheProblem) {
    // The 5-degree curve's radius is 100 / (5 x 0.0174532925199433) =
    // 1145.91559 ft. An arc at -1200 ft would lie beyond its centre, one
    // at -1145.9156 ft 0.00001 ft beyond it, and one at -1145.9155 ft
    // 0.00009 ft short of it is at the centre all the same: error 16, on
    // every heading, instead of bent ends somewhere round the centre. The
    // curve runs between tangents (the arc is built for each span) or
    // over the whole project (the arc is built from its card).
    for (const char* arc : {"7 1ARC      -1200.", "7 1ARC  -1145.9156", "7 1ARC  -1145.9155"}) {
        for (int angle : {90, 270, 0, 180, 33}) {
            SCOPED_TRACE(testing::Message() << arc << ", normal " << angle);
            for (const std::string& rpt :
                 {runText(farRootDeck(angle, arc)), runText(skewedParallelDeck(angle, arc))}) {
                EXPECT_NE(rpt.find(" ERROR 16 PROB. NO.  30"), std::string::npos);
                EXPECT_EQ(rpt.find("LONG. LINE"), std::string::npos);
            }
        }
    }
}

}  // namespace
}  // namespace dg
