// Line ends on the bents of a span, against plane geometry worked out in
// the test: offset points p(s) + d n(s) on square bents, the crossing of
// a skewed line with a circle from the quadratic |P + t u| = R', arc
// lengths R' x (polar angle), chords 2 R' sin(delta / 2), and spiral
// lengths by Simpson integration of the arc element |a| sqrt(1 + u^2).
#include <gtest/gtest.h>

#include <cmath>

#include "bents.h"
#include "error_of.h"
#include "line_ends.h"
#include "line_geometry.h"
#include "line_procs.h"
#include "railing.h"
#include "span_geometry.h"

namespace dg {
namespace {

using namespace testgeo;

constexpr double kTol = 1e-7;

void bents(Problem& p, double s1, double s2, double skew1 = 0, double skew2 = 0) {
    BentCard b;
    b.type = Word("SKEW");
    b.station = s1;
    b.skew = skew1;
    BTGEOM(p, 1, b);
    b.station = s2;
    b.skew = skew2;
    BTGEOM(p, 2, b);
}

void line(Problem& p, int i, const char* type, int state, int form, double d, int ref = 0) {
    p.ILTYPE(i) = Word(type);
    p.LLS(i) = state;
    p.LLT(i) = form;
    p.RC(i) = d;
    p.IREFL(i) = ref;
    p.MLL(i) = p.BLL(i) = p.ANGLL(i) = p.SINL(i) = p.COSL(i) = p.SRMSL(i) = 0;
    p.RAD(i) = p.RSQL(i) = 0;
    if (i > p.NLINES) p.NLINES = i;
}

// A fixed straight line through q at direction theta (as STP or COR).
void fixedStraight(Problem& p, int i, P2 q, double theta, double d = 0) {
    line(p, i, "STP", 0, 0, d);
    const StraightLine l = lineThrough(q.x, q.y, theta);
    p.LLT(i) = l.form;
    p.MLL(i) = l.m;
    p.BLL(i) = l.b;
    p.ANGLL(i) = theta;
    p.SINL(i) = l.sinA;
    p.COSL(i) = l.cosA;
    p.SRMSL(i) = l.srm;
}

// A railing on fixed straight line r, completed before the spans as the
// parallel at distance d0.
void railingOnStraight(Problem& p, int i, int r, double d0) {
    line(p, i, "RLG", 0, p.LLT(r), d0, r);
    p.MLL(i) = p.MLL(r);
    p.BLL(i) = p.BLL(r) + d0 * p.SRMSL(r);
    p.ANGLL(i) = p.ANGLL(r);
    p.SINL(i) = p.SINL(r);
    p.COSL(i) = p.COSL(r);
    p.SRMSL(i) = p.SRMSL(r);
}

// A curve taper about the origin: offset dr at station sta, changing by
// tr per 100 ft of arc of the element of radius R.
void curveTaper(Problem& p, int i, double dr, double sta, double tr) {
    line(p, i, "CTP", 2, 0, dr);
    ALGNPT(p, sta, kAlgnFull);
    const double a = p.RCC(2) * tr / 100;
    const double rho = (p.RCC(2) + dr) * (a < 0 ? -1 : 1);
    p.MLL(i) = a;
    p.RAD(i) = rho;
    p.BLL(i) = spiralArcValue(a, rho);
    p.RSQL(i) = p.PHI;
}

void railingOnSpiral(Problem& p, int i, int r, double d0) {
    line(p, i, "RLG", 2, 0, d0, r);
    const double a = p.MLL(r);
    const double rho = p.RAD(r) + d0 * (a < 0 ? -1 : 1);
    p.MLL(i) = a;
    p.RAD(i) = rho;
    p.RSQL(i) = p.RSQL(r);
    p.BLL(i) = spiralArcValue(a, rho);
}

P2 backEnd(const Problem& p, int i) { return {p.XBL(i), p.YBL(i)}; }
P2 aheadEnd(const Problem& p, int i) { return {p.XAL(i), p.YAL(i)}; }

void expectNear(P2 got, P2 want, double tol = kTol) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
}

// A tangent up to station pcc, then a curve of radius 1000 to 110+00;
// the curve's normal at 105+00 has direction `normal`.
Problem tangentThenCurve(double pcc, double normal) {
    Problem p;
    initConstants(p);
    p.BKSTA = 9000;
    p.AHSTA = 11000;
    p.REFSTA(2) = 10500;
    p.PCC(2) = pcc;
    p.PTC(2) = 11000;
    p.DC(2) = 0.1;
    p.DC(4) = normal;
    setupAlignment(p);
    p.IFIRST = 1;
    return p;
}

class LineEndHeading : public testing::TestWithParam<double> {};
INSTANTIATE_TEST_SUITE_P(LineEnds, LineEndHeading, testing::Values(90.0, 270.0, 0.0, 180.0, 33.0, 213.0, 130.0));

// A line parallel to a tangent at offset 12 on two square bents.
TEST_P(LineEndHeading, OffsetLinesOnATangent) {
    const Route r{deg(GetParam()), 0};
    Problem p = problemOn(r);
    bents(p, 10000, 10100);
    line(p, 1, "CRD", -1, 1, 12);
    line(p, 2, "ARC", -1, 0, -7.5);
    LNENDS(p);
    for (int i : {1, 2}) {
        SCOPED_TRACE(i);
        const double d = p.RC(i);
        expectNear(backEnd(p, i), r.point(10000) + d * dir(r.phi(10000)));
        expectNear(aheadEnd(p, i), r.point(10100) + d * dir(r.phi(10100)));
        EXPECT_NEAR(p.STABK(i), 10000, kTol);
        EXPECT_NEAR(p.STAAH(i), 10100, kTol);
        EXPECT_NEAR(p.DCLB(i), d, kTol);
        EXPECT_NEAR(p.DCLA(i), d, kTol);
        EXPECT_NEAR(p.LENGL(i), 100, kTol);
        EXPECT_EQ(p.LLST(i), 0);
        EXPECT_EQ(p.ICB(i), 2);
        // A chord: polar angles its direction + 90 degrees, end angles the
        // bent directions minus its direction (square: +-90 degrees).
        EXPECT_EQ(p.PHIB(i), p.ANGLL(i) + kPIO2);
        EXPECT_EQ(p.PHIA(i), p.PHIB(i));
        EXPECT_NEAR(std::fabs(std::remainder(p.BETAB(i), kPI)), kPIO2, 1e-9);
        EXPECT_NEAR(std::fabs(std::remainder(p.ANGLL(i) - (r.phi(10000) - kPIO2), kPI)), 0, 1e-9);
        EXPECT_EQ(p.INTBT(i), 0);
    }
}

TEST_P(LineEndHeading, ArcAndChordOnACurveWithSkewedBents) {
    const double R = 1000, d = 12, Rp = R + d;
    const Route r{deg(GetParam()), R};
    Problem p = problemOn(r);
    const double skew = deg(20);
    bents(p, 10000, 10100, skew, 0);
    line(p, 1, "ARC", -1, 0, d);
    line(p, 2, "CRD", -1, 1, d);
    LNENDS(p);

    // Back end: the skewed line P + t u meets the circle of radius R'.
    const P2 P = r.point(10000);
    const P2 u = dir(r.phi(10000) + skew);
    const double pu = dot(P, u);
    const double t = -pu + std::sqrt(pu * pu - dot(P, P) + Rp * Rp);
    const P2 back = P + t * u;
    const P2 ahead = Rp * dir(r.phi(10100));
    const double phiBack = std::atan2(back.y, back.x);
    const double delta = turn(phiBack, r.phi(10100));

    for (int i : {1, 2}) {
        SCOPED_TRACE(i);
        expectNear(backEnd(p, i), back);
        expectNear(aheadEnd(p, i), ahead);
        EXPECT_NEAR(p.DCLB(i), d, kTol);
        EXPECT_NEAR(p.STABK(i), 10000 + R * turn(r.phi(10000), phiBack), kTol);
        EXPECT_NEAR(p.STAAH(i), 10100, kTol);
    }
    // The concentric arc: radius R', length R' x delta, polar angles about
    // the centre, end angles the bent directions minus those.
    EXPECT_EQ(p.LLST(1), 0);
    EXPECT_EQ(p.LLTT(1), 0);
    EXPECT_NEAR(p.RAD(1), Rp, 1e-12);
    EXPECT_NEAR(p.LENGL(1), Rp * delta, kTol);
    EXPECT_NEAR(turn(p.PHIB(1), phiBack), 0, 1e-12);
    EXPECT_NEAR(turn(p.BETAB(1), r.phi(10000) + skew - phiBack), 0, 1e-9);
    EXPECT_NEAR(std::remainder(p.BETAA(1), kPI), 0, 1e-9);
    // The chord: 2 R' sin(delta / 2) between the same ends.
    EXPECT_NEAR(p.LENGL(2), 2 * Rp * std::sin(delta / 2), kTol);
    EXPECT_TRUE(p.LLTT(2) == 1 || p.LLTT(2) == 2);
    EXPECT_EQ(p.PHIB(2), p.ANGLL(2) + kPIO2);
    EXPECT_NEAR(p.BETAB(2), p.ANGLT(21) - p.ANGLL(2), 1e-15);
}

TEST_P(LineEndHeading, ParallelsAndLinesThroughABentPoint) {
    const double R = 1500;
    const Route r{deg(GetParam()), R};
    Problem p = problemOn(r);
    bents(p, 10000, 10120, deg(-10), deg(15));
    // Line 1 on line 4, which comes later in the list.
    line(p, 1, "PAR", -1, 1, 3, 4);
    line(p, 2, "PIA", -1, 1, 2, 4);
    line(p, 3, "PIB", -1, 1, -4, 4);
    line(p, 4, "CRD", -1, 1, 10);
    LNENDS(p);

    const P2 cb = backEnd(p, 4), ca = aheadEnd(p, 4);
    const P2 chord = (1.0 / len(ca - cb)) * (ca - cb);
    auto distFromChord = [&](P2 q) { return chord.x * (q.y - cb.y) - chord.y * (q.x - cb.x); };
    for (int i : {1, 2, 3}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(p.LLST(i), 0);
        EXPECT_EQ(p.ANGLL(i), p.ANGLL(4));
        // Parallel to the chord, ends on the bents.
        EXPECT_NEAR(distFromChord(backEnd(p, i)), distFromChord(aheadEnd(p, i)), 1e-7);
        EXPECT_LT(offLine(p, 21, backEnd(p, i)), 1e-7);
        EXPECT_LT(offLine(p, 22, aheadEnd(p, i)), 1e-7);
        EXPECT_NEAR(p.LENGL(i), len(aheadEnd(p, i) - backEnd(p, i)), 1e-9);
    }
    // PAR at 3 from the chord (on its left: ParallelToAChordKeepsItsSide).
    EXPECT_NEAR(std::fabs(distFromChord(backEnd(p, 1))), 3, 1e-7);
    // PIA through the ahead bent's point at offset 10 + 2 from the
    // alignment, PIB through the back bent's point at 10 - 4.
    EXPECT_NEAR(p.DCLA(2), 12, 1e-7);
    EXPECT_NEAR(p.DCLB(3), 6, 1e-7);
}

// A PAR line on a chord built in the span lies on the side its offset
// names, left of the direction of travel for a positive one, whichever
// way the bridge heads: on a curve, and on the tangent of a curved
// alignment, where it must agree with the same line on a lone tangent.
TEST_P(LineEndHeading, ParallelToAChordKeepsItsSide) {
    for (double radius : {1500.0, 0.0}) {
        SCOPED_TRACE(testing::Message() << "radius " << radius);
        Problem p;
        if (radius > 0) {
            p = problemOn(Route{deg(GetParam()), radius});
        } else {
            // The bents at 99+00 and 100+00 both lie on the tangent.
            p = tangentThenCurve(10100, deg(GetParam()));
        }
        bents(p, 9900, 10000, deg(-10), deg(15));
        line(p, 1, "CRD", -1, 1, -16);
        line(p, 2, "PAR", -1, 1, 4, 1);
        LNENDS(p);
        const P2 cb = backEnd(p, 1), ca = aheadEnd(p, 1);
        const P2 chord = (1.0 / len(ca - cb)) * (ca - cb);
        auto leftOfChord = [&](P2 q) { return chord.x * (q.y - cb.y) - chord.y * (q.x - cb.x); };
        EXPECT_NEAR(leftOfChord(backEnd(p, 2)), 4, 1e-7);
        EXPECT_NEAR(leftOfChord(aheadEnd(p, 2)), 4, 1e-7);
        if (radius == 0) {
            EXPECT_NEAR(p.DCLB(2), -12, 1e-7);
            EXPECT_NEAR(p.DCLA(2), -12, 1e-7);
        }
    }
}

TEST(LineEnds, AlignmentParallelAcrossTwoElements) {
    // Tangent to 100+00 (PCC), then a curve of radius 1000: an ARC line at
    // offset 10 from 99+00 (tangent) to 101+00 (curve) keeps no geometry
    // of its own; its length is 100 + 100 x 1010 / 1000.
    Problem p = tangentThenCurve(10000, deg(80));
    ASSERT_EQ(p.LLT(31), 1);
    bents(p, 9900, 10100);
    line(p, 1, "ARC", -1, 0, 10);
    LNENDS(p);
    EXPECT_EQ(p.LLST(1), -1);
    EXPECT_EQ(p.ICB(1), 1);
    EXPECT_EQ(p.ICA(1), 2);
    EXPECT_NEAR(p.STABK(1), 9900, kTol);
    EXPECT_NEAR(p.STAAH(1), 10100, kTol);
    EXPECT_NEAR(p.LENGL(1), 201.0, kTol);
    // The ahead end's polar angle is about the curve's centre.
    EXPECT_NEAR(turn(p.PHIA(1), std::atan2(p.YAL(1) - p.YZC(2), p.XAL(1) - p.XZC(2))), 0, 1e-12);

    // A railing 1.5 outside it, with every railing-flag pair: its ends at
    // offset 11.5 on both elements, its length 100 + 100 x 1011.5 / 1000.
    for (int f1 : {0, 1}) {
        for (int f2 : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "flags " << f1 << f2);
            p.IEBC(21) = f1;
            p.IEBC(22) = f2;
            line(p, 2, "RLG", -1, 0, 1.5, 1);
            LNENDS(p);
            EXPECT_NEAR(p.DCLB(2), 11.5, kTol);
            EXPECT_NEAR(p.DCLA(2), 11.5, kTol);
            EXPECT_NEAR(p.STABK(2), 9900, kTol);
            EXPECT_NEAR(p.STAAH(2), 10100, kTol);
            EXPECT_EQ(p.LLST(2), -1);
            EXPECT_NEAR(p.LENGL(2), 100 + 101.15, kTol);
        }
    }
}

