// Bent construction: station and skew of every bent type on tangents and
// curves, against the plane geometry of the test alignments (a parallel
// at normal distance v to a line skewed by alpha crosses a tangent
// v / cos(alpha) further on; a parallel at v to a radius crosses the
// curve at polar angle asin(v / R) from it).
#include <gtest/gtest.h>

#include <cmath>

#include "bents.h"
#include "error_of.h"
#include "span_geometry.h"

namespace dg {
namespace {

using namespace testgeo;

BentCard card(const char* type, double s, double v = 0, double skew = 0) {
    BentCard c;
    c.type = Word(type);
    c.station = s;
    c.second = v;
    c.skew = skew;
    return c;
}

int errorOf(Problem& p, int bent, const BentCard& c) {
    return dg::errorOf([&] { BTGEOM(p, bent, c); });
}

// Both directions of travel on each axis and headings of both line forms.
class OnEveryHeading : public testing::TestWithParam<double> {};
INSTANTIATE_TEST_SUITE_P(Bents, OnEveryHeading, testing::Values(90.0, 270.0, 0.0, 180.0, 33.0, 213.0, 130.0));

TEST_P(OnEveryHeading, SkewAndPstaBents) {
    for (double radius : {0.0, 1000.0}) {
        SCOPED_TRACE(testing::Message() << "radius " << radius);
        const Route r{deg(GetParam()), radius};
        Problem p = problemOn(r);
        const double alpha = deg(25);

        ASSERT_EQ(errorOf(p, 1, card("SKEW", 10000, 0, alpha)), 0);
        EXPECT_EQ(p.BSTA(1), 10000);
        EXPECT_EQ(p.BSKEW(1), alpha);
        EXPECT_LT(offLine(p, 21, r.point(10000)), 1e-8);
        EXPECT_LT(lineAngleGap(p, 21, r.phi(10000) + alpha), 1e-12);

        // PSTA: direction from station 10000, station and skew from 10100;
        // on the curve the normal turns by 100 / R in between.
        ASSERT_EQ(errorOf(p, 2, card("PSTA", 10000, 10100, alpha)), 0);
        EXPECT_EQ(p.BSTA(2), 10100);
        const double wantSkew = alpha + (radius == 0 ? 0 : 100 / radius);
        EXPECT_NEAR(turn(p.BSKEW(2), wantSkew), 0, 1e-12);
        EXPECT_LT(offLine(p, 22, r.point(10100)), 1e-8);
        EXPECT_LT(lineAngleGap(p, 22, r.phi(10000) + alpha), 1e-12);
    }
}

TEST_P(OnEveryHeading, ParallelBentsOnATangent) {
    const Route r{deg(GetParam()), 0};
    for (double alpha : {0.0, deg(30), deg(-50)}) {
        for (double v : {20.0, -20.0}) {
            SCOPED_TRACE(testing::Message() << "alpha " << alpha << " v " << v);
            Problem p = problemOn(r);
            ASSERT_EQ(errorOf(p, 1, card("PARL", 10000, v, alpha)), 0);
            EXPECT_NEAR(p.BSTA(1), 10000 + v / std::cos(alpha), 1e-8);
            EXPECT_NEAR(turn(p.BSKEW(1), alpha), 0, 1e-12);
            EXPECT_LT(offLine(p, 21, r.point(p.BSTA(1))), 1e-8);
        }
    }
}

TEST_P(OnEveryHeading, ParallelBentsOnACurve) {
    const Route r{deg(GetParam()), 1000};
    const double psi = std::asin(20.0 / 1000);
    for (double v : {20.0, -20.0}) {
        SCOPED_TRACE(testing::Message() << "v " << v);
        Problem p = problemOn(r);
        ASSERT_EQ(errorOf(p, 1, card("PARL", 10000, v)), 0);
        const double sign = v > 0 ? 1 : -1;
        EXPECT_NEAR(p.BSTA(1), 10000 + sign * 1000 * psi, 1e-8);
        EXPECT_NEAR(turn(p.BSKEW(1), sign * psi), 0, 1e-12);
        // The bent stays parallel to the radius at 10000.
        EXPECT_LT(lineAngleGap(p, 21, r.phi(10000)), 1e-12);
    }
}

TEST_P(OnEveryHeading, AheadBentParallelToTheBackBent) {
    for (double radius : {0.0, 1000.0}) {
        SCOPED_TRACE(testing::Message() << "radius " << radius);
        const Route r{deg(GetParam()), radius};
        Problem p = problemOn(r);
        ASSERT_EQ(errorOf(p, 1, card("SKEW", 10000)), 0);

        // A distance: square at 100+50 on a tangent; on the curve the
        // parallel to the radius crosses at asin(50 / R) from it.
        ASSERT_EQ(errorOf(p, 2, card("PREV", 0, 50)), 0);
        if (radius == 0) {
            EXPECT_NEAR(p.BSTA(2), 10050, 1e-8);
            EXPECT_NEAR(p.BSKEW(2), 0, 1e-12);
        } else {
            const double psi = std::asin(50.0 / radius);
            EXPECT_NEAR(p.BSTA(2), 10000 + radius * psi, 1e-8);
            EXPECT_NEAR(turn(p.BSKEW(2), psi), 0, 1e-12);
        }
        EXPECT_EQ(p.ANGLT(22), p.ANGLT(21));

        // No distance, a station: through the alignment point at 101+00,
        // its skew the back bent's direction minus the normal there.
        ASSERT_EQ(errorOf(p, 2, card("PREV", 10100, 0)), 0);
        EXPECT_EQ(p.BSTA(2), 10100);
        EXPECT_NEAR(turn(p.BSKEW(2), radius == 0 ? 0 : 0.1), 0, 1e-12);
        EXPECT_LT(offLine(p, 22, r.point(10100)), 1e-8);
    }
}

TEST(Tlfin, MovesALineOnTheWrongSide) {
    // Travel toward -x along y = -1000: station 10000 + t lies at x = -t.
    const Route r{deg(270), 0};
    Problem p = problemOn(r);
    ASSERT_EQ(errorOf(p, 1, card("SKEW", 10000)), 0);
    ASSERT_EQ(p.ITLT(21), 2);  // x = m y + b, the square line x = 0
    // Moved by +20 in its intercept it lies at x = 20, 20 ft behind the
    // bent: asked to lie 20 ahead, TLFIN moves it to x = -20.
    p.ITLT(22) = p.ITLT(21);
    p.MTL(22) = p.MTL(21);
    p.ANGLT(22) = p.ANGLT(21);
    p.BTL(22) = p.BTL(21) + 20 * p.SRMST(1);
    const TlfinResult t = TLFIN(p, 22, 20, p.SRMST(1), 10000);
    EXPECT_NEAR(t.station, 10020, 1e-8);
    EXPECT_NEAR(p.BTL(22), -20, 1e-8);
    EXPECT_NEAR(t.skew, 0, 1e-12);
    EXPECT_NEAR(t.x, -20, 1e-8);
    EXPECT_NEAR(t.y, -1000, 1e-8);
    EXPECT_EQ(t.element, 2);
    // At the reference station itself there is no side: error 16.
    p.BTL(22) = p.BTL(21);
    EXPECT_THROW(TLFIN(p, 22, 20, p.SRMST(1), 10000), ProblemError);
}

TEST(Bents, ImpossibleAndRefusedCards) {
    const Route r{deg(90), 1000};
    Problem p = problemOn(r);
    EXPECT_EQ(errorOf(p, 1, card("PARL", 10000, 0)), ERIMPS);  // zero distance
    EXPECT_EQ(errorOf(p, 1, card("XXXX", 10000)), ERBENT);
    EXPECT_EQ(errorOf(p, 2, card("PREV", 0, 0)), ERBENT);
    EXPECT_EQ(errorOf(p, 1, card("PREV", 10000, 10)), ERBENT);

    // A parallel bent that never meets the alignment: a curve of radius
    // 1000 and a parallel 1500 ft from its radius.
    EXPECT_EQ(errorOf(p, 1, card("PARL", 10000, 1500)), ERNOIX);
}

TEST(Bents, SameTakesOverTheAheadBentOfThisProblem) {
    const Route r{deg(60), 1000};
    Problem p = problemOn(r);

    // First span: SAME is refused (no ahead bent yet).
    EXPECT_EQ(errorOf(p, 1, card("SAME", 0)), ERBENT);

    ASSERT_EQ(errorOf(p, 1, card("SKEW", 10000)), 0);
    p.IEBC(22) = 3;
    p.ISCA(22) = Word(" 7");
    p.ITRMKS(1, 22) = Word("AHEA");
    p.ITRMKS(4, 22) = Word("DS");
    ASSERT_EQ(errorOf(p, 2, card("PSTA", 10100, 10150, deg(10))), 0);
    EXPECT_TRUE(p.aheadBentBuilt);
    EXPECT_EQ(errorOf(p, 2, card("SAME", 0)), ERBENT);  // never on the ahead bent

    // Second span: the back bent is the ahead bent just built; the card's
    // own skip flags stay.
    p.IFIRST = 2;
    p.LTSK(4, 21) = 1;
    p.IFCA(21) = Word("SAME");
    ASSERT_EQ(errorOf(p, 1, card("SAME", 12345, 99, 1.0)), 0);
    EXPECT_EQ(p.BSTA(1), p.BSTA(2));
    EXPECT_EQ(p.BSKEW(1), p.BSKEW(2));
    EXPECT_EQ(p.ITLT(21), p.ITLT(22));
    EXPECT_EQ(p.MTL(21), p.MTL(22));
    EXPECT_EQ(p.BTL(21), p.BTL(22));
    EXPECT_EQ(p.ANGLT(21), p.ANGLT(22));
    EXPECT_EQ(p.SRMST(1), p.SRMST(2));
    EXPECT_EQ(p.IEBC(21), 3);
    EXPECT_EQ(p.ISCA(21), Word(" 7"));
    EXPECT_EQ(p.ITRMKS(1, 21), Word("AHEA"));
    EXPECT_EQ(p.ITRMKS(4, 21), Word("DS"));
    EXPECT_EQ(p.IFCA(21), Word("SAME"));
    EXPECT_EQ(p.LTSK(4, 21), 1);

    // After a coordinate first span the problem has no ahead bent of its
    // own: one left over from an earlier problem is not taken.
    Problem later = problemOn(r);
    later.IFIRST = 2;
    later.aheadBentBuilt = false;
    EXPECT_EQ(errorOf(later, 1, card("SAME", 0)), ERBENT);
}

}  // namespace
}  // namespace dg
