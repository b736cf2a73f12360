// Longitudinal line geometry against the roads of road_fixture.h: every
// line is checked by points it must pass through (a point at a station
// and offset of the road, computed independently), circles by centre and
// radius, the curve taper's spiral by its defining property and a
// numerical integral of its arc length.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "error_of.h"
#include "line_geometry.h"
#include "road_fixture.h"

namespace dg {
namespace {

using namespace testroad;

constexpr double kTol = 1e-7;

LineCard card(int n, const char* type, int ref, double dr, double sta = 0, double tr = 0,
              double y2 = 0) {
    LineCard c;
    c.n = n;
    c.ITYPE = Word(type);
    c.IREF = ref;
    c.DR = dr;
    c.STA = sta;
    c.TR = tr;
    c.Y2 = y2;
    return c;
}

// A block as the card step hands it over, then the reference passes.
void build(Problem& p, const std::vector<LineCard>& cards) {
    for (const LineCard& c : cards) {
        p.ILTYPE(c.n) = c.ITYPE;
        LLGEOM(p, c);
    }
    p.NLINES = static_cast<int>(cards.size());
    LLREFS(p);
}

void expectThrough(const Problem& p, int i, P2 q) {
    EXPECT_NEAR(onLine(p.LLT(i), p.MLL(i), p.BLL(i), q), 0, kTol) << "line " << i;
}

TEST(LineGeometry, ParallelsOnASingleTangentLieLeftOfTravel) {
    // Eastbound, northbound, westbound, southbound and between.
    for (double a : {90.0, 180.0, 270.0, 0.0, 135.0, -60.0}) {
        SCOPED_TRACE(a);
        Road r{.refAngle = deg(a)};
        Problem p = r.problem();
        ASSERT_EQ(p.KALIGN, 1);
        build(p, {card(1, "CRD", 0, 12), card(2, "PIA", 1, 3), card(3, "RLG", 1, 2),
                  card(4, "PAR", 1, 5), card(5, "ARC", 0, -8), card(6, "PIB", 5, 1)});
        const double off[] = {12, 15, 14, 17, -8, -7};
        const double own[] = {12, 3, 2, 5, -8, 1};
        for (int i = 1; i <= 6; ++i) {
            EXPECT_EQ(p.LLS(i), 0);
            EXPECT_EQ(p.RC(i), own[i - 1]);
            for (double s : {-300.0, 900.0, 1700.0}) expectThrough(p, i, r.at(s, off[i - 1]));
            EXPECT_NEAR(std::remainder(p.ANGLL(i) - (deg(a) - kPIO2), 2 * kPI), 0, 1e-12);
        }
    }
}

TEST(LineGeometry, StraightTaper) {
    // Offset 5 at station 1000 growing 2 ft per 100 ft: on a tangent the
    // line holds offset 5 + 0.02 L at station 1000 + L. A control station
    // before BACK STA. is taken on element 2 extended.
    for (double a : {90.0, 200.0, 290.0, 10.0}) {
        for (double sta : {1000.0, -50.0}) {
            SCOPED_TRACE(testing::Message() << a << " " << sta);
            Road r{.refAngle = deg(a)};
            Problem p = r.problem();
            build(p, {card(1, "STP", 0, 5, sta, 2)});
            EXPECT_EQ(p.LLS(1), 0);
            for (double L : {-100.0, 0.0, 250.0}) expectThrough(p, 1, r.at(sta + L, 5 + 0.02 * L));
        }
    }
}

TEST(LineGeometry, StraightTaperOnACurveStartsAlongTheCurve) {
    Road r{.refAngle = deg(160), .radius = 1500};
    Problem p = r.problem();
    build(p, {card(1, "STP", 0, -4, 1100, -3)});
    const P2 q = r.at(1100, -4);
    expectThrough(p, 1, q);
    const double theta = r.normal(1100) - kPIO2 + std::atan(-0.03);
    expectThrough(p, 1, q + 100 * dir(theta));
    EXPECT_NEAR(p.ANGLL(1), theta, 1e-12);
}

TEST(LineGeometry, ParallelsOfAStraightTaperLieLeftOfItsDirection) {
    // A positive distance from a taper lies to the left of the taper's
    // direction (that of travel, turned by the taper) whichever way the
    // road heads: a taper of rate 0 at offset 10 and a chord at offset 10
    // are one line, and so are their parallels.
    for (double a : {90.0, 180.0, 270.0, 0.0, 135.0, -60.0, 225.0}) {
        for (double tr : {0.0, 3.0, -45.0}) {
            SCOPED_TRACE(testing::Message() << a << " " << tr);
            Road r{.refAngle = deg(a)};
            Problem p = r.problem();
            build(p, {card(1, "STP", 0, 10, 1000, tr), card(2, "PAR", 1, 5), card(3, "RLG", 1, -2),
                      card(4, "CRD", 0, 10), card(5, "PAR", 4, 5)});
            const double theta = deg(a) - kPIO2 + std::atan(tr / 100);
            const P2 q = r.at(1000, 10);
            for (double L : {-200.0, 0.0, 300.0}) {
                const P2 on = q + L * dir(theta);
                expectThrough(p, 2, on + 5 * dir(theta + kPIO2));
                expectThrough(p, 3, on - 2 * dir(theta + kPIO2));
            }
            if (tr == 0)
                for (double s : {400.0, 1600.0}) {
                    expectThrough(p, 2, r.at(s, 15));
                    expectThrough(p, 5, r.at(s, 15));
                }
        }
    }
}

TEST(LineGeometry, LineThroughTwoPoints) {
    Problem p = Road{.refAngle = deg(90)}.problem();
    build(p, {card(1, "COR", 0, 10, 20, 110, 70), card(2, "COR", 0, 110, 70, 10, 20),
              card(3, "COR", 0, 5, 5, 5, 5), card(4, "COR", 0, 5, 5, 5, 9),
              card(5, "COR", 0, 5, 9, 5, 5)});
    for (int i : {1, 2}) {
        EXPECT_NEAR(p.ANGLL(i), std::atan(0.5), 1e-12);
        expectThrough(p, i, {10, 20});
        expectThrough(p, i, {110, 70});
        EXPECT_EQ(p.LLT(i), 1);
    }
    // Equal points and points that differ in Y only: parallel to the Y axis.
    EXPECT_EQ(p.ANGLL(3), kPIO2);
    EXPECT_EQ(p.LLT(3), 2);
    expectThrough(p, 3, {5, 100});
    EXPECT_EQ(p.ANGLL(4), kPIO2);
    EXPECT_EQ(p.ANGLL(5), -kPIO2);
    expectThrough(p, 5, {5, -40});
}

TEST(LineGeometry, CirclesOnASingleCurve) {
    Road r{.refAngle = deg(200), .radius = 500};
    Problem p = r.problem();
    build(p, {card(1, "ARC", 0, 10), card(2, "CRD", 0, 6), card(3, "COS", 0, 4, 1050, 800),
              card(4, "RLG", 3, 4), card(5, "COS", 0, 4, 950, 4)});
    EXPECT_EQ(p.LLS(1), 0);
    EXPECT_EQ(p.LLT(1), 0);
    EXPECT_NEAR(p.RAD(1), 510, kTol);
    EXPECT_NEAR(p.RSQL(1), 510.0 * 510.0, 1e-6);
    EXPECT_EQ(p.MLL(1), 0);
    EXPECT_EQ(p.BLL(1), 0);
    EXPECT_EQ(p.LLS(2), -1);  // a chord: completed span by span
    // The curve offset touches the offset-4 line at 1050: its centre lies
    // 800 ft from that point, back along the road's normal there.
    const P2 c = r.at(1050, 4) - 800 * dir(r.normal(1050));
    EXPECT_NEAR(p.MLL(3), c.x, kTol);
    EXPECT_NEAR(p.BLL(3), c.y, kTol);
    EXPECT_EQ(p.RAD(3), 800);
    EXPECT_NEAR(p.ANGLL(3), r.normal(1050), 1e-12);
    // Its railing: concentric, radius 804.
    EXPECT_EQ(p.LLS(4), 0);
    EXPECT_NEAR(p.RAD(4), 804, kTol);
    EXPECT_NEAR(p.MLL(4), c.x, kTol);
    EXPECT_NEAR(p.BLL(4), c.y, kTol);
    // Radius equal to the offset: the centre is the road's point itself.
    EXPECT_NEAR(p.MLL(5), r.at(950).x, kTol);
    EXPECT_NEAR(p.BLL(5), r.at(950).y, kTol);
}

// Arc length of the spiral r = |a| u from u = 0 to u0: the integral of
// |a| sqrt(1 + u^2) du by Simpson's rule.
double spiralLength(double a, double u0) {
    const int n = 20000;
    const double h = u0 / n;
    double sum = 0;
    for (int i = 0; i <= n; ++i) {
        const double u = i * h, w = (i == 0 || i == n) ? 1 : (i % 2 ? 4 : 2);
        sum += w * std::sqrt(1 + u * u);
    }
    return std::fabs(a) * sum * h / 3;
}

TEST(LineGeometry, CurveTaperIsASpiralAboutTheCurveCentre) {
    for (double tr : {2.0, -2.0}) {
        SCOPED_TRACE(tr);
        Road r{.refAngle = deg(100), .radius = 1000, .pc = 800, .pt = 1300};
        Problem p = r.problem();
        build(p, {card(1, "CTP", 0, 6, 1000, tr), card(2, "RLG", 1, 3)});
        // The offset changes by TR/100 per foot of the curve's arc, so the
        // radius grows by a = R TR/100 per radian turned back.
        const double a = 1000 * tr / 100;
        EXPECT_EQ(p.LLS(1), 2);
        EXPECT_EQ(p.LLT(1), 0);
        EXPECT_NEAR(p.MLL(1), a, 1e-9);
        EXPECT_NEAR(p.RAD(1), 1006 * (a > 0 ? 1 : -1), 1e-9);
        EXPECT_NEAR(p.RSQL(1), r.normal(1000), 1e-12);
        const double s0 = spiralLength(a, 1006 / std::fabs(a)) * (a > 0 ? 1 : -1);
        EXPECT_NEAR(p.BLL(1), s0, 1e-6 * std::fabs(s0));
        // The railing 3 ft further out: same spiral family, radius 1009.
        EXPECT_EQ(p.LLS(2), 2);
        EXPECT_NEAR(p.MLL(2), a, 1e-9);
        EXPECT_NEAR(p.RAD(2), 1009 * (a > 0 ? 1 : -1), 1e-9);
        EXPECT_EQ(p.RSQL(2), p.RSQL(1));
        const double s2 = spiralLength(a, 1009 / std::fabs(a)) * (a > 0 ? 1 : -1);
        EXPECT_NEAR(p.BLL(2), s2, 1e-6 * std::fabs(s2));
    }
}

TEST(LineGeometry, SeveralElementsLeaveOffsetLinesToTheSpans) {
    Road r{.refAngle = deg(90), .radius = 800, .pc = 900, .pt = 1100};
    Problem p = r.problem();
    ASSERT_EQ(p.KALIGN, 2);
    build(p, {card(1, "CRD", 0, 12), card(2, "ARC", 0, 6), card(3, "PAR", 1, 2),
              card(4, "PIA", 1, 3), card(5, "PIB", 2, 1), card(6, "STP", 0, 4, 700, 1),
              card(7, "RLG", 6, 2), card(8, "RLG", 1, 2)});
    for (int i : {1, 2, 3, 4, 5, 8}) EXPECT_EQ(p.LLS(i), -1) << i;
    EXPECT_EQ(p.LLT(1), 1);
    EXPECT_EQ(p.LLT(2), 0);
    EXPECT_EQ(p.LLT(3), 1);
    EXPECT_EQ(p.LLS(7), 0);
    // The railing of a straight taper: its parallel 2 ft to the left of
    // the taper's direction.
    EXPECT_EQ(p.LLT(7), 1);
    const double theta = r.normal(700) - kPIO2 + std::atan(0.01);
    expectThrough(p, 7, r.at(700, 4) + 2 * dir(theta + kPIO2));
}

TEST(LineGeometry, ReferencePassesInOrder) {
    Road r{.refAngle = deg(270)};
    Problem p = r.problem();
    // Line 5 on 9 on 12 (a taper): 9 in the first pass, 5 in the second.
    std::vector<LineCard> cards;
    for (int n = 1; n <= 12; ++n) cards.push_back(card(n, "CRD", 0, n));
    cards[4] = card(5, "PAR", 9, 1);
    cards[8] = card(9, "PAR", 12, 1);
    cards[11] = card(12, "STP", 0, 0, 1000, 0);
    build(p, cards);
    EXPECT_EQ(p.LLS(5), 0);
    EXPECT_EQ(p.LLS(9), 0);
    for (double s : {500.0, 1500.0}) {
        // The taper here runs along the (westbound) road: its parallels
        // lie to the left of travel, at offsets 1 and 2.
        expectThrough(p, 9, r.at(s, 1));
        expectThrough(p, 5, r.at(s, 2));
    }

    // Railings 1 on 2 on 3 on a fixed 4: two passes finish 3 and 2 only.
    Problem q = r.problem();
    build(q, {card(1, "RLG", 2, 1), card(2, "RLG", 3, 1), card(3, "RLG", 4, 1),
              card(4, "STP", 0, 0, 1000, 0)});
    EXPECT_EQ(q.LLS(1), -1);
    EXPECT_EQ(q.LLS(2), 0);
    EXPECT_EQ(q.LLS(3), 0);
}

TEST(LineGeometry, ParallelsThroughAnIntersectionOnOtherReferences) {
    // On a single tangent a PIA line on a chord is the parallel to the
    // road; on a taper it must follow the taper, so it is left to each
    // span, which builds it parallel to its reference line.
    Problem p = Road{.refAngle = deg(90)}.problem();
    build(p, {card(1, "STP", 0, 4, 1000, 1), card(2, "PIA", 1, 3), card(3, "PIB", 1, 3)});
    EXPECT_EQ(p.LLS(2), -1);
    EXPECT_EQ(p.LLS(3), -1);
}

TEST(LineGeometry, ErrorsOfTheLineCards) {
    Road tangent{.refAngle = deg(90)};
    Road curve{.refAngle = deg(90), .radius = 900};
    struct Case {
        const char* what;
        Road road;
        std::vector<LineCard> cards;
        int error;
    } cases[] = {
        {"reference 0", tangent, {card(1, "RLG", 0, 1)}, ERLLIN},
        {"reference 31", tangent, {card(1, "PAR", 31, 1)}, ERLLIN},
        {"reference itself", tangent, {card(1, "CRD", 0, 1), card(2, "PIB", 2, 1)}, ERLLIN},
        {"unknown type", tangent, {card(1, "XYZ", 0, 1, 1000)}, ERLLIN},
        {"taper on a tangent", tangent, {card(1, "CTP", 0, 1, 1000, 2)}, ERLLIN},
        {"taper rate 0", curve, {card(1, "CTP", 0, 1, 1000, 0)}, ERLLIN},
        {"parallel to a circle", tangent, {card(1, "COS", 0, 1, 1000, 500), card(2, "PAR", 1, 2)},
         ERLLIN},
        {"fine", curve, {card(1, "CTP", 0, 1, 1000, 2)}, 0},
        // Lines at or beyond the centre of the curve of radius 900 or of
        // the circle or spiral they are built on have no shape there.
        {"arc at the centre", curve, {card(1, "ARC", 0, -900)}, ERIMPS},
        {"arc beyond the centre", curve, {card(1, "ARC", 0, -1200)}, ERIMPS},
        {"arc short of the centre", curve, {card(1, "ARC", 0, -899)}, 0},
        {"taper from the centre", curve, {card(1, "CTP", 0, -900, 1000, 2)}, ERIMPS},
        {"railing beyond an arc's centre", curve, {card(1, "ARC", 0, -850), card(2, "RLG", 1, -60)},
         ERIMPS},
        {"railing short of an arc's centre", curve, {card(1, "ARC", 0, -850), card(2, "RLG", 1, -49)},
         0},
        // A curve offset of radius -500 has its centre 500 ft left.
        {"railing at a curve offset's centre", tangent,
         {card(1, "COS", 0, 0, 1000, -500), card(2, "RLG", 1, 500)}, ERIMPS},
        {"railing short of a curve offset's centre", tangent,
         {card(1, "COS", 0, 0, 1000, -500), card(2, "RLG", 1, 499)}, 0},
        {"railing beyond a taper's centre", curve,
         {card(1, "CTP", 0, -800, 1000, 2), card(2, "RLG", 1, -150)}, ERIMPS},
    };
    for (Case& c : cases) {
        Problem p = c.road.problem();
        EXPECT_EQ(errorOf([&] { build(p, c.cards); }), c.error) << c.what;
    }

    // A railing on a line beyond the block.
    Problem p = tangent.problem();
    std::vector<LineCard> cards;
    for (int n = 1; n <= 10; ++n) cards.push_back(card(n, "CRD", 0, n));
    cards[3] = card(4, "RLG", 12, 1);
    EXPECT_EQ(errorOf([&] { build(p, cards); }), ERLLIN);
    EXPECT_EQ(p.LLS(3), 0);  // lines before it were completed in the pass
    EXPECT_EQ(p.LLS(5), -1);
}

}  // namespace
}  // namespace dg
