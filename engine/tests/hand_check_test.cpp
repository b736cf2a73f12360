// A skewed span on a 2-degree curve, worked out by hand: a deck written
// from the card layouts alone, and the rows of its report checked against
// textbook geometry computed here, independently of the engine:
// - the circular curve by the arc definition, R = 100 / D (D in radians),
//   the polar angle about the centre falling by 1/R per foot of station;
// - a skewed bent through the alignment point P0 at station s, direction
//   normal + skew, meets the concentric circle of radius R + o where
//   t^2 + 2 R cos(skew) t - (2 R o + o^2) = 0; the station of the crossing
//   is s - R atan(t sin(skew) / (R + t cos(skew))), i.e. the tangent's
//   shift -o tan(skew) corrected for curvature;
// - the symmetric vertical curve y = y_BVC + g1 x + (g2 - g1) x^2 / (2 L);
// - the cross slope of the lane, interpolated linearly between the
//   superelevation stations, times the offset (pivot on the profile line).
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "report_rows.h"

namespace {

using namespace dg::testreport;

constexpr double kPi = std::numbers::pi;

const char* const kDeck =
    "EE  H001HAND CHECK - TANGENT TO 2 DEG CURVE, 15 DEG SKEW\n"
    "1     1000.     3000.     2000. 90 0  0.          R\n"
    "2 0 0  0.     1500. 2 0  0.     3000.\n"
    "3     1000.     2000.\n"
    "4    100.       2.   400.      -1.\n"
    "5       -24.    -12.      0.    -12.      0.     0.    12.     0.    24.    24.\n"
    "6START     1000.   .24   .24   .24  -.24  -.24  -.24\n"
    "6          1800.   .24   .24   .24  -.24  -.24  -.24\n"
    "6          2200.   .48   .48   .48   .48   .48   .48\n"
    "6FINIS     3000.   .48   .48   .48   .48   .48   .48\n"
    "7 1ARC        -16.                               INSIDE GIRDER\n"
    "7 2ARC         16.                               OUTSIDE GIRDER\n"
    "7 3CRD         -8.                               CHORD GIRDER\n"
    "7 4RLG 2        6.                               OUTSIDE RAILING\n"
    "7 5END\n"
    "8SPAN  1  1 LAST SKEWED SPAN ON THE CURVE\n"
    "B0 1SKEW     1900. 1500000          PIER 1\n"
    "A1 2SKEW     2100. 1500000          PIER 2\n"
    "T 1SKEWSTAT      2000.  -1000000    DIAPHRAGM\n"
    "9\n";

// The road of the deck, by hand.
const double R = 100 / (2 * kPi / 180);  // 2-degree curve, arc definition
double polar(double sta) { return kPi / 2 - (sta - 2000) / R; }  // 90 deg at 20+00
double station(double polarAngle) { return 2000 + R * (kPi / 2 - polarAngle); }

double profile(double sta) {  // +2 % into a 400 ft curve at PVI 20+00, -1 % out
    EXPECT_GE(sta, 1800);
    EXPECT_LE(sta, 2200);
    const double x = sta - 1800, yBVC = 100 + 0.02 * (1800 - 1000);
    return yBVC + 0.02 * x + (-0.01 - 0.02) * x * x / (2 * 400);
}

double crossSlope(double sta, double offset) {  // inches per foot / 12
    const double f = (sta - 1800) / 400;    // 18+00 normal crown .. 22+00 full
    return offset < 0 ? (0.24 + f * 0.24) / 12 : (-0.24 + f * 0.72) / 12;
}

double elevation(double sta, double offset) { return profile(sta) + crossSlope(sta, offset) * offset; }

struct Pt {
    double x, y;
};

// Where the line at station s turned `skew` from the normal meets the
// circle at offset o.
Pt crossing(double s, double skewDeg, double o) {
    const double a = polar(s), k = skewDeg * kPi / 180;
    const double t = -R * std::cos(k) + std::sqrt(R * R * std::cos(k) * std::cos(k) + 2 * R * o + o * o);
    return {R * std::cos(a) + t * std::cos(a + k), R * std::sin(a) + t * std::sin(a + k)};
}

double polarOf(Pt p) { return std::atan2(p.y, p.x); }

// An angle in degrees folded into -90..90, as the report prints it.
double folded(double rad) {
    double d = rad * 180 / kPi;
    while (d > 90) d -= 180;
    while (d < -90) d += 180;
    return d;
}

struct Expected {
    const char* label;
    double sta, elev, dtml, dtbt, angle, x, y;
};

void expectRows(const std::vector<Row>& rows, const std::vector<Expected>& want, const char* line) {
    ASSERT_EQ(rows.size(), want.size()) << line;
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(std::string(line) + " row " + want[i].label);
        const Row& r = rows[i];
        EXPECT_EQ(r.label, want[i].label);
        EXPECT_NEAR(r.sta, want[i].sta, 1e-4);
        EXPECT_NEAR(r.elev, want[i].elev, 1e-4);
        EXPECT_FALSE(r.star);
        EXPECT_NEAR(r.dtml, want[i].dtml, 1e-4);
        EXPECT_NEAR(r.dtbt, want[i].dtbt, 1e-4);
        EXPECT_NEAR(r.angleDeg, want[i].angle, 0.06 / 3600);
        EXPECT_NEAR(r.x, want[i].x, 1e-4);
        EXPECT_NEAR(r.y, want[i].y, 1e-4);
    }
}

