// Transverse line construction. The alignment is set up by hand as one
// circular element of radius 1000 ft about the origin, so every expected
// line comes from circle geometry worked out in the test: the alignment
// point at station s has polar angle pi/2 + (1000 - s) / 1000.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "error_of.h"
#include "tline_geometry.h"

namespace dg {
namespace {

constexpr double kDeg = 0.0174532925199433;
constexpr double kR = 1000;

Problem curvedAlignment() {
    Problem p;
    initConstants(p);
    p.BKSTA = 0;
    p.AHSTA = 3000;
    p.LLT(31) = p.LLT(33) = -1;
    p.LLT(32) = 0;
    p.PCC(2) = 0;
    p.PTC(2) = 3000;
    p.REFSTA(2) = 1000;
    p.REFANG(2) = kPIO2;
    p.RCC(2) = kR;
    p.RSQM(2) = kR * kR;
    p.DC(2) = 100 / kR;
    return p;
}

void setCard(Problem& p, const char* line, const char* code, const char* bent, double v1,
             double v2 = 0, double angle = 0) {
    p.KLINE = Word(line);
    p.KCODE = Word(code);
    p.IBLC = Word(bent);
    p.DTBT = v1;
    p.VAL2 = v2;
    p.SKANG = angle;
}

struct Built {
    int error = 0;
    std::string report;
};

Built build(Problem& p, int j, const std::string& cards = "") {
    std::istringstream in(cards);
    CardSource src(in);
    std::ostringstream out;
    Report rep(out);
    Built b;
    b.error = errorOf([&] { TLGEOM(p, src, rep, j); });
    b.report = out.str();
    return b;
}

// Whether (x, y) lies on stored transverse line j.
double residual(const Problem& p, int j, double x, double y) {
    return p.ITLT(j) == 1 ? y - (p.MTL(j) * x + p.BTL(j)) : x - (p.MTL(j) * y + p.BTL(j));
}

TEST(TLineGeometry, SkewLineThroughTheAlignmentPoint) {
    for (double skewDeg : {0.0, 10.0, -30.0, 60.0}) {
        SCOPED_TRACE(skewDeg);
        Problem p = curvedAlignment();
        setCard(p, "SKEW", "STAT", " ", 1100, 0, skewDeg * kDeg);
        ASSERT_EQ(build(p, 2).error, 0);
        const double phi = kPIO2 + (1000 - 1100) / kR;
        const double x = kR * std::cos(phi), y = kR * std::sin(phi);
        EXPECT_NEAR(p.ANGLT(2), phi + skewDeg * kDeg, 1e-12);
        EXPECT_NEAR(residual(p, 2, x, y), 0, 1e-9);
        // A second point along the direction of the line lies on it too.
        const double a = phi + skewDeg * kDeg;
        EXPECT_NEAR(residual(p, 2, x + 50 * std::cos(a), y + 50 * std::sin(a)), 0, 1e-9);
        const bool steep = std::fabs(std::cos(a)) < std::fabs(std::sin(a));
        EXPECT_EQ(p.ITLT(2), steep ? 2 : 1);
        EXPECT_EQ(p.ITLC(2), 0);
    }
}

TEST(TLineGeometry, PointToPointByCoordinates) {
    Problem p = curvedAlignment();
    setCard(p, "PTPT", "COOR", " ", 10, 20);
    const std::string same = std::string(12, ' ') + "   10.0000  " + "  20.0000\n";
    Built b = build(p, 1, same);
    ASSERT_EQ(b.error, 0);
    // Two equal points: the angle is +90 degrees, x = 10.
    EXPECT_NEAR(p.ANGLT(1), kPIO2, 1e-15);
    EXPECT_EQ(p.ITLT(1), 2);
    EXPECT_NEAR(p.MTL(1), 0, 1e-15);
    EXPECT_NEAR(p.BTL(1), 10, 1e-12);
    EXPECT_EQ(b.report, std::string(17, ' ') + "     10.0000" + "    " + "     20.0000\r\n");

    // Point 2 down and to the left: the line angle is atan(dy/dx) = 45 degrees.
    setCard(p, "PTPT", "COOR", " ", 0, 0);
    b = build(p, 1, std::string(12, ' ') + "  -10.0000  " + " -10.0000\n");
    ASSERT_EQ(b.error, 0);
    EXPECT_NEAR(p.ANGLT(1), kPI / 4, 1e-12);
    EXPECT_EQ(p.ITLT(1), 1);
    EXPECT_NEAR(p.MTL(1), 1, 1e-12);
    EXPECT_NEAR(p.BTL(1), 0, 1e-12);
}

TEST(TLineGeometry, ConstantRules) {
    struct Case {
        const char* code;
        const char* bent;
        double value;
        int form, kind;
        double stored;
        int error;
    } cases[] = {
        {"PROP", "B", 0.5, -1, 3, 0.5, 0},
        {"PROP", "A", -0.25, -1, 3, 0.75, 0},
        {"DIST", "B", 12, 0, 1, 12, 0},
        {"DIST", "A", -10, 0, 2, -10, 0},
        {"NORM", "B", 1, 0, 0, 0, ERTLIN},
        {"DIST", "C", 1, 0, 0, 0, ERTLIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + c.bent);
        Problem p = curvedAlignment();
        setCard(p, "CONS", c.code, c.bent, c.value);
        Built b = build(p, 4);
        ASSERT_EQ(b.error, c.error);
        if (c.error) continue;
        EXPECT_EQ(p.ITLT(4), c.form);
        EXPECT_EQ(p.ITLC(4), c.kind);
        EXPECT_DOUBLE_EQ(p.MTL(4), c.stored);
        EXPECT_EQ(p.BTL(4), 0);
        EXPECT_EQ(p.ANGLT(4), 0);
    }
}

// Line 1: the straight line y = 1005 from (-50, 1005), 100 ft long.
void straightLongitudinalLine(Problem& p) {
    p.NLINES = 1;
    p.LLTT(1) = 1;
    p.LLST(1) = 0;
    p.MLL(1) = 0;
    p.BLL(1) = 1005;
    p.ANGLL(1) = 0;
    p.COSL(1) = 1;
    p.SINL(1) = 0;
    p.XBL(1) = -50;
    p.YBL(1) = 1005;
    p.STABK(1) = 1000 + kR * (kPIO2 - std::atan2(1005.0, -50.0));
    p.LENGL(1) = 100;
}

TEST(TLineGeometry, AngleFromALongitudinalLine) {
    Problem p = curvedAlignment();
    straightLongitudinalLine(p);
    p.IL = 1;
    // 90 degrees from line 1, 10 ft from its back end: the line x = -40.
    setCard(p, "ANGL", "DIST", "B", 10, 0, 90 * kDeg);
    ASSERT_EQ(build(p, 5).error, 0);
    EXPECT_EQ(p.ITLT(5), 2);
    EXPECT_NEAR(p.MTL(5), 0, 1e-15);
    EXPECT_NEAR(p.BTL(5), -40, 1e-12);
    EXPECT_NEAR(p.ANGLT(5), kPIO2, 1e-15);

    // An angle of 0 would lie along the line; a curved line has no angle.
    setCard(p, "ANGL", "DIST", "B", 10, 0, 0);
    EXPECT_EQ(build(p, 5).error, ERTLIN);
    p.LLTT(1) = 0;  // the circle of radius 1005 about the origin
    p.MLL(1) = p.BLL(1) = 0;
    p.RAD(1) = 1005;
    p.PHIB(1) = std::atan2(1005.0, -50.0);
    setCard(p, "ANGL", "DIST", "B", 10, 0, 90 * kDeg);
    EXPECT_EQ(build(p, 5).error, ERTLIN);
}

TEST(TLineGeometry, ParallelToABentThroughAPointOfALine) {
    // PARL / PROP and PARL / DIST: through the point of line 1 half way
    // along it, or 30 ft back from its ahead end (70 ft from its back
    // end), parallel to the ahead bent (here at 80 degrees).
    struct Case {
        const char* code;
        const char* bent;
        double value, along;
    } cases[] = {{"PROP", "B", 0.5, 50}, {"PROP", "A", -0.5, 50}, {"DIST", "A", -30, 70}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + c.bent);
        Problem p = curvedAlignment();
        straightLongitudinalLine(p);
        p.ANGLT(22) = 80 * kDeg;
        p.ANGLT(21) = 95 * kDeg;
        p.IL = 1;
        setCard(p, "PARL", c.code, c.bent, c.value);
        ASSERT_EQ(build(p, 3).error, 0);
        const double a = std::string(c.bent) == "A" ? 80 * kDeg : 95 * kDeg;
        EXPECT_NEAR(p.ANGLT(3), a, 1e-15);
        EXPECT_NEAR(residual(p, 3, -50 + c.along, 1005), 0, 1e-9);
        EXPECT_NEAR(residual(p, 3, -50 + c.along + 10 * std::cos(a), 1005 + 10 * std::sin(a)), 0, 1e-9);
    }
}

// PARL / NORM: the parallel to a bent at a normal distance, ahead of it
// (toward greater stations) for a positive distance, behind it for a
// negative one, from either bent; the distance is measured square to the
// bent from its alignment point, the side against the direction of travel
// there.
TEST(TLineGeometry, ParallelToABentAtANormalDistance) {
    struct Bent {
        const char* letter;
        int j;
        double sta, skewDeg;
    } bents[] = {{"B", 21, 1000, 10}, {"A", 22, 1100, -65}};
    for (const Bent& b : bents) {
        for (double d : {20.0, -20.0, 0.0}) {
            SCOPED_TRACE(testing::Message() << b.letter << " " << d);
            Problem p = curvedAlignment();
            // The bent: the skewed line through its alignment point, as
            // a SKEW transverse line builds it.
            setCard(p, "SKEW", "STAT", " ", b.sta, 0, b.skewDeg * kDeg);
            ASSERT_EQ(build(p, 1).error, 0);
            p.ITLT(b.j) = p.ITLT(1);
            p.MTL(b.j) = p.MTL(1);
            p.BTL(b.j) = p.BTL(1);
            p.ANGLT(b.j) = p.ANGLT(1);
            p.SRMST(b.j - 20) = std::sqrt(1 + p.MTL(b.j) * p.MTL(b.j));
            p.BSTA(b.j - 20) = b.sta;

            setCard(p, "PARL", "NORM", b.letter, d);
            const Built built = build(p, 4);
            if (d == 0) {
                EXPECT_EQ(built.error, ERIMPS);
                continue;
            }
            ASSERT_EQ(built.error, 0);
            EXPECT_EQ(p.ANGLT(4), p.ANGLT(b.j));
            EXPECT_EQ(p.ITLT(4), p.ITLT(b.j));
            const double phi = kPIO2 + (1000 - b.sta) / kR;
            const double x0 = kR * std::cos(phi), y0 = kR * std::sin(phi);
            // The bent's normal turned toward the direction of travel.
            const double a = p.ANGLT(b.j);
            double nx = -std::sin(a), ny = std::cos(a);
            if (nx * std::cos(phi - kPIO2) + ny * std::sin(phi - kPIO2) < 0) {
                nx = -nx;
                ny = -ny;
            }
            // A point of line 4 square to the bent's alignment point.
            const double m = p.MTL(4), c = p.BTL(4);
            const double x = p.ITLT(4) == 1 ? x0 : m * y0 + c;
            const double y = p.ITLT(4) == 1 ? m * x0 + c : y0;
            EXPECT_NEAR(nx * (x - x0) + ny * (y - y0), d, 1e-9);
        }
    }
}

TEST(TLineGeometry, UnknownWordsAreRefused) {
    Problem p = curvedAlignment();
    setCard(p, "PARA", "NORM", "B", 10);
    EXPECT_EQ(build(p, 1).error, ERTLIN);
    // PARL checks the bent letter before the CODE word.
    setCard(p, "PARL", "XXXX", "C", 10);
    EXPECT_EQ(build(p, 1).error, ERTLIN);
}

}  // namespace
}  // namespace dg
