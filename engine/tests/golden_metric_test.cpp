// A whole metric problem from its cards to its report
// (data/golden-metric.inp): a single tangent, a parabolic crown, straight
// longitudinal lines of every straight kind and every straight T-line
// kind. The report must equal data/golden-metric.RPT byte for byte; that
// file's numbers were checked by the independent route below: every row
// is recomputed here from plane geometry (lines through points, their
// crossings), the station and offset read off the tangent, the grade and
// the parabola through the crown's apex, then converted to metres.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "plane.h"
#include "report_rows.h"

namespace dg {
namespace {

using namespace testplane;
using namespace testreport;

constexpr double kDeg = 0.0174532925199433;
constexpr double M = 1 / 0.3048;  // feet per metre

P2 unit(P2 a) { return (1 / len(a)) * a; }

// A straight line: a point and a direction.
struct Line {
    P2 p, u;
};
P2 cross(const Line& a, const Line& b) {
    const double den = a.u.x * b.u.y - a.u.y * b.u.x;
    const double t = ((b.p.x - a.p.x) * b.u.y - (b.p.y - a.p.y) * b.u.x) / den;
    return a.p + t * a.u;
}

// The tangent: normal along +x at REF. DIST. 100 m, station 3000 m at
// y = 0, stations growing toward -y; offsets along +x.
const double XR = 100 * M, REF = 3000 * M;
P2 at(double staM, double offM) { return {XR + offM * M, REF - staM * M}; }
double stationOf(P2 p) { return REF - p.y; }
double offsetOf(P2 p) { return p.x - XR; }
const P2 travel{0, -1};

// -1.5 % from 100 m at 2700 m; the parabolic crown drops 60 mm at 4 m
// from its apex at offset 1 m, out to 8 m, and is level beyond.
struct Elev {
    double z;
    bool star;
};
Elev elevation(double s, double d) {
    const double grade = 100 * M - 0.015 * (s - 2700 * M);
    const double x = std::fabs(d - 1 * M);
    const double drop = [](double xm) { return 0.060 * M * (xm / 4) * (xm / 4); }(std::fmin(x, 8 * M) / M);
    return {grade - drop, x >= 8 * M};
}

// The longitudinal lines, 1 to 7 (6 is left out of the report).
const P2 p1 = at(2950, -3);
const Line L1{p1, dir(-kPIO2 + std::atan(0.02))};
const P2 n1 = dir(std::atan(0.02));  // L1's normal on the side of growing x
const Line deck[8] = {
    {},
    L1,
    {at(0, 4), travel},
    {at(0, 6), travel},
    {at(0, -6), travel},
    {at(0, -5), travel},
    {at(0, -7), travel},
    {p1 - (0.5 * M) * n1, L1.u},
};

// Span 1's bents: PARL 5 m ahead of the square line at 2900 m; PSTA
// through 2960 m at -15 degrees.
const Line B1{at(2905, 0), dir(0)};
const Line A1{at(2960, 0), dir(-15 * kDeg)};

P2 backEnd(int i, const Line& b) {
    // The back bent does not cross railings: the railing's back end lies
    // 0.5 m from line 1's, along line 1's normal.
    return i == 7 ? cross(deck[1], b) - (0.5 * M) * n1 : cross(deck[i], b);
}
double lengthOf(int i, const Line& b, const Line& a) { return len(cross(deck[i], a) - backEnd(i, b)); }
P2 alongFromBack(int i, double L, const Line& b) { return backEnd(i, b) + L * deck[i].u; }

std::vector<Line> span1TLines() {
    std::vector<Line> t(8);
    t[1] = {P2{300, 200}, unit(P2{60, 10})};  // PTPT / COOR, feet as written
    t[2] = {alongFromBack(2, lengthOf(2, B1, A1) - 10 * M, B1), A1.u};
    t[3] = {alongFromBack(4, 0.25 * lengthOf(4, B1, A1), B1), dir(-kPIO2 + 80 * kDeg)};
    const P2 q1 = alongFromBack(1, 5 * M, B1), q2 = alongFromBack(3, lengthOf(3, B1, A1) - 5 * M, B1);
    t[4] = {q1, unit(q2 - q1)};
    const P2 r1 = alongFromBack(5, 0.5 * lengthOf(5, B1, A1), B1);
    const P2 r2 = alongFromBack(7, 0.6 * lengthOf(7, B1, A1), B1);
    t[5] = {r1, unit(r2 - r1)};
    t[6] = {alongFromBack(2, lengthOf(2, B1, A1) - 3 * M, B1), dir(-kPIO2 + 95 * kDeg)};
    t[7] = {at(2930, 0), dir(30 * kDeg)};
    return t;
}

void checkRow(const Row& r, P2 p, double dtbt, double dtpp, const std::string& id) {
    const double s = stationOf(p), d = offsetOf(p);
    const Elev z = elevation(s, d);
    // Stations and elevations pass through single precision in metres.
    EXPECT_NEAR(r.sta, s / M, 0.0003) << "station " << id;
    EXPECT_NEAR(r.elev, z.z / M, 0.0001) << "elevation " << id;
    EXPECT_EQ(r.star, z.star) << id;
    EXPECT_NEAR(r.dtml, d / M, 0.00006) << "DT TO ML " << id;
    EXPECT_NEAR(r.dtbt, dtbt / M, 0.00006) << "DT TO BT " << id;
    EXPECT_NEAR(r.dtpp, dtpp / M, 0.00006) << "DT TO PP " << id;
    EXPECT_NEAR(r.x, p.x / M, 0.00006) << "X " << id;
    EXPECT_NEAR(r.y, p.y / M, 0.00006) << "Y " << id;
}

class GoldenMetric : public GoldenDeckTest {
    void SetUp() override { load("golden-metric"); }
};

TEST_F(GoldenMetric, ReportEqualsTheCheckedGoldenFile) { EXPECT_EQ(run.report, run.golden); }

TEST_F(GoldenMetric, SpanOneAgreesWithPlaneGeometry) {
    const std::vector<Line> t = span1TLines();
    const int shown[6] = {1, 2, 3, 4, 5, 7};
    // T-lines that cross railings themselves (railing flag 1): T 1 only.
    std::map<std::pair<int, int>, P2> points;  // (line, row) -> point
    for (int i : shown) {
        const std::vector<Row> rows = lineTable(lines, "SPAN  1 OUTPUT DATA", i);
        const bool skipsT1 = i == 3;
        ASSERT_EQ(rows.size(), skipsT1 ? 8u : 9u) << "line " << i;
        std::size_t k = 0;
        auto next = [&](int j, P2 p, double dtbt) {
            ASSERT_LT(k, rows.size());
            points[{i, j}] = p;
            // DT TO PP: 0 for the first line, after a line that skips the
            // transverse line, and after line 6, which is left out.
            double pp = 0;
            const int prev = i - 1;
            if (i > 1 && prev != 6 && !(prev == 3 && j == 1)) pp = len(p - points[{prev, j}]);
            checkRow(rows[k], p, dtbt, pp, std::to_string(i) + "/" + std::to_string(j));
            ++k;
        };
        const P2 back = backEnd(i, B1);
        next(21, back, 0);
        for (int j = 1; j <= 7; ++j) {
            if (skipsT1 && j == 1) continue;
            P2 p = cross(deck[i], t[static_cast<std::size_t>(j)]);
            if (i == 7 && j != 1) p = cross(deck[1], t[static_cast<std::size_t>(j)]) - (0.5 * M) * n1;
            next(j, p, len(p - back));
        }
        next(22, cross(deck[i], A1), lengthOf(i, B1, A1));
    }
}

TEST_F(GoldenMetric, SpanTwoSamePrevAndConstantDistance) {
    // SAME takes span 1's ahead bent; PREV is its parallel through 2990 m.
    const Line B2 = A1;
    const Line A2{at(2990, 0), A1.u};
    // PARL / NORM 4 m behind the ahead bent: toward smaller stations.
    const P2 behind = dir(-15 * kDeg + kPIO2);  // +y side, where stations are smaller
    const Line T2{A2.p + (4 * M) * behind, A2.u};
    for (int i : {1, 2, 3, 4, 5, 7}) {
        const std::vector<Row> rows = lineTable(lines, "SPAN  2 OUTPUT DATA", i);
        const bool noAheadRow = i == 7;  // skipped at the PREV bent
        ASSERT_EQ(rows.size(), noAheadRow ? 3u : 4u) << "line " << i;
        // The SAME bent crosses the railing (span 1's ahead bent's flag).
        const P2 back = cross(deck[i], B2);
        const P2 cons = back + (5 * M) * deck[i].u;
        P2 t2 = cross(deck[i], T2);
        if (i == 7) t2 = cross(deck[1], T2) - (0.5 * M) * n1;
        EXPECT_NEAR(rows[0].sta, stationOf(back) / M, 0.0003) << i;
        EXPECT_NEAR(rows[1].sta, stationOf(cons) / M, 0.0003) << i;
        EXPECT_NEAR(rows[1].dtbt, 5, 0.00006) << i;
        EXPECT_NEAR(rows[2].sta, stationOf(t2) / M, 0.0003) << i;
        EXPECT_NEAR(rows[2].dtbt, len(t2 - back) / M, 0.00006) << i;
        if (!noAheadRow) {
            const P2 ahead = cross(deck[i], A2);
            EXPECT_NEAR(rows[3].sta, stationOf(ahead) / M, 0.0003) << i;
            EXPECT_NEAR(rows[3].dtbt, len(ahead - back) / M, 0.00006) << i;
        }
    }
}

TEST_F(GoldenMetric, CoordinatePointPrintsItsCoordinatesAsWritten) {
    std::size_t i = 0;
    while (i < lines.size() && lines[i].find("COORDINATE OUTPUT DATA") == std::string::npos) ++i;
    ASSERT_LT(i + 3, lines.size());
    const std::string& l = lines[i + 3];
    const P2 p{330, 250};
    const Elev z = elevation(stationOf(p), offsetOf(p));
    EXPECT_NEAR(station(cols(l, 7, 21)), stationOf(p) / M, 0.0003);
    EXPECT_NEAR(number(cols(l, 22, 32)), z.z / M, 0.0001);
    EXPECT_NEAR(number(cols(l, 34, 43)), offsetOf(p) / M, 0.00006);
    EXPECT_EQ(cols(l, 44, 67), "    330.0000    250.0000");
}

}  // namespace
}  // namespace dg