// Railing lines on a chord: every railing-flag pair gives ends 1.5 ft
// further from the alignment than the chord's, on the same side, in both
// directions of travel. On square bents of a tangent the placed and the
// crossed ends coincide.
TEST_P(LineEndHeading, RailingOnAChordWithEveryFlagPair) {
    for (double radius : {0.0, 800.0}) {
        for (int f1 : {0, 1}) {
            for (int f2 : {0, 1}) {
                SCOPED_TRACE(testing::Message() << "radius " << radius << " flags " << f1 << f2);
                const Route r{deg(GetParam()), radius};
                Problem p = problemOn(r);
                bents(p, 10000, 10100);
                p.IEBC(21) = f1;
                p.IEBC(22) = f2;
                line(p, 1, "RLG", -1, 0, 1.5, 2);
                line(p, 2, "CRD", -1, 1, 12);
                LNENDS(p);
                EXPECT_NEAR(p.DCLB(1), 13.5, radius == 0 ? kTol : 0.01);
                EXPECT_NEAR(p.DCLA(1), 13.5, radius == 0 ? kTol : 0.01);
                if (radius == 0) {
                    expectNear(backEnd(p, 1), r.point(10000) + 13.5 * dir(r.phi(10000)));
                    expectNear(aheadEnd(p, 1), r.point(10100) + 13.5 * dir(r.phi(10100)));
                    EXPECT_NEAR(p.LENGL(1), 100, kTol);
                }
                // Ends placed from the chord are square to it, end angle 0.
                if (f1 == 0) { EXPECT_EQ(p.BETAB(1), 0); }
                if (f2 == 0) { EXPECT_EQ(p.BETAA(1), 0); }
                if (f1 == 0) { EXPECT_NEAR(len(backEnd(p, 1) - backEnd(p, 2)), 1.5, 1e-9); }
                if (f2 == 0) { EXPECT_NEAR(len(aheadEnd(p, 1) - aheadEnd(p, 2)), 1.5, 1e-9); }
                EXPECT_EQ(p.LLST(1), 0);  // a chord through its ends
            }
        }
    }
}