// The deck with its bents and T-line moved to 14+00, 16+00 and 15+00.
std::string deckAcrossThePC() {
    std::string d = kDeck;
    auto put = [&](const std::string& from, const std::string& to) { d.replace(d.find(from), from.size(), to); };
    put("B0 1SKEW     1900.", "B0 1SKEW     1400.");
    put("A1 2SKEW     2100.", "A1 2SKEW     1600.");
    put("T 1SKEWSTAT      2000.", "T 1SKEWSTAT      1500.");
    return d;
}

class HandCheckedSpan : public ::testing::Test {
protected:
    void SetUp() override { lines = splitLines(runDeckText(kDeck)); }
    std::vector<Row> table(int n) { return lineTable(lines, "SPAN  1 OUTPUT DATA", n); }
    std::vector<std::string> lines;
};

TEST_F(HandCheckedSpan, RunsCleanly) {
    for (const auto& l : lines) {
        EXPECT_EQ(l.find(" ERROR"), std::string::npos) << l;
        EXPECT_EQ(l.find("RUN ENDED"), std::string::npos) << l;
    }
}

// Concentric arcs at -16 and +16 ft, crossed by the 15-degree bents at
// 19+00 and 21+00 and the -10-degree T-line at 20+00. The crossing angle
// is measured from the radius through the point; DT TO BT is the arc at
// radius R + o from the back end.
TEST_F(HandCheckedSpan, ArcLinesOnSkewedBents) {
    for (int n : {1, 2}) {
        const double o = n == 1 ? -16 : 16;
        struct Cut {
            const char* label;
            double sta, skew;
        };
        const Cut cuts[] = {{"B1", 1900, 15}, {"T1", 2000, -10}, {"B2", 2100, 15}};
        const double back = polarOf(crossing(1900, 15, o));
        std::vector<Expected> want;
        for (const Cut& c : cuts) {
            const Pt p = crossing(c.sta, c.skew, o);
            const double s = station(polarOf(p));
            want.push_back({c.label, s, elevation(s, o), o, (back - polarOf(p)) * (R + o),
                            folded(polar(c.sta) + c.skew * kPi / 180 - polarOf(p)), p.x, p.y});
        }
        expectRows(table(n), want, n == 1 ? "ARC -16" : "ARC +16");
    }
    // Seen from the tangent rule: the shift is about -o tan(15 deg), a
    // little more inside the curve and a little less outside.
    const auto in = table(1), out = table(2);
    ASSERT_EQ(in.size(), 3u);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_GT(in[0].sta - 1900, 16 * std::tan(15 * kPi / 180));
    EXPECT_LT(1900 - out[0].sta, 16 * std::tan(15 * kPi / 180));
}

