// Spiral arc lengths, the point at a length along a spiral and the length
// along a line from its back end, against independent geometry: Simpson
// integration of the spiral's arc element, circular arc lengths R * angle,
// and the sum of the pieces per alignment element worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "bents.h"
#include "error_of.h"
#include "railing.h"
#include "span_geometry.h"

namespace dg {
namespace {

Problem freshProblem() {
    Problem p;
    initConstants(p);
    return p;
}

// Simpson's rule with n (even) panels.
double simpson(const std::function<double(double)>& f, double a, double b, int n = 2000) {
    const double h = (b - a) / n;
    double s = f(a) + f(b);
    for (int k = 1; k < n; ++k) s += f(a + k * h) * (k % 2 ? 4 : 2);
    return s * h / 3;
}

// Arc length of r = |a| theta from spiral angle u0 to u1: the arc element
// is sqrt(r^2 + (dr/dtheta)^2) = |a| sqrt(1 + u^2).
double spiralLengthByIntegral(double a, double u0, double u1) {
    return simpson([a](double u) { return std::fabs(a) * std::sqrt(1 + u * u); }, u0, u1);
}

TEST(SpiralArcValue, KnownValuesAndIntegral) {
    EXPECT_NEAR(spiralArcValue(100, 100), 114.7794, 5e-5);
    EXPECT_NEAR(spiralArcValue(-100, -100), -114.7794, 5e-5);
    EXPECT_NEAR(spiralArcValue(10, 1000), 50028.9916, 5e-5);
    EXPECT_NEAR(spiralArcValue(10, 1010), 51034.0414, 5e-5);
    EXPECT_NEAR(spiralArcValue(10, 1010) - spiralArcValue(10, 1000), 1005.0498, 5e-5);
    // From the spiral's origin: the value is the integral from u = 0.
    EXPECT_NEAR(spiralArcValue(37.5, 412.0), spiralLengthByIntegral(37.5, 0, 412.0 / 37.5), 1e-6);
}

// A spiral line about the centre of element 2 (the origin), base point at
// radius rho0 (signed like a) and polar angle phiB, which is its back end.
Problem spiralLine(double a, double rho0, double phiB) {
    Problem p = freshProblem();
    p.NLINES = 1;
    p.ILTYPE(1) = Word("CTP");
    p.LLS(1) = p.LLST(1) = 2;
    p.LLT(1) = p.LLTT(1) = 0;
    p.MLL(1) = a;
    p.RAD(1) = rho0;
    p.BLL(1) = spiralArcValue(a, rho0);
    p.RSQL(1) = p.PHIB(1) = phiB;
    p.XZC(2) = p.YZC(2) = 0;
    return p;
}

struct PointCase { double a, rho0, phiB, L; };

TEST(SpiralPoint, AtALengthAgainstTheIntegral) {
    // a > 0: radius grows ahead; a < 0: it shrinks. Lengths ahead and back,
    // and a start near the -90 degree bearing.
    const PointCase cases[] = {
        {50.0, 1012.0, 1.2, 0.0},
        {50.0, 1012.0, 1.2, 150.0},
        {50.0, 1012.0, 1.2, -80.0},
        {-40.0, -988.0, 0.3, 210.0},
        {-40.0, -988.0, -1.55, 120.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "a " << c.a << " L " << c.L);
        Problem p = spiralLine(c.a, c.rho0, c.phiB);
        const SpiralPoint pt = RLGLEN(p, 1, LengthAlong{c.L});

        // Independent: the polar turn t (>= 0 ahead) whose arc length is
        // L, found by bisection on the integral. Ahead the polar angle
        // decreases and the radius changes by a per radian of turn.
        const double u0 = c.rho0 / c.a;
        // Turn measured along the spiral: for a > 0 u grows ahead, for a < 0
        // the radius |a| u shrinks ahead, so u falls.
        const double dir = c.a > 0 ? 1 : -1;
        double lo = -1, hi = 1;
        auto arc = [&](double t) {
            const double u1 = u0 + dir * t;
            const double len = spiralLengthByIntegral(c.a, std::min(u0, u1), std::max(u0, u1));
            return t < 0 ? -len : len;
        };
        for (int it = 0; it < 200; ++it) {
            const double mid = 0.5 * (lo + hi);
            (arc(mid) < c.L ? lo : hi) = mid;
        }
        const double t = 0.5 * (lo + hi);
        const double r = std::fabs(c.a * (u0 + dir * t));
        const double psi = c.phiB - t;
        EXPECT_NEAR(pt.r, r, 1e-6);
        EXPECT_NEAR(pt.x, r * std::cos(psi), 1e-4);
        EXPECT_NEAR(pt.y, r * std::sin(psi), 1e-4);
    }
}

TEST(SpiralPoint, NoPointAtOrPastTheCentre) {
    // The spiral ends at its centre, its whole arc-length value s0 from
    // the base point (behind it for a > 0, ahead for a < 0, where the
    // radius shrinks ahead). A length that reaches the centre or passes
    // it has no point: error 16, not a point mirrored through the centre
    // nor a value that runs away.
    const double s0 = spiralArcValue(50.0, 1012.0);
    const double s0Shrinking = -spiralArcValue(-40.0, -988.0);
    const PointCase cases[] = {
        {50.0, 1012.0, 1.2, -s0},
        {50.0, 1012.0, 1.2, -s0 - 10},
        {50.0, 1012.0, 1.2, -41081.0 - s0},
        {-40.0, -988.0, 0.3, s0Shrinking + 10},
        // Near the centre a pass overshoots it: u 0.1, 5 ft back.
        {100.0, 10.0, 0.0, -5.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "a " << c.a << " rho0 " << c.rho0 << " L " << c.L);
        Problem p = spiralLine(c.a, c.rho0, c.phiB);
        EXPECT_EQ(errorOf([&] { RLGLEN(p, 1, LengthAlong{c.L}); }), ERIMPS);
    }
}

// A longitudinal line with its back end stored.
Problem lineWithBackEnd(const char* type, int form, double xb, double yb, double sb, int kb, double phib) {
    Problem p = freshProblem();
    p.NLINES = 2;
    p.ILTYPE(1) = Word(type);
    p.LLTT(1) = form;
    p.XBL(1) = xb;
    p.YBL(1) = yb;
    p.STABK(1) = sb;
    p.ICB(1) = kb;
    p.PHIB(1) = phib;
    return p;
}

TEST(LengthAlongLine, StraightAndCircularLines) {
    // A chord on a curved part of the alignment: still the straight distance.
    Problem chord = lineWithBackEnd("CRD", 1, 3, 4, 1000, 2, 0);
    chord.LLT(32) = 0;
    EXPECT_DOUBLE_EQ(LINDST(chord, 1, LinePoint{-3, -4, 1010, 2, 0}, 12), 10.0);

    // Concentric arc at offset 12 on an element of radius 1000: R' x delta.
    Problem arc = lineWithBackEnd("ARC", 0, 0, 0, 1000, 2, 1.0);
    arc.LLT(32) = 0;
    arc.RCC(2) = 1000;
    EXPECT_NEAR(LINDST(arc, 1, LinePoint{0, 0, 1100, 2, 0.9}, 12), 0.1 * 1012, 1e-9);
    // Behind the back end the length is negative.
    EXPECT_NEAR(LINDST(arc, 1, LinePoint{0, 0, 900, 2, 1.1}, 12), -0.1 * 1012, 1e-9);
    // Ends on both sides of the -90 degree bearing from the centre: the
    // bearings read -pi/2 + 0.05 and 3pi/2 - 0.05, the arc is 0.1 rad.
    arc.PHIB(1) = -kPIO2 + 0.05;
    EXPECT_NEAR(LINDST(arc, 1, LinePoint{0, 0, 1100, 2, 3 * kPIO2 - 0.05}, 12), 0.1 * 1012, 1e-9);
    // Both ends on a straight element: straight distance.
    Problem tangentArc = lineWithBackEnd("ARC", 0, 0, 0, 1000, 2, 1.0);
    tangentArc.LLT(32) = 1;
    EXPECT_DOUBLE_EQ(LINDST(tangentArc, 1, LinePoint{6, 8, 1010, 2, 0}, 12), 10.0);

    // A curve offset line and a railing on it: the line's own radius.
    Problem cos = lineWithBackEnd("COS", 0, 0, 0, 1000, 2, 0.5);
    cos.RAD(1) = 800;
    EXPECT_NEAR(LINDST(cos, 1, LinePoint{0, 0, 0, 3, 0.4}, 0), 80.0, 1e-9);
    Problem rlg = lineWithBackEnd("RLG", 0, 0, 0, 1000, 2, 0.5);
    rlg.IREFL(1) = 2;
    rlg.ILTYPE(2) = Word("COS");
    rlg.RAD(1) = 804;
    EXPECT_NEAR(LINDST(rlg, 1, LinePoint{0, 0, 0, 2, 0.3}, 4), 160.8, 1e-9);
}

TEST(LengthAlongLine, AlignmentParallelPieces) {
    // Tangent, curve of radius 1000 from 1000 to 1500, curve of radius 2000.
    Problem p = lineWithBackEnd("ARC", 0, 0, 0, 900, 1, 0);
    p.LLT(31) = 1;
    p.LLT(32) = 0;
    p.LLT(33) = 0;
    p.PCC(2) = 1000;
    p.PTC(2) = 1500;
    p.RCC(2) = 1000;
    p.RCC(3) = 2000;
    // 100 ft of tangent, then 100 ft of station on the curve at offset 10.
    EXPECT_NEAR(LINDST(p, 1, LinePoint{0, 0, 1100, 2, 0}, 10), 100 + 100 * 1010.0 / 1000, 1e-9);
    // Elements 1 to 3: 100 + 500 x 1.01 + 200 x 2010 / 2000.
    EXPECT_NEAR(LINDST(p, 1, LinePoint{0, 0, 1700, 3, 0}, 10), 100 + 505 + 201, 1e-9);
    // Elements 2 to 3, offset -20.
    p.STABK(1) = 1400;
    p.ICB(1) = 2;
    EXPECT_NEAR(LINDST(p, 1, LinePoint{0, 0, 1600, 3, 0}, -20), 100 * 0.98 + 100 * 0.99, 1e-9);

    // A point behind the back end on an earlier element: each piece keeps
    // the scale of the element it lies on, and the length is negative.
    // Back end 1150 on the curve, point 900 on the tangent, offset 10:
    // -(150 x 1.01 + 100).
    p.STABK(1) = 1150;
    p.ICB(1) = 2;
    EXPECT_NEAR(LINDST(p, 1, LinePoint{0, 0, 900, 1, 0}, 10), -(150 * 1.01 + 100), 1e-9);
    // Back end 1600 on element 3, points on elements 2 and 1.
    p.STABK(1) = 1600;
    p.ICB(1) = 3;
    EXPECT_NEAR(LINDST(p, 1, LinePoint{0, 0, 1400, 2, 0}, 10), -(100 * 1.005 + 100 * 1.01), 1e-9);
    EXPECT_NEAR(LINDST(p, 1, LinePoint{0, 0, 900, 1, 0}, 10), -(100 * 1.005 + 500 * 1.01 + 100), 1e-9);
}

TEST(LengthAlongLine, OffsetOfARailing) {
    Problem p = freshProblem();
    p.ILTYPE(1) = Word("RLG");
    p.IREFL(1) = 3;
    p.RC(1) = 1.5;
    p.RC(3) = 12;
    p.ILTYPE(2) = Word("CRD");
    p.RC(2) = -7;
    EXPECT_DOUBLE_EQ(lineTotalOffset(p, 1), 13.5);
    EXPECT_DOUBLE_EQ(lineTotalOffset(p, 2), -7);
}


// A spiral about the centre of a curve of radius 1000 whose radius
// changes by `a` per radian, base point just behind a bent skewed by
// `skew` at 100+00, crossed by that bent.
struct Crossed {
    Problem p;
    int error = 0;
    SpiralCrossing c;
};
Crossed crossing(double a, double rho0, double skewDeg) {
    using namespace testgeo;
    Crossed r{problemOn(Route{deg(90), 1000}), 0, {}};
    Problem& p = r.p;
    BentCard b;
    b.type = Word("SKEW");
    b.station = 10000;
    b.skew = deg(skewDeg);
    BTGEOM(p, 1, b);
    p.LLS(1) = 2;
    p.MLL(1) = a;
    p.RAD(1) = rho0;
    p.RSQL(1) = kPIO2 + 0.05;
    p.BLL(1) = spiralArcValue(a, rho0);
    r.error = errorOf([&] { r.c = RLGLEN(p, 1, CrossingOf{21}); });
    return r;
}

TEST(SpiralCrossing, BisectionWhereTheIterationFails) {
    using namespace testplane;
    EXPECT_EQ(crossing(300, 1000, 30).error, 0);
    // 800 ft per radian against a bent skewed 50 degrees: every pass of
    // the iteration overshoots. The crossing found instead lies on the
    // bent (through the point of 100+00, radius 1000 at 90 degrees) and on
    // the spiral: its distance from the centre is the spiral's radius at
    // its polar angle, 1000 + a (phi0 - phi). Mirrored: a spiral closing
    // in on the centre and the bent skewed the other way.
    for (double a : {800.0, -800.0}) {
        SCOPED_TRACE(a);
        const double rho0 = a > 0 ? 1000 : -1000, skew = a > 0 ? 50 : -50;
        const Crossed r = crossing(a, rho0, skew);
        ASSERT_EQ(r.error, 0);
        const P2 q{r.p.XPT, r.p.YPT};
        const P2 along = dir(deg(90 + skew)), fromBent = q - P2{0, 1000};
        EXPECT_NEAR(fromBent.x * along.y - fromBent.y * along.x, 0, 1e-9);
        EXPECT_NEAR(len(q), 1000 + a * turn(kPIO2 + 0.05, std::atan2(q.y, q.x)), 1e-6);
        EXPECT_NEAR(std::fabs(r.c.rho), len(q), 1e-9);
        EXPECT_NEAR(r.c.length, spiralArcValue(a, r.c.rho) - spiralArcValue(a, rho0), 1e-9);
        // The crossing next to the bent, not the far one round the curve.
        EXPECT_LT(len(fromBent), 100);
    }
    // No crossing: the bent skewed by +50 degrees passes 40 ft or more
    // outside the spiral closing in on the centre; a spiral within 16 ft
    // of the centre never reaches a line that passes it 1000 sin 30 =
    // 500 ft off.
    EXPECT_EQ(crossing(-800, -1000, 50).error, ERNOIX);
    EXPECT_EQ(crossing(1, 10, 30).error, ERNOIX);
    // A base point at radius 0 gives no circle to cross.
    EXPECT_EQ(crossing(300, 0, 30).error, ERIMPS);
}

}  // namespace
}  // namespace dg
