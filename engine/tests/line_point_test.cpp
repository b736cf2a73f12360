// Points at a length along a longitudinal line. The alignment is set up
// by hand: element 1 the tangent y = 1000 toward +x up to station 1000 at
// (0, 1000), element 2 the curve of radius 1000 ft about the origin from
// there on, turning clockwise. A point at polar angle a on the curve has
// station 1000 + 1000 (pi/2 - a); on the tangent, station 1000 + x.
#include <gtest/gtest.h>

#include <cmath>

#include "error_of.h"
#include "line_point.h"

namespace dg {
namespace {

constexpr double kR = 1000;

Problem tangentThenCurve() {
    Problem p;
    initConstants(p);
    p.BKSTA = 0;
    p.AHSTA = 3000;
    p.LLT(33) = -1;
    // Element 1: the tangent.
    p.LLT(31) = 1;
    p.MLL(31) = 0;
    p.BLL(31) = kR;
    p.ANGLL(31) = 0;
    p.COSL(31) = 1;
    p.SINL(31) = 0;
    p.SRMSL(31) = 1;
    p.PCC(1) = 0;
    p.PTC(1) = 1000;
    p.REFSTA(1) = 1000;
    p.REFANG(1) = kPIO2;
    p.XRC(1) = 0;
    p.YRC(1) = kR;
    p.RCC(1) = kR;
    // Element 2: the curve.
    p.LLT(32) = 0;
    p.PCC(2) = 1000;
    p.PTC(2) = 3000;
    p.REFSTA(2) = 1000;
    p.REFANG(2) = kPIO2;
    p.XRC(2) = 0;
    p.YRC(2) = kR;
    p.RCC(2) = kR;
    p.RSQM(2) = kR * kR;
    p.DC(2) = 100 / kR;
    p.NLINES = 5;
    return p;
}

// Line 1: straight, 10 ft left of the tangent, from station 900 for 80 ft.
void straightLine(Problem& p, int i, bool reversed) {
    p.LLTT(i) = 1;
    p.LLST(i) = 0;
    p.MLL(i) = 0;
    p.BLL(i) = 1010;
    p.ANGLL(i) = reversed ? kPI : 0;
    p.COSL(i) = reversed ? -1 : 1;
    p.SINL(i) = 0;
    p.XBL(i) = -100;
    p.YBL(i) = 1010;
    p.STABK(i) = 900;
    p.LENGL(i) = 80;
}

struct Expect {
    double x, y, sta, dtbt;
};

void expectPoint(const Problem& p, const Expect& e) {
    EXPECT_NEAR(p.XPT, e.x, 1e-6);
    EXPECT_NEAR(p.YPT, e.y, 1e-6);
    EXPECT_NEAR(p.STA, e.sta, 1e-6);
    EXPECT_NEAR(p.DTBT, e.dtbt, 1e-12);
}

TEST(LinePoint, StraightLineFromEitherBent) {
    struct Case {
        const char* code;
        const char* bent;
        double v;
        Expect e;
    } cases[] = {
        {"DIST", "B", 0, {-100, 1010, 900, 0}},
        {"DIST", "A", 0, {-20, 1010, 980, 80}},   // the ahead end
        {"PROP", "B", 0.5, {-60, 1010, 940, 40}},
        {"PROP", "A", -0.5, {-60, 1010, 940, 40}},
        {"DIST", "A", 10, {-10, 1010, 990, 90}},  // beyond the ahead bent
    };
    for (bool reversed : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.code) + c.bent + (reversed ? " reversed" : ""));
            Problem p = tangentThenCurve();
            straightLine(p, 1, reversed);
            LINPNT(p, 1, c.v, Word(c.code), Word(c.bent));
            // A line stored against the stationing is turned round by the
            // station check: the point still lies ahead of the back end.
            expectPoint(p, c.e);
        }
    }
}

TEST(LinePoint, ConcentricArc) {
    Problem p = tangentThenCurve();
    const int i = 2;
    p.LLTT(i) = 0;
    p.LLST(i) = 0;
    p.MLL(i) = 0;
    p.BLL(i) = 0;
    p.RAD(i) = 1012;
    p.PHIB(i) = kPIO2 - 0.1;  // back end at station 1100
    p.STABK(i) = 1100;
    // 0.1 rad of arc at radius 1012 is 101.2 ft: the point at station 1200.
    LENPNT(p, i, 101.2);
    const double a = kPIO2 - 0.2;
    expectPoint(p, {1012 * std::cos(a), 1012 * std::sin(a), 1200, 101.2});
    EXPECT_NEAR(p.DTML, 12, 1e-9);
}