// The chord at -8 ft between its bent points, and the T-line's crossing
// with it: a straight-line intersection, whose offset lies inside -8 by
// the chord's sagitta. End angles are measured from the chord's direction.
TEST_F(HandCheckedSpan, ChordCrossedByTheTLine) {
    const Pt b = crossing(1900, 15, -8), a = crossing(2100, 15, -8);
    const double chordDir = std::atan((a.y - b.y) / (a.x - b.x));
    // T-line through the alignment point at 20+00, direction normal - 10 deg.
    const double tDir = polar(2000) - 10 * kPi / 180;
    const Pt p0{0, R};
    const double ux = a.x - b.x, uy = a.y - b.y, dx = std::cos(tDir), dy = std::sin(tDir);
    const double t = ((b.x - p0.x) * uy - (b.y - p0.y) * ux) / (dx * uy - dy * ux);
    const Pt c{p0.x + t * dx, p0.y + t * dy};
    const double sc = station(polarOf(c)), oc = std::hypot(c.x, c.y) - R;
    const double sb = station(polarOf(b)), sa = station(polarOf(a));
    const double bentDir1 = polar(1900) + 15 * kPi / 180, bentDir2 = polar(2100) + 15 * kPi / 180;
    expectRows(table(3),
               {{"B1", sb, elevation(sb, -8), -8, 0, folded(bentDir1 - chordDir), b.x, b.y},
                {"T1", sc, elevation(sc, oc), oc, std::hypot(c.x - b.x, c.y - b.y),
                 folded(tDir - chordDir), c.x, c.y},
                {"B2", sa, elevation(sa, -8), -8, std::hypot(a.x - b.x, a.y - b.y),
                 folded(bentDir2 - chordDir), a.x, a.y}},
               "CRD -8");
    const double sagitta = R - std::sqrt(R * R - std::pow(std::hypot(a.x - b.x, a.y - b.y) / 2, 2));
    EXPECT_NEAR(oc, -8 - sagitta, 0.01);  // the T-line crosses near mid-chord
}

// The railing 6 ft outside the +16 arc. Where a line does not cross the
// railing itself (back bent flag 0, T-line flag 0) the point is carried
// radially from the arc's crossing: the arc's station, offset 22, angle 0.
// The ahead bent (flag 1) crosses the railing circle of radius R + 22.
TEST_F(HandCheckedSpan, RailingPlacedFromItsArcAndCrossedAtTheAheadBent) {
    const double back = polarOf(crossing(1900, 15, 16));
    const double tl = polarOf(crossing(2000, -10, 16));
    const Pt ahead = crossing(2100, 15, 22);
    const double sb = station(back), st = station(tl), sa = station(polarOf(ahead));
    expectRows(table(4),
               {{"B1", sb, elevation(sb, 22), 22, 0, 0, (R + 22) * std::cos(back), (R + 22) * std::sin(back)},
                {"T1", st, elevation(st, 22), 22, (back - tl) * (R + 22), 0, (R + 22) * std::cos(tl),
                 (R + 22) * std::sin(tl)},
                {"B2", sa, elevation(sa, 22), 22, (back - polarOf(ahead)) * (R + 22),
                 folded(polar(2100) + 15 * kPi / 180 - polarOf(ahead)), ahead.x, ahead.y}},
               "RLG +22");
}

// DT TO PP: along a bent, the distance between neighbouring lines' points.
TEST_F(HandCheckedSpan, DistanceToThePreviousLineOnTheBent) {
    const Pt in = crossing(1900, 15, -16), out = crossing(1900, 15, 16), chord = crossing(1900, 15, -8);
    const auto arcOut = table(2), crd = table(3);
    ASSERT_FALSE(arcOut.empty());
    ASSERT_FALSE(crd.empty());
    EXPECT_NEAR(table(1)[0].dtpp, 0, 1e-9);
    EXPECT_NEAR(arcOut[0].dtpp, std::hypot(out.x - in.x, out.y - in.y), 1e-4);
    EXPECT_NEAR(crd[0].dtpp, std::hypot(chord.x - out.x, chord.y - out.y), 1e-4);
}

