// Station and offset of plan points, and crossings of transverse lines,
// against the textbook description of each road (road_fixture.h): the
// point at a station and offset, and crossings solved here from a
// parametric line (P = A + t u) and the circle equation.
#include <gtest/gtest.h>

#include <cmath>

#include "error_of.h"
#include "intersect.h"
#include "printing.h"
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
    // A circle of radius 50 centred on a tangent at station 1000 meets a
    // line along the road at stations 950 and 1050, both on the road
    // (offset 0), so only the limits and the span tell them apart; which
    // of them the formula gives first turns with the plan.
    for (double a : {90.0, 270.0, 0.0, 180.0, 33.0}) {
        Road r{.refAngle = deg(a)};
        Problem p = r.problem();
        setTLine(p, 7, r.at(500), deg(a) - kPIO2);
        const P2 c = r.at(1000);
        // Root 1050's own station, so that a limit can sit exactly on it.
        p.XPT = r.at(1050).x;
        p.YPT = r.at(1050).y;
        PTSTA(p);
        const double ahead = p.STA;
        ASSERT_NEAR(ahead, 1050, kTol);
        struct Case {
            double bk, ah;
            double span;  // both bents of the span at this station
            double sta;
        } cases[] = {
            {0, 2000, 1100, 1050},         // both inside: the one nearer the span
            {0, 2000, 900, 950},
            {0, ahead, 1100, 1050},        // exactly at AHEAD STA.: inside
            {ahead, 2000, 900, 1050},      // ... or exactly at BACK STA.
            {0, ahead - 0.01, 1100, 950},  // the one inside, wherever the span is
            {1060, 2000, 1100, 1050},      // both outside: the one nearer the span
            {1060, 2000, 900, 950},
        };
        for (const Case& k : cases) {
            SCOPED_TRACE(testing::Message() << a << " " << k.bk << " " << k.ah << " " << k.span);
            p.BKSTA = k.bk;
            p.AHSTA = k.ah;
            p.BSTA(1) = p.BSTA(2) = k.span;
            INTSCT_CIRCLE(p, 7, c.x, c.y, 2500, 2);
            EXPECT_NEAR(p.STA, k.sta, kTol);
            EXPECT_NEAR(p.DTML, 0, kTol);
            // Along the road at the crossing: square to the radius.
            EXPECT_NEAR(std::fabs(std::remainder(p.SKANG, kPI)), 0, 1e-12);
        }
    }
}

// Station and offset of a point of a road (textbook geometry): on the
// curve by its polar angle; before the P.C. or after the P.T. along the
// tangent from the junction.
struct StaOff {
    double sta, off;
};
StaOff locate(const Road& r, P2 q) {
    const double sc = 1000 + r.radius * std::remainder(r.refAngle - std::atan2(q.y, q.x), 2 * kPI);
    const bool tangents = r.pc < r.pt;
    if (!tangents || (sc >= r.pc && sc <= r.pt)) return {sc, std::hypot(q.x, q.y) - r.radius};
    const double j = sc < r.pc ? r.pc : r.pt;
    const P2 w = q - r.at(j);
    return {j + dot(w, dir(r.normal(j) - kPIO2)), dot(w, dir(r.normal(j)))};
}