// A railing on a fixed straight line whose direction runs either way: the
// railing line lies at +2 by its parallel; an end placed from the
// reference goes to that same side, so both ends lie on the railing.
TEST_P(LineEndHeading, RailingOnAFixedStraightLineKeepsItsSide) {
    const Route r{deg(GetParam()), 0};
    for (double along : {0.0, kPI}) {
        for (int f1 : {0, 1}) {
            for (int f2 : {0, 1}) {
                SCOPED_TRACE(testing::Message() << "along " << along << " flags " << f1 << f2);
                Problem p = problemOn(r);
                bents(p, 10000, 10100);
                p.IEBC(21) = f1;
                p.IEBC(22) = f2;
                // A taper line through the alignment point at 100+50, 5
                // degrees off the direction of travel, one way or the other.
                fixedStraight(p, 1, r.point(10050), r.phi(10050) - kPIO2 + deg(5) + along);
                railingOnStraight(p, 2, 1, 2.0);
                LNENDS(p);
                for (P2 q : {backEnd(p, 2), aheadEnd(p, 2)}) {
                    const double m = p.MLL(2), b = p.BLL(2);
                    const double res = p.LLTT(2) == 1 ? q.y - m * q.x - b : q.x - m * q.y - b;
                    EXPECT_NEAR(res / p.SRMSL(2), 0, 1e-9);
                }
                EXPECT_NEAR(p.LENGL(2), len(aheadEnd(p, 2) - backEnd(p, 2)), 1e-9);
            }
        }
    }
}