// The same span moved across the P.C. at 15+00: the arcs follow the
// alignment, straight on the tangent and concentric on the curve. On the
// tangent a skewed line meets offset o at exactly s - o tan(skew) (the
// T-line at the P.C. too, for the inside arc); DT TO BT adds the tangent
// piece to the curve piece scaled by (R + o) / R. Before 18+00 the profile
// is the +2 % grade and the crown the normal crown.
TEST(HandCheckedSpanAcrossThePC, ArcLinesFollowTangentAndCurve) {
    const auto lines = splitLines(runDeckText(deckAcrossThePC()));
    const double aPC = polar(1500);
    auto onTangent = [&](double s, double o) {
        return Pt{(R + o) * std::cos(aPC) + (s - 1500) * std::sin(aPC),
                  (R + o) * std::sin(aPC) - (s - 1500) * std::cos(aPC)};
    };
    auto elev = [](double s, double o) { return 100 + 0.02 * (s - 1000) + (o < 0 ? 0.02 : -0.02) * o; };
    const double k15 = 15 * kPi / 180, k10 = -10 * kPi / 180;
    for (int n : {1, 2}) {
        const double o = n == 1 ? -16 : 16;
        const double sb = 1400 - o * std::tan(k15);
        const Pt pb = onTangent(sb, o);
        double sT;
        Pt pT;
        if (o < 0) {
            sT = 1500 - o * std::tan(k10);
            pT = onTangent(sT, o);
        } else {
            pT = crossing(1500, -10, o);
            sT = station(polarOf(pT));
        }
        const Pt pa = crossing(1600, 15, o);
        const double sa = station(polarOf(pa));
        auto along = [&](double s) { return s <= 1500 ? s - sb : (1500 - sb) + (s - 1500) * (R + o) / R; };
        // Angles: from the line's direction on the tangent, from the radius on the curve.
        const double angT = o < 0 ? folded(aPC + k10 - (aPC - kPi / 2)) : folded(aPC + k10 - polarOf(pT));
        expectRows(lineTable(lines, "SPAN  1 OUTPUT DATA", n),
                   {{"B1", sb, elev(sb, o), o, 0, folded(k15 + kPi / 2), pb.x, pb.y},
                    {"T1", sT, elev(sT, o), o, along(sT), angT, pT.x, pT.y},
                    {"B2", sa, elev(sa, o), o, along(sa), folded(polar(1600) + k15 - polarOf(pa)), pa.x, pa.y}},
                   n == 1 ? "ARC -16" : "ARC +16");
    }
}

// The ahead bent given instead as PARL: parallel to the back bent's line
// (19+00, 15 degrees) at a normal distance of 200 ft toward greater
// stations. By hand: the back bent's line moved 200 ft along its normal,
// crossed with the alignment circle; skew = its direction minus the
// radius there.
TEST(HandCheckedParallelBent, StationAndSkewOnTheCurve) {
    std::string d = kDeck;
    const std::string from = "A1 2SKEW     2100. 1500000          PIER 2";
    d.replace(d.find(from), from.size(), "A1 2PARL     1900. 1500000      200.PIER 2");
    const auto lines = splitLines(runDeckText(d));
    const double a = polar(1900), dir = a + 15 * kPi / 180;
    const Pt b{std::cos(dir), std::sin(dir)};
    double best = 0, skew = 0;
    for (double side : {1.0, -1.0}) {
        const Pt q{R * std::cos(a) - side * 200 * b.y, R * std::sin(a) + side * 200 * b.x};
        const double qb = q.x * b.x + q.y * b.y, c = q.x * q.x + q.y * q.y - R * R;
        for (double t : {-qb + std::sqrt(qb * qb - c), -qb - std::sqrt(qb * qb - c)}) {
            const Pt x{q.x + t * b.x, q.y + t * b.y};
            const double s = station(polarOf(x));
            if (s > 1900 && s < 3000) {
                best = s;
                skew = folded(dir - polarOf(x));
            }
        }
    }
    ASSERT_GT(best, 2100);  // about 200 / cos 15 ahead, and more on the curve
    bool found = false;
    for (const auto& l : lines) {
        if (l.rfind("  A   2 ", 0) != 0) continue;
        found = true;
        EXPECT_NEAR(dg::testreport::station(cols(l, 8, 21)), best, 1e-4) << l;
        EXPECT_NEAR(angle(cols(l, 22, 34), false), skew, 0.06 / 3600) << l;
    }
    EXPECT_TRUE(found);
}

