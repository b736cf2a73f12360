// Horizontal alignment set-up and the alignment point, checked against
// textbook route geometry built independently here: P.C. and P.T. from
// the P.I., the deflection and the tangent distance T = R tan(delta/2);
// points on a curve by deflection angles and chords from its P.C.
// (chord 2R sin(d), d = arc / 2R, the degree of curve by the arc
// definition R = 100 / D). The test places each route in a world frame of
// its own and moves it to the engine's frame, whose origin is the centre
// of element 2.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "alignment.h"
#include "error_of.h"
#include "line_procs.h"
#include "plane.h"
#include "state.h"

namespace dg {
namespace {

constexpr double kTol = 1e-7;  // feet, radians

using namespace testplane;

// Forward along a right-turning curve of radius r from point a heading
// alpha by arc u: the chord 2 r sin(u / 2r) at deflection u / 2r.
P2 alongCurve(P2 a, double alpha, double r, double u) {
    const double d = u / (2 * r);
    return a + 2 * r * std::sin(d) * dir(alpha - d);
}

// A route station with its textbook point and normal direction.
struct RoutePoint {
    double sta;
    P2 w;        // world coordinates
    double phi;  // normal direction (left of travel)
};

Problem freshProblem() {
    Problem p;
    initConstants(p);
    return p;
}

// Residual of (x, y) on a line of the engine's forms.
double onLine(int form, double m, double b, P2 q) {
    return form == 1 ? q.y - m * q.x - b : q.x - m * q.y - b;
}

void expectPoint(Problem& p, const RoutePoint& rp, P2 origin, int elem) {
    SCOPED_TRACE(testing::Message() << "station " << rp.sta);
    ALGNPT(p, rp.sta, kAlgnFull);
    EXPECT_EQ(p.KELEM, elem);
    const P2 e = rp.w - origin;
    EXPECT_NEAR(p.XLP, e.x, kTol);
    EXPECT_NEAR(p.YLP, e.y, kTol);
    EXPECT_NEAR(turn(p.PHI, rp.phi), 0, 1e-10);
}

// Both directions of travel, and headings on either side of the +-180
// degree cut and near the y axis (the tangents' second form).
class Heading : public testing::TestWithParam<double> {};
INSTANTIATE_TEST_SUITE_P(Alignment, Heading, testing::Values(15.0, 195.0, 100.0, 280.0, 135.0, -45.0));

// Tangent, curve, tangent by the P.I. method; element 2 the curve.
TEST_P(Heading, TangentCurveTangentFromThePI) {
    const double a0 = deg(GetParam());  // back tangent direction
    const double delta = deg(35.0), dDeg = 4.0;
    const double r = 100 / (dDeg * kDEGRAD);
    const double piSta = 5234.56;
    const P2 pi{1000, 2000};
    const double t = r * std::tan(delta / 2);
    const double pcSta = piSta - t, len = 100 * 35.0 / dDeg, ptSta = pcSta + len;
    const P2 pc = pi - t * dir(a0);
    const P2 pt = pi + t * dir(a0 - delta);
    const P2 centre = pc + r * dir(a0 - kPIO2);
    const double refSta = pcSta + 0.37 * len;
    const P2 ref = alongCurve(pc, a0, r, refSta - pcSta);

    Problem p = freshProblem();
    p.BKSTA = pcSta - 300;
    p.AHSTA = ptSta + 400;
    p.REFSTA(2) = refSta;
    p.PCC(2) = pcSta;
    p.PTC(2) = ptSta;
    p.DC(2) = dDeg * kDEGRAD;
    p.DC(4) = std::atan2(ref.y - centre.y, ref.x - centre.x);
    setupAlignment(p);

    EXPECT_EQ(p.LLT(32), 0);
    EXPECT_NEAR(p.RCC(2), r, 1e-9);
    EXPECT_NEAR(p.PCC(2), pcSta, 1e-9);
    EXPECT_NEAR(p.PTC(2), ptSta, 1e-9);
    EXPECT_EQ(p.PCC(1), p.BKSTA);
    EXPECT_EQ(p.PTC(3), p.AHSTA);
    // P.C. and P.T. as the tangents' reference points.
    EXPECT_NEAR(p.XRC(1), (pc - centre).x, kTol);
    EXPECT_NEAR(p.YRC(1), (pc - centre).y, kTol);
    EXPECT_NEAR(p.XRC(3), (pt - centre).x, kTol);
    EXPECT_NEAR(p.YRC(3), (pt - centre).y, kTol);

    // The two tangents of the line table meet at the P.I.
    ASSERT_GE(p.LLT(31), 1);
    ASSERT_GE(p.LLT(33), 1);
    const P2 piE = pi - centre;
    EXPECT_NEAR(onLine(p.LLT(31), p.MLL(31), p.BLL(31), piE), 0, 1e-6);
    EXPECT_NEAR(onLine(p.LLT(33), p.MLL(33), p.BLL(33), piE), 0, 1e-6);
    EXPECT_NEAR(turn(p.ANGLL(31), a0), 0, 1e-12);
    EXPECT_NEAR(turn(p.ANGLL(33), a0 - delta), 0, 1e-12);

    std::vector<std::pair<RoutePoint, int>> pts;
    for (double u : {-300.0, -120.5, -0.01}) pts.push_back({{pcSta + u, pc + u * dir(a0), a0 + kPIO2}, 1});
    for (double u : {0.0, 50.0, 333.3, len}) {
        const double d = u / (2 * r);
        pts.push_back({{pcSta + u, alongCurve(pc, a0, r, u), a0 - 2 * d + kPIO2}, 2});
    }
    for (double u : {0.01, 250.0, 400.0})
        pts.push_back({{ptSta + u, pt + u * dir(a0 - delta), a0 - delta + kPIO2}, 3});
    for (auto& [rp, elem] : pts) expectPoint(p, rp, centre, elem);
}

// Curve, tangent, curve: element 2 the tangent between two right curves.
TEST_P(Heading, CurveTangentCurve) {
    const double a0 = deg(GetParam());
    const double d1 = 3.0, d3 = 5.0;
    const double r1 = 100 / (d1 * kDEGRAD), r3 = 100 / (d3 * kDEGRAD);
    const double delta1 = deg(25.0);  // curve 3 turns 40 degrees
    const double pc1Sta = 1000, lt = 600;
    const P2 pc1{-300, 150};
    const double pt1Sta = pc1Sta + 100 * 25.0 / d1;
    const P2 pt1 = pc1 + 2 * r1 * std::sin(delta1 / 2) * dir(a0 - delta1 / 2);
    const double a1 = a0 - delta1;  // the tangent's direction
    const double pc3Sta = pt1Sta + lt;
    const P2 pc3 = pt1 + lt * dir(a1);
    const double pt3Sta = pc3Sta + 100 * 40.0 / d3;
    const double refSta = pt1Sta + 250, refDist = 500;
    const P2 ref = pt1 + 250 * dir(a1);
    const P2 origin = ref - refDist * dir(a1 + kPIO2);

    Problem p = freshProblem();
    p.BKSTA = pc1Sta;
    p.AHSTA = pt3Sta;
    p.REFSTA(2) = refSta;
    p.REFDST = refDist;
    p.PCC(2) = pt1Sta;
    p.PTC(2) = pc3Sta;
    p.DC(1) = d1 * kDEGRAD;
    p.DC(3) = d3 * kDEGRAD;
    p.DC(4) = a1 + kPIO2;
    setupAlignment(p);

    EXPECT_EQ(p.LLT(31), 0);
    EXPECT_EQ(p.LLT(33), 0);
    EXPECT_GE(p.LLT(32), 1);
    EXPECT_NEAR(p.RCC(1), r1, 1e-9);
    EXPECT_NEAR(p.RCC(3), r3, 1e-9);
    const P2 c1 = pc1 + r1 * dir(a0 - kPIO2) - origin;
    const P2 c3 = pc3 + r3 * dir(a1 - kPIO2) - origin;
    EXPECT_NEAR(p.XZC(1), c1.x, kTol);
    EXPECT_NEAR(p.YZC(1), c1.y, kTol);
    EXPECT_NEAR(p.XZC(3), c3.x, kTol);
    EXPECT_NEAR(p.YZC(3), c3.y, kTol);
    EXPECT_NEAR(p.MLL(31), c1.x, kTol);
    EXPECT_NEAR(p.BLL(33), c3.y, kTol);
    EXPECT_NEAR(p.RSQM(3), r3 * r3, 1e-6);

    std::vector<std::pair<RoutePoint, int>> pts;
    for (double u : {0.0, 100.0, 25.0 * 100 / d1 - 0.01}) {
        pts.push_back({{pc1Sta + u, alongCurve(pc1, a0, r1, u), a0 - u / r1 + kPIO2}, 1});
    }
    for (double u : {0.0, 1.0, 250.0, lt}) pts.push_back({{pt1Sta + u, pt1 + u * dir(a1), a1 + kPIO2}, 2});
    for (double u : {0.01, 200.0, 800.0})
        pts.push_back({{pc3Sta + u, alongCurve(pc3, a1, r3, u), a1 - u / r3 + kPIO2}, 3});
    for (auto& [rp, elem] : pts) expectPoint(p, rp, origin, elem);

    // The tangent's signed root puts a positive offset along the normal,
    // left of travel, whichever way the tangent heads.
    const int e = 32;
    const P2 off = ref + 7.5 * dir(a1 + kPIO2) - origin;
    const double m = p.MLL(e), b = p.BLL(e);
    const double dtml = (p.LLT(e) == 1 ? off.y - m * off.x - b : off.x - m * off.y - b) / p.SRMSL(e);
    EXPECT_NEAR(dtml, 7.5, 1e-9);
    EXPECT_NEAR(onLine(p.LLT(e), m, b + 7.5 * p.SRMSL(e), off), 0, 1e-9);
    EXPECT_NEAR(std::fabs(p.SRMSL(e)), std::sqrt(1 + m * m), 1e-15);
}

// Three curves compounded: radii 2864.79, 1145.92, 1909.86 ft.
TEST_P(Heading, CompoundCurves) {
    const double aj = deg(GetParam());  // heading at the first junction
    const double r1 = 100 / (2.0 * kDEGRAD), r2 = 100 / (5.0 * kDEGRAD), r3 = 100 / (3.0 * kDEGRAD);
    const double j1Sta = 3000, l2 = 500;
    const P2 j1{50, -80};
    const P2 j2 = alongCurve(j1, aj, r2, l2);
    const double a2 = aj - l2 / r2, j2Sta = j1Sta + l2;
    const P2 centre2 = j1 + r2 * dir(aj - kPIO2);
    const double refSta = j1Sta + 321.0;
    const P2 ref = alongCurve(j1, aj, r2, 321.0);

    Problem p = freshProblem();
    p.BKSTA = j1Sta - 700;
    p.AHSTA = j2Sta + 900;
    p.REFSTA(2) = refSta;
    p.PCC(2) = j1Sta;
    p.PTC(2) = j2Sta;
    p.DC(1) = 2.0 * kDEGRAD;
    p.DC(2) = 5.0 * kDEGRAD;
    p.DC(3) = 3.0 * kDEGRAD;
    p.DC(4) = std::atan2(ref.y - centre2.y, ref.x - centre2.x);
    setupAlignment(p);
    for (int e = 31; e <= 33; ++e) EXPECT_EQ(p.LLT(e), 0);

    std::vector<std::pair<RoutePoint, int>> pts;
    for (double u : {700.0, 400.0, 0.01}) {
        // Back along curve 1 from the junction: chord at the heading plus
        // the deflection.
        const double d = u / (2 * r1);
        pts.push_back({{j1Sta - u, j1 - 2 * r1 * std::sin(d) * dir(aj + d), aj + 2 * d + kPIO2}, 1});
    }
    for (double u : {0.0, 321.0, l2})
        pts.push_back({{j1Sta + u, alongCurve(j1, aj, r2, u), aj - u / r2 + kPIO2}, 2});
    for (double u : {0.01, 900.0})
        pts.push_back({{j2Sta + u, alongCurve(j2, a2, r3, u), a2 - u / r3 + kPIO2}, 3});
    for (auto& [rp, elem] : pts) expectPoint(p, rp, centre2, elem);
}

// One tangent: REF. DIST. blank puts the origin 10000 ft off it.
TEST_P(Heading, SingleTangent) {
    const double a = deg(GetParam());
    Problem p = freshProblem();
    p.BKSTA = 100;
    p.AHSTA = 900;
    p.REFSTA(2) = 400;
    p.DC(4) = a + kPIO2;
    setupAlignment(p);
    EXPECT_EQ(p.LLT(31), -1);
    EXPECT_EQ(p.LLT(33), -1);
    EXPECT_EQ(p.PCC(2), 100);
    EXPECT_EQ(p.PTC(2), 900);
    EXPECT_EQ(p.RCC(2), 10000);
    const P2 ref = 10000 * dir(a + kPIO2);
    for (double s : {50.0, 100.0, 400.0, 777.7, 1000.0})
        expectPoint(p, {s, ref + (s - 400) * dir(a), a + kPIO2}, {0, 0}, 2);
    // Offsets along the normal by the signed root.
    const P2 off = ref + (-3.25) * dir(a + kPIO2);
    EXPECT_NEAR(onLine(p.LLT(32), p.MLL(32), p.BLL(32) - 3.25 * p.SRMSL(32), off), 0, 1e-8);
}

TEST(Alignment, TangentSignedRootKeepsEastAndSouthPositive) {
    struct Case { double heading; int form; double sign; };
    const Case cases[] = {{0, 1, 1}, {30, 1, 1}, {180, 1, -1}, {-90, 2, 1}, {90, 2, -1}, {44, 1, 1}, {46, 2, -1}, {-134, 2, 1}};
    for (const auto& c : cases) {
        Problem p = freshProblem();
        p.BKSTA = 0;
        p.AHSTA = 100;
        p.DC(4) = deg(c.heading) + kPIO2;
        setupAlignment(p);
        EXPECT_EQ(p.LLT(32), c.form) << c.heading;
        EXPECT_GT(p.SRMSL(32) * c.sign, 0) << c.heading;
    }
}

TEST(Alignment, RadiusFromDegreeOfCurveAndMetricRadius) {
    Problem p = freshProblem();
    p.BKSTA = 0;
    p.AHSTA = 1000;
    p.REFSTA(2) = 500;
    p.DC(2) = 2 * kDEGRAD;
    setupAlignment(p);
    EXPECT_NEAR(p.RCC(2), 2864.7890, 0.00005);
    EXPECT_NEAR(p.RSQM(2), p.RCC(2) * p.RCC(2), 1e-6);

    // A metric radius of 300 m, as the curve card converts it.
    p.DC(2) = 5730 / (300 / kCMFT) * kDEGRAD;
    setupAlignment(p);
    EXPECT_NEAR(p.RCC(2), 100 / (5730 / (300 / 0.3048) * 0.0174532925199433), 1e-9);
    EXPECT_LT(p.RCC(2), 300 / kCMFT);
}

TEST(Alignment, TangentThenCurveThreeCentre) {
    // Element 2 a tangent, curve 3 of radius R3: the centre lies at
    // REF. DIST. - R3 from the origin toward the reference angle, moved by
    // P.T. - REF. STA. along the direction of travel.
    Problem p = freshProblem();
    const double ang = deg(70), r3 = 100 / (6 * kDEGRAD);
    p.BKSTA = 0;
    p.AHSTA = 2000;
    p.REFSTA(2) = 300;
    p.PCC(2) = 0;
    p.PTC(2) = 1200;
    p.REFDST = 500;
    p.DC(3) = 6 * kDEGRAD;
    p.DC(4) = ang;
    setupAlignment(p);
    const P2 want = (500 - r3) * dir(ang) + 900.0 * dir(ang - kPIO2);
    EXPECT_NEAR(p.XZC(3), want.x, 1e-9);
    EXPECT_NEAR(p.YZC(3), want.y, 1e-9);
    EXPECT_EQ(p.RCC(2), 500);
    EXPECT_EQ(p.LLT(31), -1);  // BACK STA. at P.C.: no element 1
}

TEST(Alignment, BlankPCAndPTCoverTheWholeAlignment) {
    Problem p = freshProblem();
    p.BKSTA = 200;
    p.AHSTA = 800;
    p.REFSTA(2) = 500;
    p.DC(2) = 1 * kDEGRAD;
    setupAlignment(p);
    EXPECT_EQ(p.PCC(2), 200);
    EXPECT_EQ(p.PTC(2), 800);
    EXPECT_EQ(p.LLT(31), -1);
    EXPECT_EQ(p.LLT(33), -1);
}

TEST(Alignment, ErrorCases) {
    struct Case {
        const char* what;
        double bk, ah, ref, pc, pt, dc1, dc2, dc3;
        int code;
    };
    const double d = kDEGRAD;
    const Case cases[] = {
        {"P.C. after P.T.", 0, 1000, 500, 600, 400, 0, d, 0, ERHCRV},
        {"REF. STA. before element 2", 0, 1000, 100, 200, 800, 0, d, 0, ERLOCN},
        {"REF. STA. after element 2", 0, 1000, 900, 200, 800, 0, d, 0, ERLOCN},
        {"negative degree of element 2", 0, 1000, 500, 200, 800, 0, -d, 0, ERHCRV},
        {"blank P.C./P.T. with curve 1", 0, 1000, 500, 0, 0, d, d, 0, ERHCRV},
        {"blank P.C./P.T. with curve 3", 0, 1000, 500, 0, 0, 0, d, d, ERHCRV},
        {"BACK STA. at P.C. with curve 1", 200, 1000, 500, 200, 800, d, d, 0, ERHCRV},
        {"P.T. at AHEAD STA. with curve 3", 0, 800, 500, 200, 800, 0, d, d, ERHCRV},
        {"two tangents with curve 1 negative", 0, 1000, 500, 200, 800, -d, 0, 0, ERHCRV},
        {"DC(1) + DC(2) < 0", 0, 1000, 500, 200, 800, -2 * d, d, 0, ERHCRV},
        {"DC(2) + DC(3) < 0", 0, 1000, 500, 200, 800, 0, d, -2 * d, ERHCRV},
        {"negative curve 1 of an existing element", 0, 1000, 500, 200, 800, -0.5 * d, d, 0, ERHCRV},
        {"negative curve 3 of an existing element", 0, 1000, 500, 200, 800, 0, d, -0.5 * d, ERHCRV},
        {"degree too small for a finite radius", 0, 1000, 500, 0, 0, 0, 5e-324, 0, ERIMPS},  // 100 / DC overflows
    };
    for (const auto& c : cases) {
        Problem p = freshProblem();
        p.BKSTA = c.bk;
        p.AHSTA = c.ah;
        p.REFSTA(2) = c.ref;
        p.PCC(2) = c.pc;
        p.PTC(2) = c.pt;
        p.DC(1) = c.dc1;
        p.DC(2) = c.dc2;
        p.DC(3) = c.dc3;
        EXPECT_EQ(errorOf([&] { setupAlignment(p); }), c.code) << c.what;
    }
}

TEST(Alignment, ExtendedElementAndRegions) {
    // Single curve of radius 1000 ft (DC = 0.1 rad per 100 ft).
    Problem p = freshProblem();
    p.BKSTA = 1000;
    p.AHSTA = 3000;
    p.REFSTA(2) = 2000;
    p.PCC(2) = 1500;
    p.PTC(2) = 2500;
    p.DC(1) = 0;
    p.DC(2) = 0.1;
    p.DC(4) = 0.4;
    setupAlignment(p);
    ASSERT_GE(p.LLT(31), 1);  // tangents before and after
    ASSERT_GE(p.LLT(33), 1);

    ALGNPT(p, 2100, kAlgnFull);
    EXPECT_NEAR(p.PHI, 0.4 - 0.1, 1e-15);
    ALGNPT(p, 1500, kAlgnFull);
    EXPECT_EQ(p.KELEM, 2);
    ALGNPT(p, 1499.99, kAlgnElement);
    EXPECT_EQ(p.KELEM, 1);
    ALGNPT(p, 1000, kAlgnElement);
    EXPECT_EQ(p.ISTREG, 0);
    ALGNPT(p, 999.9999, kAlgnElement);
    EXPECT_EQ(p.ISTREG, -1);
    ALGNPT(p, 3000, kAlgnElement);
    EXPECT_EQ(p.ISTREG, 0);
    ALGNPT(p, 3000.0001, kAlgnElement);
    EXPECT_EQ(p.ISTREG, 1);
    EXPECT_EQ(p.KELEM, 3);

    // The element-only mode leaves the point and the normal alone.
    p.XLP = p.YLP = p.PHI = 123;
    ALGNPT(p, 2000, kAlgnElement);
    EXPECT_EQ(p.XLP, 123);
    EXPECT_EQ(p.PHI, 123);

    // Element 1 absent: a station before P.C. stays on the curve, extended.
    Problem q = freshProblem();
    q.BKSTA = 1000;
    q.AHSTA = 3000;
    q.REFSTA(2) = 2000;
    q.PCC(2) = 500;
    q.PTC(2) = 3000;
    q.DC(2) = 0.1;
    setupAlignment(q);
    ASSERT_EQ(q.LLT(31), -1);
    ALGNPT(q, 900, kAlgnFull);
    EXPECT_EQ(q.KELEM, 2);
    EXPECT_EQ(q.ISTREG, -1);
    EXPECT_NEAR(q.PHI, 0.0 + 1100 * 0.001, 1e-12);
    EXPECT_NEAR(q.XLP, 1000 * std::cos(1.1), 1e-9);
    EXPECT_NEAR(q.YLP, 1000 * std::sin(1.1), 1e-9);
}

TEST(Alignment, PointWithSkewedOrGivenLine) {
    Problem p = freshProblem();
    p.BKSTA = 0;
    p.AHSTA = 2000;
    p.REFSTA(2) = 1000;
    p.DC(2) = 0.05;  // radius 2000
    p.DC(4) = 2.0;
    setupAlignment(p);

    p.SKANG = 0.3;
    ALGNPT(p, 1200, kAlgnFull, AlgnLine::Skewed);
    const double phi = 2.0 - 0.1;
    const P2 pt = 2000 * dir(phi);
    EXPECT_NEAR(p.PHI, phi, 1e-14);
    EXPECT_NEAR(p.ANGLN, phi + 0.3, 1e-14);
    EXPECT_NEAR(onLine(p.LTLN, p.MLN, p.BLN, pt), 0, 1e-9);
    EXPECT_NEAR(onLine(p.LTLN, p.MLN, p.BLN, pt + 40.0 * dir(phi + 0.3)), 0, 1e-9);

    p.ANGLN = -0.7;
    ALGNPT(p, 1200, kAlgnFull, AlgnLine::Given);
    EXPECT_EQ(p.ANGLN, -0.7);
    EXPECT_NEAR(onLine(p.LTLN, p.MLN, p.BLN, pt + 40.0 * dir(-0.7)), 0, 1e-9);
    EXPECT_NEAR(p.XLP, pt.x, 1e-9);
}

TEST(LinePa, FormsAtTheBoundaries) {
    struct Case { double x0, y0, th; int form; double m, b, cosA, srm; };
    const Case cases[] = {
        // atan(1): the double nearest 45 degrees, where |cos| >= |sin|.
        {1, 2, std::atan(1.0), 1, 1, 1, std::sqrt(0.5), std::sqrt(2.0)},
        {3, 5, kPIO2, 2, 0, 3, 0, 1},
        {0, 4, kPI, 1, 0, 4, -1, 1},
        {2, 1, -kPI / 3, 2, -1 / std::sqrt(3.0), 2 + 1 / std::sqrt(3.0), 0.5, std::sqrt(4.0 / 3)},
    };
    for (const auto& c : cases) {
        Problem p = freshProblem();
        LINEPA(p, c.x0, c.y0, c.th);
        EXPECT_EQ(p.LTLN, c.form) << c.th;
        EXPECT_NEAR(p.MLN, c.m, 1e-12) << c.th;
        EXPECT_NEAR(p.BLN, c.b, 1e-12) << c.th;
        EXPECT_NEAR(p.COSLN, c.cosA, 1e-15) << c.th;
        EXPECT_NEAR(p.SRMLN, c.srm, 1e-12) << c.th;
        EXPECT_EQ(p.XLP, c.x0);
        EXPECT_EQ(p.ANGLN, c.th);
    }
}

TEST(Bearng, LineAngleAndBearing) {
    struct Case { double xq, yq, lambda, beta; };
    const Case cases[] = {
        {0, -5, -kPIO2, -kPIO2},
        {-1, 1, -kPI / 4, 3 * kPI / 4},
        {0.0000005, 1, kPIO2, kPIO2},
        {0, 0, kPIO2, kPIO2},
        {3, 3, kPI / 4, kPI / 4},
        {-2, -2, kPI / 4, 5 * kPI / 4},
        {-4, 0, 0, kPI},
    };
    for (const auto& c : cases) {
        const Bearing b = BEARNG(0, 0, c.xq, c.yq);
        EXPECT_NEAR(b.lambda, c.lambda, 1e-15) << c.xq << "," << c.yq;
        EXPECT_NEAR(b.beta, c.beta, 1e-15) << c.xq << "," << c.yq;
    }
}

TEST(Alignment, SecondProblemReadsNothingOfTheFirst) {
    // A three-element first problem, then a single tangent: entries 31 and
    // 33 are marked absent again and ALGNPT never chooses them.
    Problem p = freshProblem();
    p.BKSTA = 0;
    p.AHSTA = 3000;
    p.REFSTA(2) = 1500;
    p.PCC(2) = 1000;
    p.PTC(2) = 2000;
    p.DC(1) = 0.02;
    p.DC(2) = 0.05;
    p.DC(3) = 0.03;
    setupAlignment(p);
    ASSERT_EQ(p.LLT(31), 0);
    p.PCC(2) = p.PTC(2) = 0;
    p.DC(1) = p.DC(2) = p.DC(3) = 0;
    setupAlignment(p);
    EXPECT_EQ(p.LLT(31), -1);
    EXPECT_EQ(p.LLT(33), -1);
    ALGNPT(p, -50, kAlgnFull);
    EXPECT_EQ(p.KELEM, 2);
    ALGNPT(p, 3500, kAlgnFull);
    EXPECT_EQ(p.KELEM, 2);
}

}  // namespace
}  // namespace dg