// A single tangent: the chord at 12 and its railing at 1.5 become fixed
// parallels to the tangent before the spans, by the tangent's signed
// sqrt(1 + m^2). Every railing-flag pair puts both railing ends at 13.5
// left of travel, whichever way the tangent heads.
TEST_P(LineEndHeading, RailingOnATangentParallelKeepsItsSide) {
    const Route r{deg(GetParam()), 0};
    for (int f1 : {0, 1}) {
        for (int f2 : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "flags " << f1 << f2);
            Problem p = problemOn(r);
            p.KALIGN = 1;
            bents(p, 10000, 10100);
            p.IEBC(21) = f1;
            p.IEBC(22) = f2;
            line(p, 1, "CRD", -1, 1, 12);
            line(p, 2, "RLG", -1, 0, 1.5, 1);
            LLREFS(p);
            ASSERT_EQ(p.LLS(2), 0);
            LNENDS(p);
            expectNear(backEnd(p, 2), r.point(10000) + 13.5 * dir(r.phi(10000)));
            expectNear(aheadEnd(p, 2), r.point(10100) + 13.5 * dir(r.phi(10100)));
            EXPECT_NEAR(p.DCLB(2), 13.5, kTol);
            EXPECT_NEAR(p.DCLA(2), 13.5, kTol);
            EXPECT_NEAR(p.LENGL(2), 100, kTol);
        }
    }
}

