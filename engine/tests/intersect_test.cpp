// Station and offset of plan points, and crossings of transverse lines,
// against the textbook description of each road (road_fixture.h): the
// point at a station and offset, and crossings solved here from a
// parametric line (P = A + t u) and the circle equation.
#include <gtest/gtest.h>

#include <cmath>

#include "intersect.h"
#include "road_fixture.h"

namespace dg {
namespace {

using namespace testroad;

constexpr double kTol = 1e-6;

void expectStation(Problem& p, P2 q, double sta, double off, int elem) {
    p.XPT = q.x;
    p.YPT = q.y;
    PTSTA(p);
    EXPECT_NEAR(p.STA, sta, kTol);
    EXPECT_NEAR(p.DTML, off, kTol);
    EXPECT_EQ(p.KELEM, elem);
}

// Headings in all four quadrants, on the axes and on the +-180 degree cut.
const double kNormalsDeg[] = {90, 120, 170, 180, 200, 270, 300, 0, 45, -135, 179.99, -179.99};

TEST(Ptsta, TangentStationsAndOffsetsWhicheverWayItHeads) {
    for (double a : kNormalsDeg) {
        SCOPED_TRACE(a);
        Road r{.refAngle = deg(a)};
        Problem p = r.problem();
        for (double s : {1000.0, 1234.5, 850.25})
            for (double o : {0.0, 12.5, -7.0}) expectStation(p, r.at(s, o), s, o, 2);
        EXPECT_EQ(p.ISTREG, 0);
        expectStation(p, r.at(2100, 3), 2100, 3, 2);
        EXPECT_EQ(p.ISTREG, 1);
    }
}

TEST(Ptsta, CurveStationsAcrossTheCut) {
    // Radius 1000: the polar angles of stations 900..1100 straddle
    // +-180 degrees when the normal at 1000 lies near it.
    for (double a : kNormalsDeg) {
        SCOPED_TRACE(a);
        Road r{.refAngle = deg(a), .radius = 1000};
        Problem p = r.problem();
        for (double s : {900.0, 1000.0, 1101.0})
            for (double o : {0.0, 20.0, -15.0}) expectStation(p, r.at(s, o), s, o, 2);
    }
}

TEST(Ptsta, TangentCurveTangent) {
    for (double a : {90.0, 270.0, 180.0, 5.0}) {
        SCOPED_TRACE(a);
        Road r{.refAngle = deg(a), .radius = 800, .pc = 900, .pt = 1100};
        Problem p = r.problem();
        expectStation(p, r.at(700, 10), 700, 10, 1);
        expectStation(p, r.at(899, -4), 899, -4, 1);
        expectStation(p, r.at(950, 6), 950, 6, 2);
        expectStation(p, r.at(1300, -12), 1300, -12, 3);
    }
}

TEST(Ptsta, SharpTurnsKeepEachTangentsPoints) {
    // After a curve that turns the road by more than a right angle, a
    // point on the far tangent also lies within element 1 when measured
    // along tangent 1 (its projection falls back before the P.C.); it
    // belongs to the element it lies on.
    for (double a : {90.0, 250.0}) {
        for (double radius : {300.0, 150.0}) {
            for (double turn : {60.0, 100.0, 140.0, 170.0}) {
                SCOPED_TRACE(testing::Message() << a << " " << radius << " " << turn);
                const double pt = 1000 + radius * deg(turn);
                Road r{.refAngle = deg(a), .radius = radius, .pc = 1000, .pt = pt, .bk = 0,
                       .ah = 5000};
                Problem p = r.problem();
                for (double o : {-20.0, 0.0, 20.0}) {
                    expectStation(p, r.at(300, o), 300, o, 1);
                    expectStation(p, r.at(950, o), 950, o, 1);
                    expectStation(p, r.at(pt - 10, o), pt - 10, o, 2);
                    for (double past : {50.0, 300.0, 800.0, 1500.0})
                        expectStation(p, r.at(pt + past, o), pt + past, o, 3);
                }
            }
        }
    }
}

TEST(Ptsta, GapOutsideAJunctionTakesElementOnesValues) {
    // Element 1 reaches 0.01 ft past the P.C. (as rounding can leave it):
    // a point just behind the P.C. has element 2's station in element 1
    // and element 1's station in element 2.
    Road r{.refAngle = deg(90), .radius = 800, .pc = 900, .pt = 1100};
    Problem p = r.problem();
    p.REFSTA(1) += 0.01;
    const P2 q = r.at(899.995, 30);
    p.XPT = q.x;
    p.YPT = q.y;
    PTSTA(p);
    EXPECT_NEAR(p.STA, 900.005, kTol);
    EXPECT_NEAR(p.DTML, 30, kTol);
    EXPECT_EQ(p.KELEM, 2);
}

TEST(Ptsta, RegionFollowsTheLimits) {
    Road r{.refAngle = deg(90), .bk = 500, .ah = 1500};
    Problem p = r.problem();
    expectStation(p, r.at(500, 0), 500, 0, 2);
    EXPECT_EQ(p.ISTREG, 0);
    expectStation(p, r.at(499.999, 0), 499.999, 0, 2);
    EXPECT_EQ(p.ISTREG, -1);
}

// The crossing of the line through a at direction u with the circle of
// radius rad about c, nearest to a.
P2 nearCrossing(P2 a, double u, P2 c, double rad) {
    const P2 d = dir(u), w = a - c;
    const double b = dot(w, d), q = dot(w, w) - rad * rad;
    const double s = std::sqrt(b * b - q);
    const double t1 = -b + s, t2 = -b - s;
    return a + (std::fabs(t1) < std::fabs(t2) ? t1 : t2) * d;
}

TEST(Intsct, SkewedLineCrossesTheOffsetTangent) {
    // Along the bent from its alignment point, offset DR is reached
    // after DR / cos(skew), DR tan(skew) back along the road.
    for (double a : kNormalsDeg) {
        for (double skew : {0.0, 20.0, -35.0}) {
            SCOPED_TRACE(testing::Message() << a << " " << skew);
            Road r{.refAngle = deg(a)};
            Problem p = r.problem();
            setTLine(p, 21, r.at(1100), deg(a + skew));
            INTSCT_BACK(p, 12, 2, -1);
            const double s = 1100 - 12 * std::tan(deg(skew));
            EXPECT_EQ(p.KEND, 1);
            EXPECT_NEAR(p.XPT, r.at(s, 12).x, kTol);
            EXPECT_NEAR(p.YPT, r.at(s, 12).y, kTol);
            EXPECT_NEAR(p.STA, s, kTol);
            EXPECT_NEAR(p.DTML, 12, kTol);
            // Against the road's direction: 90 degrees plus the skew.
            EXPECT_NEAR(std::remainder(p.SKANG - deg(90 + skew), 2 * kPI), 0, 1e-12);
            // Building mode: the skew against the normal.
            INTSCT(p, 21, 0, 1, 0);
            EXPECT_NEAR(std::remainder(p.SKANG - deg(skew), 2 * kPI), 0, 1e-12);
            EXPECT_NEAR(p.STA, 1100, kTol);
        }
    }
}

TEST(Intsct, SkewedLineCrossesTheOffsetCurve) {
    for (double a : kNormalsDeg) {
        for (double skew : {0.0, 25.0, -40.0}) {
            SCOPED_TRACE(testing::Message() << a << " " << skew);
            Road r{.refAngle = deg(a), .radius = 1000};
            Problem p = r.problem();
            const double u = r.normal(1050) + deg(skew);
            setTLine(p, 22, r.at(1050), u);
            INTSCT_AHEAD(p, -15, 2, -1);
            const P2 q = nearCrossing(r.at(1050), u, {0, 0}, 985);
            EXPECT_EQ(p.KEND, 2);
            EXPECT_NEAR(p.XPT, q.x, kTol);
            EXPECT_NEAR(p.YPT, q.y, kTol);
            EXPECT_NEAR(p.DTML, -15, kTol);
            const double polar = std::atan2(q.y, q.x);
            EXPECT_NEAR(p.STA, 1000 + 1000 * std::remainder(deg(a) - polar, 2 * kPI), kTol);
            // Against the radius through the point.
            EXPECT_NEAR(std::remainder(p.SKANG - (u - polar), 2 * kPI), 0, 1e-9);
        }
    }
}

TEST(Intsct, CrossingOnElementOneWhenElementTwoIsParallel) {
    // Element 2 a tangent heading east along y = 500 from station 1000;
    // element 1 a curve of radius 1000 before it (centre (0, -500)). A line
    // parallel to element 2 through the road at station 800 crosses
    // element 1 there; element 2, tried first, is parallel to it.
    Problem p;
    initConstants(p);
    p.BKSTA = 0;
    p.AHSTA = 2000;
    p.REFSTA(2) = 1000;
    p.REFDST = 500;
    p.PCC(2) = 1000;
    p.PTC(2) = 2000;
    p.DC(1) = 0.1;
    p.DC(4) = kPIO2;
    setupAlignment(p);
    const double phi = kPIO2 + 0.2;
    const P2 q = P2{0, -500} + 1000 * dir(phi);
    setTLine(p, 5, q, 0);
    INTSCT(p, 5, 0, 2, -1);
    EXPECT_NEAR(p.XPT, q.x, kTol);
    EXPECT_NEAR(p.YPT, q.y, kTol);
    EXPECT_NEAR(p.STA, 800, kTol);
    EXPECT_EQ(p.KELEM, 1);
}

TEST(Intsct, ElementThreeCrossingAfterElementTwosLiesBeyondItsEnd) {
    // A line square to the road at 1300, past the P.T.: it meets the
    // offset circle of element 2 too, but at a station of element 3.
    Road r{.refAngle = deg(135), .radius = 800, .pc = 900, .pt = 1100};
    Problem p = r.problem();
    setTLine(p, 3, r.at(1300), r.normal(1300));
    INTSCT(p, 3, 8, 2, -1);
    EXPECT_NEAR(p.STA, 1300, kTol);
    EXPECT_NEAR(p.DTML, 8, kTol);
    EXPECT_EQ(p.KELEM, 3);
}

TEST(Intsct, BentOnTheFarTangentOfASharpTurn) {
    // After a turn of a right angle or more, a bent on tangent 3 also
    // meets tangent 1 extended, at a station of element 1 far before
    // BACK STA.; the crossing within the limits is the bent's own. (Skews
    // that turn the bent back across tangent 1 within the limits meet it
    // there: a line has no end, and those are left out here.)
    for (double turn : {60.0, 80.0, 90.0, 100.0, 120.0}) {
        const double pt = 1000 + 1000 * deg(turn);
        Road r{.refAngle = deg(200), .radius = 1000, .pc = 1000, .pt = pt, .bk = 500,
               .ah = pt + 1000};
        Problem p = r.problem();
        for (double past : {50.0, 300.0, 800.0}) {
            for (double skew : {0.0, 30.0, -10.0}) {
                for (double o : {0.0, 12.0}) {
                    SCOPED_TRACE(testing::Message() << turn << " " << past << " " << skew << " " << o);
                    const double s = pt + past, u = r.normal(s) + deg(skew);
                    setTLine(p, 21, r.at(s), u);
                    INTSCT(p, 21, o, 2, -1);
                    const P2 q = r.at(s) + (o / std::cos(deg(skew))) * dir(u);
                    EXPECT_NEAR(p.XPT, q.x, kTol);
                    EXPECT_NEAR(p.YPT, q.y, kTol);
                    EXPECT_NEAR(p.STA, s - o * std::tan(deg(skew)), kTol);
                    EXPECT_NEAR(p.DTML, o, kTol);
                    EXPECT_EQ(p.KELEM, 3);
                    EXPECT_EQ(p.ISTREG, 0);
                }
            }
        }
    }
}

TEST(Intsct, FarRootWithinLongLimitsIsPassedOver) {
    // A sharp curve between tangents and limits so long that the far
    // crossing of a radial line also gets a station within them.
    for (double a : {90.0, 270.0, 0.0, 180.0})
    for (double s : {960.0, 1040.0}) {
        SCOPED_TRACE(testing::Message() << a << " " << s);
        Road r{.refAngle = deg(a), .radius = 300, .pc = 950, .pt = 1050, .bk = -5000, .ah = 5000};
        Problem p = r.problem();
        setTLine(p, 4, r.at(s), r.normal(s));
        INTSCT(p, 4, 5, 2, -1);
        EXPECT_NEAR(p.STA, s, kTol);
        EXPECT_NEAR(p.DTML, 5, kTol);
        EXPECT_EQ(p.KELEM, 2);
    }
}

TEST(Intsct, CircleRootsByStationLimits) {
    // Eastbound tangent along y = 500; a circle of radius 50 centred on
    // the road at station 1000 meets it at stations 950 and 1050. The
    // first root is the one of larger x (station 1050).
    Road r{.refAngle = deg(90)};
    Problem p = r.problem();
    setTLine(p, 7, r.at(500), 0);
    // The first root's own station, so that a limit can sit exactly on it.
    p.XPT = 50;
    p.YPT = 500;
    PTSTA(p);
    const double first = p.STA;
    ASSERT_NEAR(first, 1050, kTol);
    struct Case {
        double bk, ah, sta;
    } cases[] = {
        {0, 2000, 1050},          // both inside: the first
        {0, first, 1050},         // the first exactly at AHEAD STA.: inside
        {first, 2000, 1050},      // ... or exactly at BACK STA.
        {0, first - 0.01, 950},   // the first outside: the second
        {1060, 2000, 950},        // both outside: the second all the same
    };
    for (const Case& c : cases) {
        p.BKSTA = c.bk;
        p.AHSTA = c.ah;
        INTSCT_CIRCLE(p, 7, 0, 500, 2500, 2);
        EXPECT_NEAR(p.STA, c.sta, kTol);
        EXPECT_NEAR(p.YPT, 500, kTol);
        // Along the road at the crossing: square to the radius.
        EXPECT_NEAR(std::fabs(std::remainder(p.SKANG, kPI)), 0, 1e-12);
    }
}

TEST(Intsct, TangencyAndMisses) {
    Road r{.refAngle = deg(90)};
    Problem p = r.problem();
    setTLine(p, 7, r.at(1000, 50), 0);  // y = 550
    INTSCT_CIRCLE(p, 7, 0, 500, 2500, 2);
    EXPECT_NEAR(p.XPT, 0, kTol);
    EXPECT_NEAR(p.YPT, 550, kTol);
    setTLine(p, 7, r.at(1000, 50.001), 0);
    EXPECT_THROW(INTSCT_CIRCLE(p, 7, 0, 500, 2500, 2), ProblemError);
    try {
        INTSCT_CIRCLE(p, 7, 0, 500, 2500, 2);
    } catch (const ProblemError& e) {
        EXPECT_EQ(e.code, ERNOIX);
    }
    // A line along the road never meets the offset tangent.
    setTLine(p, 7, r.at(1000, 3), 0);
    try {
        INTSCT(p, 7, 12, 2, -1);
        ADD_FAILURE();
    } catch (const ProblemError& e) {
        EXPECT_EQ(e.code, ERNOIX);
    }
}

TEST(Intsct, LongitudinalLines) {
    Road r{.refAngle = deg(250), .radius = 2000};
    Problem p = r.problem();
    // A straight line (form 2 here) and a circle about the origin.
    const StraightLine l = lineThrough(r.at(1000, 30).x, r.at(1000, 30).y, deg(80));
    p.IL = 4;
    p.LLTT(4) = l.form;
    p.MLL(4) = l.m;
    p.BLL(4) = l.b;
    p.ANGLL(4) = deg(80);
    setTLine(p, 9, r.at(1000, 30), deg(10));
    INTSCT_LINE(p, 9, 2, 0);
    EXPECT_NEAR(p.XPT, r.at(1000, 30).x, kTol);
    EXPECT_NEAR(p.YPT, r.at(1000, 30).y, kTol);
    EXPECT_NEAR(p.SKANG, deg(-70), 1e-12);
    EXPECT_NEAR(p.PHI, deg(170), 1e-12);

    p.IL = 6;
    p.LLTT(6) = 0;
    p.MLL(6) = 0;
    p.BLL(6) = 0;
    p.RSQL(6) = 2010.0 * 2010.0;
    setTLine(p, 9, r.at(990), r.normal(990));
    INTSCT_LINE(p, 9, 2, 0);
    EXPECT_NEAR(p.STA, 990, kTol);
    EXPECT_NEAR(p.DTML, 10, kTol);
    EXPECT_NEAR(std::remainder(p.SKANG, 2 * kPI), 0, 1e-9);

    p.LLTT(6) = -1;
    try {
        INTSCT_LINE(p, 9, 2, 0);
        ADD_FAILURE();
    } catch (const ProblemError& e) {
        EXPECT_EQ(e.code, ERIMPS);
    }
}

}  // namespace
}  // namespace dg
