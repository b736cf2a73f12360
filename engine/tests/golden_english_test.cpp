// A whole English problem from its cards to its report
// (data/golden-english.inp). The report must equal data/golden-english.RPT
// byte for byte; that file's numbers were checked by the independent
// route below: every row of the span output and every coordinate point
// is recomputed here from textbook geometry (arc-definition degree of
// curve, circle and line intersections in the plan, the parabolic
// vertical curve, cross slopes times offsets) and compared with the
// printed value to the last printed digit.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "plane.h"
#include "report_rows.h"

namespace dg {
namespace {

using namespace testplane;
using namespace testreport;

constexpr double kDeg = 0.0174532925199433;
const double R = 100 / (2 * kDeg);  // 2 degrees of curve, arc definition

double polar(P2 a) { return std::atan2(a.y, a.x); }

// The alignment: the curve about the origin, station 10000 at polar angle
// 90 degrees, stations increasing clockwise.
double phiAt(double s) { return kPIO2 - (s - 10000) / R; }
double stationOf(P2 p) { return 10000 + R * (kPIO2 - polar(p)); }
double offsetOf(P2 p) { return len(p) - R; }

// +2 % to -1 % through a 400 ft vertical curve about P.V.I. 10000 (EL 520).
double profile(double s) {
    if (s <= 9800) return 500 + 0.02 * (s - 9000);
    if (s <= 10200) {
        const double x = s - 9800;
        return 516 + 0.02 * x + (-0.01 - 0.02) * x * x / (2 * 400);
    }
    return 520 - 0.01 * (s - 10000);
}

// Cross slopes: normal crown (inside rising 2 % toward the grade line,
// outside falling 2 %) up to 99+50, 6 % superelevation from 100+50.
double rate(double s, double normal) {
    if (s <= 9950) return normal;
    if (s >= 10050) return 0.06;
    return normal + (0.06 - normal) * (s - 9950) / 100;
}

struct Elev {
    double z;
    bool star;
};
Elev elevation(double s, double d) {
    const double e = d < 0 ? rate(s, 0.02) : rate(s, -0.02);
    if (std::fabs(d) > 24) return {profile(s) + e * (d < 0 ? -24 : 24), true};
    return {profile(s) + e * d, false};
}

// The crossing of the line through q along unit v with the circle of
// radius r about the origin: of the two, the one nearer the deck point.
P2 lineCircle(P2 q, P2 v, double r, P2 deck) {
    const double b = dot(q, v);
    const double root = std::sqrt(b * b - dot(q, q) + r * r);
    const P2 p1 = q + (-b + root) * v, p2 = q + (-b - root) * v;
    return len(p1 - deck) < len(p2 - deck) ? p1 : p2;
}

// The crossing of two lines, each through a point along a direction.
P2 lineLine(P2 p, P2 u, P2 q, P2 v) {
    const double den = u.x * v.y - u.y * v.x;
    const double t = ((q.x - p.x) * v.y - (q.y - p.y) * v.x) / den;
    return p + t * u;
}

struct Expected {
    std::string label;
    P2 point;
    double dtbt;
    bool cons;  // CONS rows have DT TO PP 0 and angle 0
};

// Bents and T-lines of span 1.
const double phiB = phiAt(9900), phiA = phiAt(10100), skewA = 10 * kDeg;
const P2 pA = R * dir(phiA), uA = dir(phiA + skewA);
const P2 travelB{std::sin(phiB), -std::cos(phiB)};  // toward greater stations at the back bent

// A line concentric with the curve at radius r.
std::vector<Expected> circleLine(double r) {
    const P2 back = r * dir(phiB);
    const P2 ahead = lineCircle(pA, uA, r, pA);
    const double L = r * (phiB - polar(ahead));
    const P2 t2 = lineCircle(20 * travelB, dir(phiB), r, R * dir(phiB));
    return {
        {"B1", back, 0, false},
        {"T1", r * dir(kPIO2), r * (phiB - kPIO2), false},
        {"T2", t2, r * (phiB - polar(t2)), false},
        {"T3", r * dir(phiB - 0.5 * L / r), 0.5 * L, true},
        {"T4", r * dir(phiB - (L - 10) / r), L - 10, true},
        {"B2", ahead, L, false},
    };
}

// The chord between the points at offset 15 on the two bents.
std::vector<Expected> chordLine() {
    const P2 back = (R + 15) * dir(phiB);
    const P2 ahead = lineCircle(pA, uA, R + 15, pA);
    const P2 u = (1 / len(ahead - back)) * (ahead - back);
    const double L = len(ahead - back);
    const P2 t1 = lineLine(P2{0, 0}, dir(kPIO2), back, u);
    const P2 t2 = lineLine(20 * travelB, dir(phiB), back, u);
    return {
        {"B1", back, 0, false},
        {"T1", t1, len(t1 - back), false},
        {"T2", t2, len(t2 - back), false},
        {"T3", back + 0.5 * L * u, 0.5 * L, true},
        {"T4", back + (L - 10) * u, L - 10, true},
        {"B2", ahead, L, false},
    };
}

void expectNear(double printed, double expected, const char* what, const std::string& row) {
    EXPECT_NEAR(printed, expected, 0.00006) << what << " of row " << row;
}

class GoldenEnglish : public GoldenDeckTest {
    void SetUp() override { load("golden-english"); }
};

TEST_F(GoldenEnglish, ReportEqualsTheCheckedGoldenFile) { EXPECT_EQ(run.report, run.golden); }

TEST_F(GoldenEnglish, EveryRowAgreesWithTextbookGeometry) {
    const std::vector<std::vector<Expected>> model = {
        circleLine(R - 20), chordLine(), circleLine(R - 22), circleLine(R)};
    for (int n = 1; n <= 4; ++n) {
        const std::vector<Row> rows = lineTable(lines, "SPAN  1 OUTPUT DATA", n);
        const std::vector<Expected>& want = model[static_cast<std::size_t>(n - 1)];
        ASSERT_EQ(rows.size(), want.size()) << "line " << n;
        for (std::size_t k = 0; k < rows.size(); ++k) {
            const Row& r = rows[k];
            const Expected& e = want[k];
            const std::string id = std::to_string(n) + " " + e.label;
            ASSERT_EQ(r.label, e.label);
            const double s = stationOf(e.point), d = offsetOf(e.point);
            const Elev z = elevation(s, d);
            expectNear(r.sta, s, "station", id);
            expectNear(r.dtml, d, "DT TO ML", id);
            expectNear(r.elev, z.z, "elevation", id);
            EXPECT_EQ(r.star, z.star) << id;
            expectNear(r.dtbt, e.dtbt, "DT TO BT", id);
            expectNear(r.x, e.point.x, "X", id);
            expectNear(r.y, e.point.y, "Y", id);
            // DT TO PP: to line n - 1's point on the same transverse line.
            double pp = 0;
            if (n > 1 && !e.cons) pp = len(e.point - model[static_cast<std::size_t>(n - 2)][k].point);
            expectNear(r.dtpp, pp, "DT TO PP", id);
            if (e.cons) {
                EXPECT_EQ(r.angleDeg, 0) << id;
            }
        }
    }
}

TEST_F(GoldenEnglish, CrossingAnglesOfTheCircles) {
    // Against a circle the angle is the transverse line's direction minus
    // the radius through the point: 0 on the radial line, asin(20 / r) on
    // the parallel 20 ft ahead of the radial back bent, and at the skewed
    // ahead bent its direction minus the polar angle of the end.
    for (int n : {1, 3, 4}) {
        const double r = n == 1 ? R - 20 : n == 3 ? R - 22 : R;
        const std::vector<Row> rows = lineTable(lines, "SPAN  1 OUTPUT DATA", n);
        ASSERT_EQ(rows.size(), 6u);
        EXPECT_NEAR(rows[1].angleDeg, 0, 0.03 / 3600);
        EXPECT_NEAR(rows[2].angleDeg, std::asin(20 / r) / kDeg, 0.06 / 3600);
        const P2 ahead = lineCircle(pA, uA, r, pA);
        EXPECT_NEAR(rows[5].angleDeg, (phiA + skewA - polar(ahead)) / kDeg, 0.06 / 3600);
    }
}

TEST_F(GoldenEnglish, CoordinatePoints) {
    std::size_t i = 0;
    while (i < lines.size() && lines[i].find("COORDINATE OUTPUT DATA") == std::string::npos) ++i;
    ASSERT_LT(i + 4, lines.size());
    const P2 pts[2] = {{0, 2869.789}, {-150, 2800}};
    for (int k = 0; k < 2; ++k) {
        const std::string& l = lines[i + 3 + static_cast<std::size_t>(k)];
        const double s = stationOf(pts[k]), d = offsetOf(pts[k]);
        const Elev z = elevation(s, d);
        expectNear(station(cols(l, 7, 21)), s, "station", l);
        expectNear(number(cols(l, 22, 32)), z.z, "elevation", l);
        EXPECT_EQ(cols(l, 33, 33) == "*", z.star);
        expectNear(number(cols(l, 34, 43)), d, "DT TO ML", l);
        expectNear(number(cols(l, 44, 55)), pts[k].x, "X", l);
        expectNear(number(cols(l, 56, 67)), pts[k].y, "Y", l);
    }
}

}  // namespace
}  // namespace dg