TEST(LineEnds, RailingOnACircleIsPlacedAlongTheRadius) {
    const Route r{deg(90), 1000};
    Problem p = problemOn(r);
    bents(p, 10000, 10100, deg(5), deg(-4));
    // A curve offset line: circle of radius 600 about (0, 450); a railing
    // at 4 on it, concentric, radius 604.
    line(p, 1, "COS", 0, 0, 0);
    p.MLL(1) = 0;
    p.BLL(1) = 450;
    p.RAD(1) = 600;
    p.RSQL(1) = 600 * 600;
    line(p, 2, "RLG", 0, 0, 4, 1);
    p.MLL(2) = 0;
    p.BLL(2) = 450;
    p.RAD(2) = 604;
    p.RSQL(2) = 604 * 604;
    p.IEBC(21) = 0;
    p.IEBC(22) = 0;
    LNENDS(p);
    const P2 c{0, 450};
    EXPECT_NEAR(len(backEnd(p, 1) - c), 600, kTol);
    EXPECT_NEAR(len(backEnd(p, 2) - c), 604, kTol);
    EXPECT_NEAR(len(aheadEnd(p, 2) - c), 604, kTol);
    expectNear(backEnd(p, 2), c + (604.0 / 600) * (backEnd(p, 1) - c));
    expectNear(aheadEnd(p, 2), c + (604.0 / 600) * (aheadEnd(p, 1) - c));
    // Lengths along the curve offset arcs: radius x polar angle.
    const double dphi = turn(std::atan2(p.YBL(1) - 450, p.XBL(1)), std::atan2(p.YAL(1) - 450, p.XAL(1)));
    EXPECT_NEAR(p.LENGL(1), 600 * dphi, 1e-7);
    EXPECT_NEAR(p.LENGL(2), 604 * dphi, 1e-7);
}