// The loop decks' cross-section, lines and spans: square bents at
// 11+00 .. 16+00, arcs 6 ft either side.
const char* const kLoopSpans =
    "5LVL\n"
    "7 1ARC         -6.\n"
    "7 2ARC          6.\n"
    "7 3END\n"
    "8SPAN  1  0\n"
    "B  1SKEW     1100.\n"
    "A  2SKEW     1200.\n"
    "8SPAN  2  0\n"
    "B  1SKEW     1300.\n"
    "A  2SKEW     1400.\n"
    "8SPAN  3  0 LAST\n"
    "B  1SKEW     1500.\n"
    "A  2SKEW     1600.\n"
    "9\n";

// The loop ramps' curve: 38-11-50.2, a radius of 150 ft.
const double kLoopR = 100 / ((38 + (11 + 50.2 / 60) / 60) * kPi / 180);

// The three spans of square bents of the loop decks: every arc's end rows
// at the bent's own station, offset o, on the circle about (xc, yc) at the
// polar angle polarAt(station); elevations on the +1 % grade from
// (gradeStart, 100).
void expectLoopRows(const std::string& deck, double xc, double yc, double (*polarAt)(double), double gradeStart) {
    const auto lines = splitLines(runDeckText(deck));
    const struct {
        const char* title;
        double back, ahead;
    } spans[] = {{"SPAN  1 OUTPUT DATA", 1100, 1200}, {"SPAN  2 OUTPUT DATA", 1300, 1400},
                 {"SPAN  3 OUTPUT DATA", 1500, 1600}};
    for (const auto& sp : spans) {
        for (int n : {1, 2}) {
            const double o = n == 1 ? -6 : 6;
            std::vector<Expected> want;
            for (double s : {sp.back, sp.ahead}) {
                const double a = polarAt(s);
                want.push_back({s == sp.back ? "B1" : "B2", s, 100 + 0.01 * (s - gradeStart), o,
                                s == sp.back ? 0 : (sp.ahead - sp.back) * (kLoopR + o) / kLoopR, 0,
                                xc + (kLoopR + o) * std::cos(a), yc + (kLoopR + o) * std::sin(a)});
            }
            expectRows(lineTable(lines, sp.title, n), want, sp.title);
        }
    }
}

// A loop ramp: a 150 ft curve (38-11-50.2) turning 267 degrees from its
// P.C. at 10+00, which is also the reference station. Square bents far
// round the loop, more than half a turn from the reference point, still
// have their own stations: on a circle the station is P.C. + R x the angle
// turned, however far round, and a radial bent meets every concentric
// arc at its own station. Profile: +1 % from 9+00 at 100; level crown.
TEST(HandCheckedLoopRamp, StationsFarRoundTheLoop) {
    const std::string deck = std::string(
    "EE  L001LOOP RAMP R=150 FT, 267 DEG\n"
    "1      900.     1800.     1000. 90 0  0.\n"
    "2 0 0  0.     1000.381150.2     1700.\n"
    "3      900.\n"
    "4    100.       1.\n") + kLoopSpans;
    expectLoopRows(deck, 0, 0, [](double s) { return kPi / 2 - (s - 1000) / kLoopR; }, 900);
}

// The same loop as the curve before a tangent (P.C. of the tangent at
// 17+00, reference point on the tangent at 18+00). Far round the loop the
// tangent, projected square, also "holds" the point, some hundred feet
// off its line; the loop holds it at its own offset, and that is where it
// lies. And a bent far round the loop, extended, also meets the tangent's
// offset line within the limits: the crossing meant is the one at the
// bent.
TEST(HandCheckedLoopRamp, LoopBeforeATangent) {
    const std::string deck = std::string(
    "EE  L002LOOP RAMP BEFORE A TANGENT\n"
    "1     1000.     2000.     1800. 90 0  0.     1000.\n"
    "2381150.2     1700. 0 0  0.     2000.\n"
    "3     1000.\n"
    "4    100.       1.\n") + kLoopSpans;
    expectLoopRows(deck, -100, 1000 - kLoopR, [](double s) { return kPi / 2 + (1700 - s) / kLoopR; }, 1000);
}

}  // namespace
