// Points laid exactly on BACK STA., AHEAD STA., the first profile
// station, the first and last superelevation stations, or the P.C. and
// P.T. of a curve get their stations from plan geometry, with the
// round-off of their coordinates. On every heading of the road and at
// every offset they are accepted, and their rows print the limit itself.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "report_rows.h"
#include "road_fixture.h"

namespace dg {
namespace {

using testreport::cols;
using testreport::splitLines;
using testreport::station;

const int kHeadings[] = {90, 270, 0, 180, 33, 213, 130, 310};

std::string fmt(const char* f, double a, double b = 0, double c = 0, double d = 0, double e = 0) {
    char s[96];
    std::snprintf(s, sizeof s, f, a, b, c, d, e);
    return s;
}

// Limits 0+00 to 20+00, the normal at 10+00 `angle` degrees and 500 ft
// from the origin; a crown of three inside lanes from -30 to 30 whose
// superelevation table runs from se0 to se1.
std::vector<std::string> problemCards(int angle, const char* curve, const char* profile, double se0, double se1) {
    char location[64];
    std::snprintf(location, sizeof location, "1        0.     2000.     1000.%3d            500.", angle);
    return {
        "*E   501ON THE LIMITS",
        location,
        curve,
        profile,
        "4    120.     1.25",
        fmt("5   %8.3f%8.3f%8.3f%8.3f%8.3f", -30, -15, 0, 15, 30),
        fmt("6STAR %10.4f%6.3f%6.3f%6.3f", se0, .24, .24, .24),
        fmt("6FINI %10.4f%6.3f%6.3f%6.3f", se1, .48, .48, .48),
    };
}

// Two spans whose bents stand on the road's limits, with a chord and an
// arc at `offset`.
struct Road {
    const char* name;
    const char* curve;    // horizontal curve card
    const char* profile;  // profile station card
    double se0, se1;      // first and last superelevation stations
    double bents[2][2];   // back and ahead bent stations of spans 1 and 2
};

const Road kRoads[] = {
    {"tangent, bents on BACK STA. and AHEAD STA.", "2", "3        0.", 0, 2000, {{0, 100}, {1900, 2000}}},
    {"tangent, bents on the first profile and the superelevation stations", "2", "3      100.", 100, 1900,
     {{100, 200}, {1800, 1900}}},
    {"curve over the project, radial bents on its limits", "2                   5", "3        0.", 0, 2000,
     {{0, 100}, {1900, 2000}}},
    {"radial bents on the P.C. and P.T. of a curve", "2              900. 5           1100.", "3        0.", 0, 2000,
     {{850, 900}, {1100, 1150}}},
};

std::string spanDeck(const Road& r, int angle, double offset) {
    std::vector<std::string> cards = problemCards(angle, r.curve, r.profile, r.se0, r.se1);
    for (const std::string& c : {fmt("7 1CRD  %10.4f", offset), fmt("7 2ARC  %10.4f", offset), std::string("7 3END"),
                                 std::string("8SPAN A1  0"), fmt("B  1SKEW%10.4f", r.bents[0][0]),
                                 fmt("A  2SKEW%10.4f", r.bents[0][1]), std::string("8SPAN A2  0 LAST"),
                                 fmt("B  1SKEW%10.4f", r.bents[1][0]), fmt("A  2SKEW%10.4f", r.bents[1][1]),
                                 std::string("9")})
        cards.push_back(c);
    return testroad::joinCards(cards);
}

TEST(PointsOnLimits, BentsOnTheLimitsOnEveryHeadingAndOffset) {
    for (const Road& road : kRoads) {
        for (int angle : kHeadings) {
            for (double offset : {0.0, 10.0, 24.0, -24.0, 7.3}) {
                SCOPED_TRACE(testing::Message() << road.name << ", normal " << angle << ", offset " << offset);
                const std::vector<std::string> lines = splitLines(testreport::runDeckText(spanDeck(road, angle, offset)));
                bool failed = false;
                for (const std::string& l : lines) {
                    if (l.find(" ERROR") == std::string::npos) continue;
                    ADD_FAILURE() << l;
                    failed = true;
                }
                if (failed) continue;
                for (int span = 0; span < 2; ++span) {
                    const std::string title = span == 0 ? "SPAN A1 OUTPUT DATA" : "SPAN A2 OUTPUT DATA";
                    for (int line = 1; line <= 2; ++line) {
                        const std::vector<testreport::Row> rows = testreport::lineTable(lines, title, line);
                        ASSERT_EQ(rows.size(), 2u) << title << " line " << line;
                        EXPECT_EQ(rows[0].sta, road.bents[span][0]) << title << " line " << line;
                        EXPECT_EQ(rows[1].sta, road.bents[span][1]) << title << " line " << line;
                    }
                }
            }
        }
    }
}

// Coordinate points on the alignment or beside it at the given stations:
// only on the four headings along the axes are the points' coordinates
// exact on the card.
TEST(PointsOnLimits, CoordinatePointsOnTheLimits) {
    struct Case {
        const char* name;
        double se0, se1;
        double stations[2];
    } const cases[] = {
        {"BACK STA. and AHEAD STA.", 0, 2000, {0, 2000}},
        {"START and FINI superelevation stations", 500, 1500, {500, 1500}},
    };
    for (const Case& c : cases) {
        for (int angle : {90, 270, 0, 180}) {
            const double n = angle * kPI / 180;
            const long nx = std::lround(std::cos(n)), ny = std::lround(std::sin(n));  // normal
            std::vector<std::string> cards = problemCards(angle, "2", "3        0.", c.se0, c.se1);
            cards.push_back("7 1CRD          0.");
            cards.push_back("7 2END");
            cards.push_back("8COOR  1  4 LAST");
            int k = 0;
            for (double s : c.stations) {
                for (double o : {0.0, -7.5}) {
                    // 500 ft along the normal to the reference point, then
                    // along travel (the normal turned right) and the offset.
                    const double x = (500 + o) * nx + (s - 1000) * ny;
                    const double y = (500 + o) * ny - (s - 1000) * nx;
                    cards.push_back(fmt("c %2.0fP   %10.4f%10.4f", ++k, x, y));
                }
            }
            cards.push_back("9");
            SCOPED_TRACE(testing::Message() << c.name << ", normal " << angle);
            const std::vector<std::string> lines = splitLines(testreport::runDeckText(testroad::joinCards(cards)));
            std::vector<double> printed;
            for (const std::string& l : lines) {
                EXPECT_EQ(l.find(" ERROR"), std::string::npos) << l;
                if (cols(l, 1, 3) == "  P" && cols(l, 14, 14) == "+") printed.push_back(station(cols(l, 7, 21)));
            }
            const std::vector<double> expected = {c.stations[0], c.stations[0], c.stations[1], c.stations[1]};
            EXPECT_EQ(printed, expected);
        }
    }
}

}  // namespace
}  // namespace dg