// Arc length along a spiral about the origin between two polar angles,
// r = r0 + a (phi0 - phi), by Simpson's rule.
double spiralArcByIntegral(double a, double r0, double phi0, double phiFrom, double phiTo) {
    const int n = 4000;
    const double h = (phiTo - phiFrom) / n;
    auto f = [&](double phi) {
        const double rr = r0 + a * (phi0 - phi);
        return std::sqrt(rr * rr + a * a);
    };
    double s = f(phiFrom) + f(phiTo);
    for (int k = 1; k < n; ++k) s += f(phiFrom + k * h) * (k % 2 ? 4 : 2);
    return std::fabs(s * h / 3);
}

TEST_P(LineEndHeading, CurveTaperAndItsRailings) {
    const double R = 1000;
    const Route r{deg(GetParam()), R};
    for (double tr : {2.0, -3.0}) {
        SCOPED_TRACE(testing::Message() << "taper " << tr);
        Problem p = problemOn(r);
        bents(p, 10000, 10150, deg(12), deg(-8));
        curveTaper(p, 1, 20, 9950, tr);
        railingOnSpiral(p, 2, 1, 1.5);  // crossed by both bents
        railingOnSpiral(p, 3, 1, 1.5);  // placed from line 1 at both ends
        const double a = p.MLL(1), r0 = R + 20, phi0 = r.phi(9950);
        p.IEBC(21) = 1;
        p.IEBC(22) = 1;
        LNENDS(p);
        // The ends lie on the bents and on the spiral r0 + a (phi0 - phi).
        for (P2 q : {backEnd(p, 1), aheadEnd(p, 1)}) {
            const double phi = phi0 + turn(std::atan2(q.y, q.x), phi0);
            EXPECT_NEAR(len(q), r0 + a * (phi0 - phi), 2e-5);
        }
        EXPECT_LT(offLine(p, 21, backEnd(p, 1)), 1e-8);
        EXPECT_LT(offLine(p, 22, aheadEnd(p, 1)), 1e-8);
        const double phiB = phi0 + turn(std::atan2(p.YBL(1), p.XBL(1)), phi0);
        const double phiA = phi0 + turn(std::atan2(p.YAL(1), p.XAL(1)), phi0);
        EXPECT_NEAR(p.LENGL(1), spiralArcByIntegral(a, r0, phi0, phiB, phiA), 1e-4);
        // The back end is the base point now.
        EXPECT_NEAR(std::fabs(p.RAD(1)), len(backEnd(p, 1)), 2e-5);
        EXPECT_NEAR(turn(p.RSQL(1), phiB), 0, 1e-12);
        EXPECT_NEAR(p.BLL(1), spiralArcValue(a, p.RAD(1)), 1e-9);
        // The point at the line's length from the back end is its ahead end.
        const SpiralPoint atEnd = RLGLEN(p, 1, LengthAlong{p.LENGL(1)});
        expectNear({atEnd.x, atEnd.y}, aheadEnd(p, 1), 1e-4);
        // The railing crossed by both bents: the spiral 1.5 further out.
        for (P2 q : {backEnd(p, 2), aheadEnd(p, 2)}) {
            const double phi = phi0 + turn(std::atan2(q.y, q.x), phi0);
            EXPECT_NEAR(len(q), r0 + 1.5 + a * (phi0 - phi), 2e-5);
        }
        const double pB2 = phi0 + turn(std::atan2(p.YBL(2), p.XBL(2)), phi0);
        const double pA2 = phi0 + turn(std::atan2(p.YAL(2), p.XAL(2)), phi0);
        EXPECT_NEAR(p.LENGL(2), spiralArcByIntegral(a, r0 + 1.5, phi0, pB2, pA2), 1e-4);

        // Railing flags 0: a second span whose bents cross neither railing.
        bents(p, 10150, 10300, deg(-8), 0);
        p.IEBC(21) = 0;
        p.IEBC(22) = 0;
        LNENDS(p);
        expectNear(backEnd(p, 3), ((len(backEnd(p, 1)) + 1.5) / len(backEnd(p, 1))) * backEnd(p, 1), 1e-9);
        expectNear(aheadEnd(p, 3), ((len(aheadEnd(p, 1)) + 1.5) / len(aheadEnd(p, 1))) * aheadEnd(p, 1), 1e-9);
        const double q0 = phi0 + turn(std::atan2(p.YBL(1), p.XBL(1)), phi0);
        const double q1 = phi0 + turn(std::atan2(p.YAL(1), p.XAL(1)), phi0);
        EXPECT_NEAR(p.LENGL(3), spiralArcByIntegral(a, r0 + 1.5, phi0, q0, q1), 1e-4);
        EXPECT_EQ(p.BETAB(3), 0);
        EXPECT_EQ(p.BETAA(3), 0);
    }
}

