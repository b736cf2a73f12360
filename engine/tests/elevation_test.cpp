// ELEVPT on grades, a vertical curve and every crown kind. Expected
// values come from textbook formulas written out here: the parabolic
// vertical curve y = y_PVC + g1 x + (g2 - g1) x^2 / (2 L), its middle
// ordinate (g2 - g1) L / 8, and cross slopes times offsets from the
// profile grade line.
#include <gtest/gtest.h>

#include "elevation.h"
#include "error_of.h"

namespace dg {
namespace {

// Profile: P.V.I. Z at 1000 elevation 100 on +2 %, a 400 ft vertical curve
// about the P.V.I. at 2000 to -1 %, AHEAD STA. 3000.
constexpr double kG1 = 0.02, kG2 = -0.01, kL = 400;

Problem profileProblem() {
    Problem p;
    initConstants(p);
    p.BKSTA = 900;
    p.AHSTA = 3000;
    p.NPSEG = 3;
    p.PVC(1) = 1000;
    p.PVC(2) = 1800;
    p.PVC(3) = 2200;
    p.PVC(4) = 3000;
    p.ELVC(1) = 100;
    p.GVC(1) = kG1;
    p.ELVC(2) = 116;
    p.GVC(2) = kG1;
    p.KVC(2) = (kG2 - kG1) / (2 * kL);
    p.ELVC(3) = 118;
    p.GVC(3) = kG2;
    p.KCROWN = 4;
    return p;
}

double textbookProfile(double s) {
    if (s <= 1800) return 100 + kG1 * (s - 1000);
    if (s <= 2200) {
        const double x = s - 1800;
        return 116 + kG1 * x + (kG2 - kG1) * x * x / (2 * kL);
    }
    return 120 + kG2 * (s - 2000);  // tangent through the P.V.I.
}

double elevationAt(Problem& p, double sta, double dtml) {
    p.STA = sta;
    p.DTML = dtml;
    ELEVPT(p, false);
    return p.ELEV;
}

TEST(Elevation, GradesAndVerticalCurveOnALevelCrown) {
    Problem p = profileProblem();
    for (double s : {1000.0, 1234.5, 1800.0, 1900.0, 2000.0, 2150.0, 2200.0, 2600.0, 3000.0}) {
        SCOPED_TRACE(s);
        EXPECT_NEAR(elevationAt(p, s, 37.0), textbookProfile(s), 1e-9);
        EXPECT_EQ(p.ISTAR, Word(" "));
    }
    // Middle ordinate at the P.V.I.: 120 + (g2 - g1) L / 8.
    EXPECT_NEAR(elevationAt(p, 2000, 0), 120 + (kG2 - kG1) * kL / 8, 1e-9);
}

TEST(Elevation, StationOutsideTheLimitsOrTheProfile) {
    struct Case {
        double sta;
        int error;
    } cases[] = {
        {899.9999, ERSTLM},  // before BACK STA.
        {3000.0001, ERSTLM}, // after AHEAD STA. (17 comes before 13)
        {950, ERTABL},       // inside the limits but before P.V.I. Z
    };
    for (const Case& c : cases) {
        Problem p = profileProblem();
        p.STA = c.sta;
        p.DTML = 0;
        EXPECT_EQ(errorOf([&] { ELEVPT(p, false); }), c.error) << c.sta;
    }
}

TEST(Elevation, ParabolicCrown) {
    Problem p = profileProblem();
    p.KCROWN = 3;
    p.PIVIN = 2;      // apex offset
    p.SR(2) = 20;     // half-width
    p.SR(3) = 0.001;  // drop per square foot
    p.SR(4) = 0.4;    // edge drop
    const double base = textbookProfile(1500);
    struct Case {
        double dtml, drop;
        bool star;
    } cases[] = {
        {2, 0, false}, {12, 0.1, false}, {-8, 0.1, false}, {21.9, 0.3960, false},
        {22, 0.4, true},  // exactly the half-width from the apex
        {-30, 0.4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dtml);
        EXPECT_NEAR(elevationAt(p, 1500, c.dtml), base - c.drop, 1e-4);
        EXPECT_EQ(p.ISTAR, Word(c.star ? "*" : " "));
    }
}

// Lanes 12 + 6 + 6 ft inside (offsets -24..0) and 12 + 12 + 0 ft outside
// (0..24), both pivots at the profile grade line (offset 0).
void setLanes(Problem& p) {
    p.KLANES = 2;
    const double sr[8] = {-24, -12, -6, 0, 0, 12, 24, 24};
    for (int i = 1; i <= 8; ++i) p.SR(i) = sr[i - 1];
    const double w[6] = {12, 6, 6, 12, 12, 0};
    for (int k = 1; k <= 6; ++k) p.WSEL(k) = w[k - 1];
    // The inside lanes lie wholly before their pivot, the outside ones after.
    for (int k = 1; k <= 3; ++k) p.DSER(k) = w[k - 1];
    for (int k = 4; k <= 6; ++k) p.DSER(k) = 0;
    p.PIVIN = 0;
    p.PIVOUT = 0;
}

TEST(Elevation, ConstantSuperelevationLanes) {
    Problem p = profileProblem();
    p.KCROWN = 2;
    setLanes(p);
    // Normal crown: the inside rises 2 % toward the pivot, the outside falls 2 %.
    for (int k = 1; k <= 6; ++k) {
        p.SEA(k) = k <= 3 ? 0.02 : -0.02;
        p.DEL(k) = p.SEA(k) * p.WSEL(k);
    }
    p.SEDSI = 0.02 * 24;
    p.SEDSO = 0;
    const double base = textbookProfile(2100);
    struct Case {
        double dtml, expected;  // cross-slope drop from the grade line
        bool star;
    } cases[] = {
        {-18, -0.02 * 18, false}, {-24, -0.02 * 24, false}, {-24.5, -0.02 * 24, true},
        {-3, -0.02 * 3, false},   {0, 0, false},            {10, -0.02 * 10, false},
        {24, -0.02 * 24, false},  {30, -0.02 * 24, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dtml);
        EXPECT_NEAR(elevationAt(p, 2100, c.dtml), base + c.expected, 1e-9);
        EXPECT_EQ(p.ISTAR, Word(c.star ? "*" : " "));
    }
}

TEST(Elevation, InsideLanesOnlyFlagsBeyondLaneThree) {
    Problem p = profileProblem();
    p.KCROWN = 2;
    setLanes(p);
    p.KLANES = 1;
    for (int k = 1; k <= 3; ++k) {
        p.SEA(k) = 0.02;
        p.DEL(k) = 0.02 * p.WSEL(k);
    }
    p.SEDSI = 0.48;
    EXPECT_NEAR(elevationAt(p, 2100, 5), textbookProfile(2100), 1e-9);
    EXPECT_EQ(p.ISTAR, Word("*"));
}

TEST(Elevation, SuperelevationTransition) {
    Problem p = profileProblem();
    p.KCROWN = 1;
    setLanes(p);
    p.SEDSI = p.SEDSO = 0;
    // From normal crown at 1000 to 6 % at 2000, then held to 3000.
    p.NSEINT = 2;
    p.SESTA(1) = 1000;
    p.SESTA(2) = 2000;
    p.SESTA(3) = 3000;
    for (int k = 1; k <= 6; ++k) {
        const double sign = k <= 3 ? 1 : -1;
        p.SE(k, 1) = 0.02 * sign;
        p.SE(k, 2) = 0.06 * sign;
        p.SE(k, 3) = 0.06 * sign;
        p.RCSE(k, 1) = (p.SE(k, 2) - p.SE(k, 1)) / 1000;
        p.RCSE(k, 2) = 0;
    }
    struct Case {
        double sta, dtml, rate;  // rate: the side's cross slope, textbook interpolation
    } cases[] = {
        {1000, -18, 0.02}, {1500, -18, 0.04}, {1500, 20, -0.04},
        {2000, -3, 0.06},  {2500, 7, -0.06},  {1250, 12, -0.03},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sta);
        // Both pivots lie at offset 0: the cross slope times the offset.
        const double expected = textbookProfile(c.sta) + c.rate * c.dtml;
        EXPECT_NEAR(elevationAt(p, c.sta, c.dtml), expected, 1e-9);
        EXPECT_EQ(p.ISTAR, Word(" "));
    }
    // Before the first superelevation station, inside BACK STA.: error 13.
    p.BKSTA = 900;
    p.PVC(1) = 900;
    p.STA = 950;
    EXPECT_EQ(errorOf([&] { ELEVPT(p, false); }), ERTABL);
}

TEST(Elevation, DistanceToPreviousPoint) {
    Problem p = profileProblem();
    p.JT = 3;
    p.STA = 1500;
    p.DTML = 0;

    p.IL = 1;
    p.XPT = 10, p.YPT = 20;
    p.DTPP = 99;
    ELEVPT(p, true);
    EXPECT_EQ(p.DTPP, 0);  // first line
    EXPECT_EQ(p.XPP(3), 10);

    p.IL = 2;
    p.XPT = 13, p.YPT = 24;
    ELEVPT(p, true);
    EXPECT_DOUBLE_EQ(p.DTPP, 5);

    // Line 2 skips transverse line 3: line 3 gets 0, its point is stored.
    p.LTSK(2, 3) = 1;
    p.IL = 3;
    p.XPT = 16, p.YPT = 28;
    ELEVPT(p, true);
    EXPECT_EQ(p.DTPP, 0);
    EXPECT_EQ(p.XPP(3), 16);

    // Line 3 left out of the output: line 4 gets 0.
    p.LLSKIP(3) = 1;
    p.IL = 4;
    ELEVPT(p, true);
    EXPECT_EQ(p.DTPP, 0);

    // Without DT TO PP nothing is read or stored.
    p.IL = 2;
    p.LLSKIP(3) = 0;
    p.XPT = 100;
    p.DTPP = 7;
    ELEVPT(p, false);
    EXPECT_EQ(p.DTPP, 7);
    EXPECT_EQ(p.XPP(3), 16);
}

}  // namespace
}  // namespace dg