TEST(Intsct, CircleCrossingsNearTheirLineWhicheverWayTheRoadHeads) {
    // Limits so long that a line's far crossing with a circle also gets a
    // station within them: on a single curve half a turn away with the
    // circle's own offset, on a curve between tangents measured on a
    // tangent some two radii off the road. The crossing meant is the one
    // near the point the transverse line was laid through.
    const double R = 100 / (5 * kDEGRAD);  // 5 degrees of curve
    struct RoadCase {
        const char* what;
        Road road;
    } roads[] = {
        {"curve between tangents", Road{.radius = R, .pc = 900, .pt = 1100, .bk = -8000, .ah = 8000}},
        {"single curve", Road{.radius = R, .bk = -8000, .ah = 8000}},
        {"tight single curve", Road{.radius = 300, .bk = -8000, .ah = 8000}},
    };
    // The circles: concentric arcs at 5 and -30, a railing 2 ft outside
    // the second, and a curve offset line of radius 600 touching the
    // offset-4 line at 1000 from either side.
    enum Kind { Arc, Railing, CurveOffset, TrialCircle };
    struct CircleCase {
        Kind kind;
        double d, rc;  // offset; curve offset radius (signed)
    } circles[] = {{Arc, 5, 0},           {Arc, -30, 0},          {Railing, -30, 2},
                   {CurveOffset, 4, 600}, {CurveOffset, 4, -600}, {TrialCircle, 12, 0}};
    struct LineCase {
        int J;
        double s, skew;  // laid through the road at station s, skewed from the normal
    } lines[] = {{21, 950, 0}, {22, 1060, 0}, {5, 969.9, 0}, {5, 1020, 25}, {5, 960, -30}};
    for (const RoadCase& rc : roads)
    for (double a : {90.0, 270.0, 0.0, 180.0, 33.0}) {
        Road r = rc.road;
        r.refAngle = deg(a);
        Problem p = r.problem();
        p.BSTA(1) = 950;
        p.BSTA(2) = 1060;
        for (const CircleCase& cc : circles)
        for (const LineCase& lc : lines) {
            SCOPED_TRACE(testing::Message() << rc.what << ", normal " << a << ", kind " << cc.kind
                                            << " d " << cc.d << " " << cc.rc << ", line " << lc.J
                                            << " at " << lc.s << " skew " << lc.skew);
            P2 centre{0, 0};
            double rad = r.radius + cc.d;
            const int il = 3;
            p.IL = il;
            p.LLTT(il) = 0;
            p.ILTYPE(il) = Word("ARC");
            p.RC(il) = cc.d;
            p.IREFL(il) = 0;
            if (cc.kind == Railing) {
                p.ILTYPE(2) = Word("ARC");
                p.RC(2) = cc.d;
                p.ILTYPE(il) = Word("RLG");
                p.IREFL(il) = 2;
                p.RC(il) = cc.rc;
                rad += cc.rc;
            } else if (cc.kind == CurveOffset) {
                p.ILTYPE(il) = Word("COS");
                centre = r.at(1000, cc.d) - cc.rc * dir(r.normal(1000));
                rad = std::fabs(cc.rc);
            }
            p.MLL(il) = centre.x;
            p.BLL(il) = centre.y;
            p.RSQL(il) = rad * rad;
            const P2 through = r.at(lc.s);
            const double u = r.normal(lc.s) + deg(lc.skew);
            setTLine(p, lc.J, through, u);
            if (cc.kind == TrialCircle)
                INTSCT_CIRCLE(p, lc.J, 0, 0, rad * rad, 2);
            else
                INTSCT_LINE(p, lc.J, 2, 0);
            const P2 q = nearCrossing(through, u, centre, rad);
            const StaOff want = locate(r, q);
            EXPECT_NEAR(p.XPT, q.x, kTol);
            EXPECT_NEAR(p.YPT, q.y, kTol);
            EXPECT_NEAR(p.STA, want.sta, kTol);
            EXPECT_NEAR(p.DTML, want.off, kTol);
            EXPECT_EQ(p.ISTREG, 0);
            // Against the radius of the circle through the point.
            const double polar = std::atan2(q.y - centre.y, q.x - centre.x);
            EXPECT_NEAR(std::remainder(p.SKANG - (u - polar), 2 * kPI), 0, 1e-9);
        }
    }
}

TEST(Intsct, OffsetCurveCrossingNearTheBentOnALongCurve) {
    // Both crossings of a skewed line with the offset curve lie on the
    // curve within the limits, at the same offset: the one near the
    // line's own bent is meant, whichever way the road heads.
    for (double a : {90.0, 270.0, 0.0, 180.0, 213.0}) {
        for (double skew : {0.0, 40.0, -60.0}) {
            SCOPED_TRACE(testing::Message() << a << " " << skew);
            Road r{.refAngle = deg(a), .radius = 400, .bk = -8000, .ah = 8000};
            Problem p = r.problem();
            p.BSTA(1) = 980;
            p.BSTA(2) = 1040;
            const double u = r.normal(1040) + deg(skew);
            setTLine(p, 22, r.at(1040), u);
            INTSCT_AHEAD(p, 6, 2, -1);
            const P2 q = nearCrossing(r.at(1040), u, {0, 0}, 406);
            EXPECT_NEAR(p.XPT, q.x, kTol);
            EXPECT_NEAR(p.YPT, q.y, kTol);
            EXPECT_NEAR(p.DTML, 6, kTol);
            EXPECT_NEAR(p.STA, locate(r, q).sta, kTol);
        }
    }
}