TEST(LineEnds, ReferenceErrors) {
    const Route r{deg(90), 1000};
    // A PAR line on an arc that became a circle in this span.
    Problem p = problemOn(r);
    bents(p, 10000, 10100);
    line(p, 1, "ARC", -1, 0, 12);
    line(p, 2, "PAR", -1, 1, 3, 1);
    EXPECT_EQ(errorOf([&] { LNENDS(p); }), ERLLIN);

    // A railing on a PAR line, which has a reference line of its own.
    Problem q = problemOn(r);
    bents(q, 10000, 10100);
    line(q, 1, "CRD", -1, 1, 12);
    line(q, 2, "PAR", -1, 1, 3, 1);
    line(q, 3, "RLG", -1, 0, 1, 2);
    EXPECT_EQ(errorOf([&] { LNENDS(q); }), ERLLIN);

    // An arc that follows a tangent and a curve of radius 1000 at -1200,
    // beyond the curve's centre: error 16 rather than bent ends on the
    // far side of the curve.
    for (double d : {-1000.0, -1200.0}) {
        Problem t = tangentThenCurve(10200, deg(90));
        bents(t, 10300, 10400);
        line(t, 1, "ARC", -1, 0, d);
        EXPECT_EQ(errorOf([&] { LNENDS(t); }), ERIMPS) << d;
    }

    // A bent that misses a fixed line: a parallel to the bent itself.
    Problem s = problemOn(Route{deg(90), 0});
    bents(s, 10000, 10100);
    fixedStraight(s, 1, {5, 0}, s.ANGLT(21));
    EXPECT_EQ(errorOf([&] { LNENDS(s); }), ERNOIX);
}

}  // namespace
}  // namespace dg