// A curve offset bending left (negative radius): its centre lies left of
// travel, and the point 0.1 rad of arc on lies on the circle, not on the
// far side of its centre.
TEST(LinePoint, CircleBendingLeft) {
    Problem p = tangentThenCurve();
    const int i = 2;
    p.LLTT(i) = 0;
    p.LLST(i) = 0;
    p.MLL(i) = 50;
    p.BLL(i) = 2000;
    p.RAD(i) = -500;
    const double back = -kPIO2 + 0.05;  // back end below the centre
    p.PHIB(i) = back;
    p.XBL(i) = 50 + 500 * std::cos(back);
    p.YBL(i) = 2000 + 500 * std::sin(back);
    p.STABK(i) = 1000;  // behind both points: the length is not turned round
    // Counter-clockwise travel: 50 ft of arc raises the polar angle by 0.1.
    LENPNT(p, i, 50);
    const double a = back + 0.1;
    EXPECT_NEAR(p.XPT, 50 + 500 * std::cos(a), 1e-9);
    EXPECT_NEAR(p.YPT, 2000 + 500 * std::sin(a), 1e-9);
}

// An alignment-parallel line at offset 10 from station 900 on the tangent.
void parallelLine(Problem& p, int i, int aheadElement) {
    p.LLTT(i) = 0;
    p.LLST(i) = -1;
    p.RC(i) = 10;
    p.IREFL(i) = 0;
    p.XBL(i) = -100;
    p.YBL(i) = 1010;
    p.STABK(i) = 900;
    p.ICB(i) = 1;
    p.ICA(i) = aheadElement;
}

TEST(LinePoint, AlongTheAlignmentOverTangentAndCurve) {
    Problem p = tangentThenCurve();
    parallelLine(p, 3, 2);
    // 100 ft of tangent, then 101 ft of the offset arc: 100 ft of alignment
    // arc times 1010 / 1000, ending at station 1100.
    LENPNT(p, 3, 201);
    const double a = kPIO2 - 0.1;
    expectPoint(p, {1010 * std::cos(a), 1010 * std::sin(a), 1100, 201});
    EXPECT_NEAR(p.DTML, 10, 1e-9);

    // Offset on a reference line: the arc's radius adds both offsets.
    p.IREFL(3) = 4;
    p.RC(4) = 5;
    LENPNT(p, 3, 100 + 0.1 * 1015);
    expectPoint(p, {1015 * std::cos(a), 1015 * std::sin(a), 1100, 201.5});

    // With the tangent alone, the length left over is dropped at its end.
    parallelLine(p, 3, 1);
    LENPNT(p, 3, 201);
    expectPoint(p, {0, 1010, 1000, 201});
}

TEST(LinePoint, SpiralLine) {
    Problem p = tangentThenCurve();
    const int i = 4;
    const double a = 10;  // feet per radian
    auto arc = [a](double rho) {
        const double u = rho / a;
        return 0.5 * a * (u * std::sqrt(1 + u * u) + std::log(u + std::sqrt(1 + u * u)));
    };
    p.LLS(i) = 2;
    p.LLST(i) = 2;
    p.LLTT(i) = 0;
    p.MLL(i) = a;
    p.RAD(i) = 1000;
    p.BLL(i) = arc(1000);
    p.RSQL(i) = kPIO2 - 0.1;
    p.PHIB(i) = kPIO2 - 0.1;
    p.STABK(i) = 1100;
    // 10 ft more radius on this spiral is one radian further on.
    const double L = arc(1010) - arc(1000);
    EXPECT_NEAR(L, 1005.0498, 1e-4);
    LENPNT(p, i, L);
    const double psi = kPIO2 - 1.1;
    EXPECT_NEAR(std::hypot(p.XPT, p.YPT), 1010, 1e-3);
    EXPECT_NEAR(std::atan2(p.YPT, p.XPT), psi, 1e-5);
    EXPECT_NEAR(p.STA, 1000 + kR * 1.1, 1e-2);
}

TEST(LinePoint, Refused) {
    struct Case {
        int line;
        const char* code;
        const char* bent;
        int error;
    } cases[] = {
        {0, "DIST", "B", ERTLIN}, {6, "DIST", "B", ERTLIN}, {1, "NORM", "B", ERTLIN},
        {1, "DIST", "C", ERTLIN}, {5, "DIST", "B", ERIMPS},  // line 5 has form -1
    };
    for (const Case& c : cases) {
        Problem p = tangentThenCurve();
        straightLine(p, 1, false);
        p.LLTT(5) = -1;
        EXPECT_EQ(errorOf([&] { LINPNT(p, c.line, 1, Word(c.code), Word(c.bent)); }), c.error)
            << c.line << c.code << c.bent;
    }
    // A line following the alignment at or beyond the curve's centre.
    Problem p = tangentThenCurve();
    parallelLine(p, 3, 2);
    p.RC(3) = -1000;
    EXPECT_EQ(errorOf([&] { LENPNT(p, 3, 201); }), ERIMPS);
    // A circle of no radius has no point at a length along it.
    for (double rad : {0.0}) {
        Problem q = tangentThenCurve();
        q.LLTT(2) = 0;
        q.LLST(2) = 0;
        q.RAD(2) = rad;
        q.PHIB(2) = kPIO2 - 0.1;
        q.STABK(2) = 1100;
        EXPECT_EQ(errorOf([&] { LENPNT(q, 2, 5); }), ERIMPS) << rad;
    }
}

}  // namespace
}  // namespace dg