TEST(Intsct, BentBeingBuiltCrossesTheRoadNextToTheBentBeforeIt) {
    // A bent parallel to a heavily skewed line crosses a long curve twice
    // within the limits. While it is built it has no station of its own:
    // the crossing meant lies next to the bent built just before it (an
    // ahead bent's back bent, a back bent's previous ahead bent).
    const double R = 100 / (5 * kDEGRAD);
    for (double a : {90.0, 270.0, 0.0, 180.0, 33.0, 213.0}) {
        for (double skew : {-65.0, 65.0, -45.0}) {
            for (int J : {22, 21}) {
                SCOPED_TRACE(testing::Message() << a << " " << skew << " " << J);
                Road r{.refAngle = deg(a), .radius = R, .bk = -8000, .ah = 8000};
                Problem p = r.problem();
                p.BSTA(1) = p.BSTA(2) = 1000;
                p.aheadBentBuilt = true;
                const double u = r.normal(1000) + deg(skew);
                const P2 through = r.at(1000) + 40 * dir(u + kPIO2);
                setTLine(p, J, through, u);
                INTSCT(p, J, 0, 1, 0);
                const P2 q = nearCrossing(through, u, {0, 0}, R);
                EXPECT_NEAR(p.XPT, q.x, kTol);
                EXPECT_NEAR(p.YPT, q.y, kTol);
                EXPECT_NEAR(p.STA, locate(r, q).sta, kTol);
                // Its skew against the normal there.
                EXPECT_NEAR(std::remainder(p.SKANG - (u - std::atan2(q.y, q.x)), 2 * kPI), 0, 1e-9);
            }
        }
    }
}

TEST(Intsct, RadialLineCrossesConcentricCirclesAtExactlyNoAngle) {
    // A radial line meets every circle about the curve's centre square to
    // the road: its angle against the radius is 0 (or a half turn), and
    // prints 0-00-00.0 without the sign line of a negative angle, on every
    // heading. Building mode: no skew against the normal.
    const double R = 100 / (5 * kDEGRAD);
    for (double a : kNormalsDeg) {
        Road r{.refAngle = deg(a), .radius = R, .pc = 900, .pt = 1100};
        Problem p = r.problem();
        p.BSTA(1) = p.BSTA(2) = 950;
        for (double s : {950.0, 1003.7, 1060.0}) {
            for (double d : {0.0, 5.0, -30.0}) {
                SCOPED_TRACE(testing::Message() << a << " " << s << " " << d);
                setTLine(p, 21, r.at(s), r.normal(s));
                INTSCT_BACK(p, d, 2, -1);
                EXPECT_EQ(std::remainder(p.SKANG, kPI), 0.0);
                AngleFields f;
                StationFields st;
                PRTSPL(p.SKANG, p.STA, f, st);
                EXPECT_EQ(f.sign, 1);
                EXPECT_EQ(f.IDEG, 0);
                // The same circle as a longitudinal line.
                p.IL = 3;
                p.LLTT(3) = 0;
                p.ILTYPE(3) = Word("ARC");
                p.RC(3) = d;
                p.MLL(3) = p.BLL(3) = 0;
                p.RSQL(3) = (R + d) * (R + d);
                INTSCT_LINE(p, 21, 2, 0);
                EXPECT_EQ(std::remainder(p.SKANG, kPI), 0.0);
            }
            INTSCT(p, 21, 0, 1, 0);
            EXPECT_EQ(std::remainder(p.SKANG, kPI), 0.0);
        }
    }
}

TEST(Intsct, OffsetAtOrBeyondTheCentreOfACurve) {
    // A line that follows the alignment at an offset of -R or beyond would
    // "cross" the mirror image of a circle on the near side: error 16,
    // also for a bent on a tangent (the line has no shape on the curve).
    struct Case {
        Road road;
        double s, d;
        int error;
    } cases[] = {
        {Road{.radius = 1146}, 1000, -1146, ERIMPS},
        {Road{.radius = 1146}, 1000, -1200, ERIMPS},
        {Road{.radius = 1146}, 1000, -1145, 0},
        {Road{.radius = 1146, .pc = 900, .pt = 1100}, 1050, -1200, ERIMPS},
        {Road{.radius = 1146, .pc = 900, .pt = 1100}, 700, -1200, ERIMPS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.s << " " << c.d);
        Road r = c.road;
        r.refAngle = deg(120);
        Problem p = r.problem();
        setTLine(p, 21, r.at(c.s), r.normal(c.s));
        EXPECT_EQ(errorOf([&] { INTSCT_BACK(p, c.d, 2, -1); }), c.error);
        if (c.error == 0) {
            EXPECT_NEAR(p.DTML, c.d, kTol);
        }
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
    EXPECT_EQ(errorOf([&] { INTSCT_CIRCLE(p, 7, 0, 500, 2500, 2); }), ERNOIX);
    // A line along the road never meets the offset tangent.
    setTLine(p, 7, r.at(1000, 3), 0);
    EXPECT_EQ(errorOf([&] { INTSCT(p, 7, 12, 2, -1); }), ERNOIX);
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
    EXPECT_EQ(errorOf([&] { INTSCT_LINE(p, 9, 2, 0); }), ERIMPS);
}

}  // namespace
}  // namespace dg
