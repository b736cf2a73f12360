// Profile chain and lane set-up. Elevations are checked against the
// textbook vertical curve: BVC and EVC half the length either side of the
// PVI, the PVI elevations on the grade line, the curve at the PVI station
// lying the middle ordinate (g2 - g1) L / 8 off the PVI, tangent offsets
// (g2 - g1) x^2 / 2L from the incoming grade, and the turning point at
// x = -g1 L / (g2 - g1).
#include <gtest/gtest.h>

#include <cmath>

#include "error_of.h"
#include "lanes.h"
#include "profile.h"
#include "state.h"

namespace dg {
namespace {

Problem freshProblem() {
    Problem p;
    initConstants(p);
    return p;
}

// Elevation at station s from the segment chain as the state holds it.
double chainElevation(const Problem& p, double s) {
    int i = 1;
    while (i < p.NPSEG && s > p.PVC(i + 1)) ++i;
    const double d = s - p.PVC(i);
    return p.ELVC(i) + p.GVC(i) * d + p.KVC(i) * d * d;
}

// Grade and elevation card values as the card leaves them (percent).
void profileCard(Problem& p, double z, double pvi1, double pvi2, double el, double g1,
                 double l1, double g2, double l2, double g3) {
    p.PVC(1) = z;
    p.PVC(2) = pvi1;
    p.PVC(4) = pvi2;
    p.ELVC(1) = el;
    p.GVC(1) = g1;
    p.LVC(1) = l1;
    p.GVC(3) = g2;
    p.LVC(2) = l2;
    p.GVC(5) = g3;
}

TEST(Profile, CrestCurveOfTheExample) {
    Problem p = freshProblem();
    p.AHSTA = 3000;
    profileCard(p, 0, 1000, 0, 100, 2, 400, -1, 0, 0);
    setupProfile(p);
    EXPECT_EQ(p.NPSEG, 3);
    EXPECT_EQ(p.PVC(2), 800);
    EXPECT_EQ(p.PVC(3), 1200);
    EXPECT_EQ(p.PVC(4), 3000);
    EXPECT_NEAR(p.ELVC(2), 116, 1e-12);
    EXPECT_NEAR(p.ELVC(3), 118, 1e-12);
    EXPECT_NEAR(p.KVC(2), -0.0000375, 1e-18);
    EXPECT_NEAR(p.GVC(1), 0.02, 1e-17);
}

TEST(Profile, TwoVerticalCurvesAgainstTheTextbook) {
    // PVI Z 2000 at 512.34; +3.25 % to PVI 1 at 2600 (crest, L 300,
    // -1.75 %); PVI 2 at 3400 (sag, L 500, +2.5 %).
    Problem p = freshProblem();
    p.AHSTA = 4500;
    profileCard(p, 2000, 2600, 3400, 512.34, 3.25, 300, -1.75, 500, 2.5);
    setupProfile(p);
    ASSERT_EQ(p.NPSEG, 5);
    EXPECT_EQ(p.PVC(6), 4500);

    const double g1 = 0.0325, g2 = -0.0175, g3 = 0.025;
    const double e1 = 512.34 + g1 * 600;  // PVI 1 on the grade line
    const double e2 = e1 + g2 * 800;      // PVI 2
    struct Curve { double v, e, ga, gb, l; };
    const Curve curves[] = {{2600, e1, g1, g2, 300}, {3400, e2, g2, g3, 500}};
    for (const Curve& c : curves) {
        const double bvc = c.v - c.l / 2, evc = c.v + c.l / 2;
        const double ebvc = c.e - c.ga * c.l / 2;
        EXPECT_NEAR(chainElevation(p, bvc), ebvc, 1e-9);
        EXPECT_NEAR(chainElevation(p, evc), c.e + c.gb * c.l / 2, 1e-9);
        EXPECT_NEAR(chainElevation(p, c.v), c.e + (c.gb - c.ga) * c.l / 8, 1e-9);
        for (double x : {10.0, 77.7, c.l * 0.8}) {
            const double tangentOffset = (c.gb - c.ga) * x * x / (2 * c.l);
            EXPECT_NEAR(chainElevation(p, bvc + x), ebvc + c.ga * x + tangentOffset, 1e-9);
        }
        // Turning point: zero slope there.
        const double xt = -c.ga * c.l / (c.gb - c.ga);
        const double h = 0.01;
        EXPECT_NEAR(chainElevation(p, bvc + xt + h) - chainElevation(p, bvc + xt - h), 0, 1e-9);
    }
    // Grades between and after the curves.
    EXPECT_NEAR(chainElevation(p, 2100), 512.34 + g1 * 100, 1e-9);
    EXPECT_NEAR(chainElevation(p, 3000), e1 + g2 * 400, 1e-9);
    EXPECT_NEAR(chainElevation(p, 4400), e2 + g3 * 1000, 1e-9);
}

TEST(Profile, SingleGradeAndSecondCurveAbsent) {
    Problem p = freshProblem();
    p.AHSTA = 900;
    profileCard(p, 100, 500, 700, 50, -2.5, 0, 1, -10, 3);  // LVC 2 < 0 unused
    setupProfile(p);
    EXPECT_EQ(p.NPSEG, 1);
    EXPECT_EQ(p.PVC(2), 900);
    EXPECT_NEAR(chainElevation(p, 600), 50 - 0.025 * 500, 1e-12);

    profileCard(p, 100, 500, 700, 50, -2.5, 200, 1, 0, 3);
    setupProfile(p);
    EXPECT_EQ(p.NPSEG, 3);
    EXPECT_EQ(p.PVC(4), 900);
}

TEST(Profile, NegativeCurveLengths) {
    Problem p = freshProblem();
    profileCard(p, 0, 500, 900, 10, 1, -1, 0, 0, 0);
    EXPECT_EQ(errorOf([&] { setupProfile(p); }), ERPRF2);
    profileCard(p, 0, 500, 900, 10, 1, 100, 0, -100, 0);
    EXPECT_EQ(errorOf([&] { setupProfile(p); }), ERPRF2);
}

TEST(Lanes, ParabolaConstants) {
    Problem p = freshProblem();
    p.SR(2) = -24;
    p.SR(3) = 12;
    p.SR(4) = 3;
    parabolaConstants(p);
    EXPECT_EQ(p.SR(2), 24);
    EXPECT_NEAR(p.SR(3), 3.0 / (12 * 144), 1e-18);
    EXPECT_NEAR(p.SR(4), 1.0, 1e-15);

    p.SR(3) = 0;
    EXPECT_EQ(errorOf([&] { parabolaConstants(p); }), ERCRWN);
}

void crown(Problem& p, std::initializer_list<double> sr, double pivin, double pivout) {
    int i = 1;
    for (double v : sr) p.SR(i++) = v;
    p.PIVIN = pivin;
    p.PIVOUT = pivout;
}

TEST(Lanes, WidthsAndPivotParts) {
    struct Case {
        double pivin;
        double dser[3];
    };
    const Case cases[] = {{12, {12, 0, 0}}, {18, {12, 6, 0}}, {0, {0, 0, 0}}, {40, {12, 12, 12}}};
    for (const auto& c : cases) {
        Problem p = freshProblem();
        crown(p, {0, 12, 24, 36, 0, 0, 0, 0}, c.pivin, 0);
        setupLanes(p);
        EXPECT_EQ(p.KLANES, 1);
        for (int k = 1; k <= 3; ++k) {
            EXPECT_EQ(p.WSEL(k), 12);
            EXPECT_EQ(p.DSER(k), c.dser[k - 1]) << "pivot " << c.pivin << " lane " << k;
        }
    }
    // Outside lanes 36..40..46..52, pivot at 43; a lane of width 0 passes.
    Problem p = freshProblem();
    crown(p, {-24, -12, -12, 0, 36, 40, 46, 52}, -12, 43);
    setupLanes(p);
    EXPECT_EQ(p.KLANES, 2);
    const double w[] = {12, 0, 12, 4, 6, 6}, d[] = {12, 0, 0, 4, 3, 0};
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(p.WSEL(k), w[k - 1]) << k;
        EXPECT_EQ(p.DSER(k), d[k - 1]) << k;
    }
}

TEST(Lanes, ErrorCases) {
    struct Case {
        const char* what;
        std::initializer_list<double> sr;
        int code;
    };
    const Case cases[] = {
        {"S.R.INS. not less than S.R. 3", {10, 10, 10, 10, 0, 0, 0, 0}, ERSUPR},
        {"inside lane of negative width", {0, 20, 12, 36, 0, 0, 0, 0}, ERCRWN},
        {"S.R.OUTS. greater than S.R. 6", {0, 12, 24, 36, 50, 60, 70, 40}, ERCRWN},
        {"outside lanes before S.R. 3", {0, 12, 24, 36, 30, 40, 50, 60}, ERCRWN},
        {"outside lane of negative width", {0, 12, 24, 36, 36, 50, 45, 60}, ERCRWN},
    };
    for (const auto& c : cases) {
        Problem p = freshProblem();
        crown(p, c.sr, 0, 0);
        EXPECT_EQ(errorOf([&] { setupLanes(p); }), c.code) << c.what;
    }
}

TEST(Lanes, RatesAndConstantSums) {
    Problem p = freshProblem();
    crown(p, {-24, -12, 0, 0, 0, 12, 24, 24}, 0, 0);
    setupLanes(p);
    p.SESTA(1) = 1000;
    p.SESTA(2) = 1250;
    for (int i = 1; i <= 6; ++i) {
        p.SE(i, 1) = -0.02;
        p.SE(i, 2) = 0.03;
    }
    ratesOfChange(p, 2);
    for (int i = 1; i <= 6; ++i) EXPECT_NEAR(p.RCSE(i, 1), 0.05 / 250, 1e-18);

    // A rate that overflows ends the problem instead of printing a NaN.
    Problem q = p;
    q.SESTA(1) = 1e-300;
    q.SESTA(2) = 2e-300;
    q.SE(1, 2) = 1e100;
    EXPECT_EQ(errorOf([&] { ratesOfChange(q, 2); }), ERIMPS);

    // Lanes -24..-12 and -12..0 lie wholly before the pivot at 0.
    constantSums(p);
    EXPECT_NEAR(p.SEDSI, -0.02 * 24, 1e-15);
    EXPECT_NEAR(p.DEL(1), -0.24, 1e-15);
    EXPECT_EQ(p.SEA(3), -0.02);
    EXPECT_EQ(p.SEDSO, 0);  // outside lanes before the pivot: none

    // A later problem with inside lanes only starts its sums afresh.
    crown(p, {0, 12, 24, 36, 0, 0, 0, 0}, 18, 0);
    setupLanes(p);
    ASSERT_EQ(p.KLANES, 1);
    p.SEDSO = 99;  // as an earlier problem might have left it
    setupLanes(p);
    constantSums(p);
    EXPECT_EQ(p.SEDSO, 0);
    EXPECT_NEAR(p.SEDSI, -0.02 * 18, 1e-15);
}

}  // namespace
}  // namespace dg
