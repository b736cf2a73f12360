// The solution phase's order: a block of lines, spans until LAST, a new
// block after a YES span, and the error exit that stops the problem.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "ph2.h"
#include "road_fixture.h"

namespace dg {
namespace {

using namespace testroad;

// Span card: count in columns 9-11, LAST in 13-16, YES in 74-76.
std::string spanCard(const char* kind, const char* id, int count, const char* last,
                     const char* yes = "") {
    std::string c = std::string("8") + kind + " " + id;
    std::string n = std::to_string(count);
    c += std::string(3 - n.size(), ' ') + n + " " + last;
    c.resize(73, ' ');
    return c + yes;
}

// A square (SKEW 0) bent at a station in columns 9-18.
std::string bentCard(char kind, const char* station) {
    std::string c = std::string(1, kind) + "0 1SKEW";
    c += std::string(10 - std::string(station).size(), ' ') + station;
    return c;
}

const std::string kBlock1 = "7 1CRD         6.\r\n7 2END";
const std::string kBlock2 = "7 1ARC        -4.\r\n7 2STP        2.     1000.       1.\r\n7 3END";

struct PhaseRun {
    Problem p;
    std::string report;
    std::string next;  // the card after the phase, "" at the end of input
};

PhaseRun run(Road road, const std::vector<std::string>& cards, void (*tweak)(Problem&) = nullptr) {
    Deck d(cards);
    PhaseRun r{road.problem(), "", ""};
    // A level road at elevation 100 with a level crown.
    r.p.NPSEG = 1;
    r.p.PVC(1) = road.bk;
    r.p.PVC(2) = road.ah;
    r.p.ELVC(1) = 100;
    r.p.KCROWN = 4;
    if (tweak) tweak(r.p);
    r.p.IRET = 0;
    PH2(r.p, d.src, d.rep);
    r.report = d.out.str();
    if (auto c = d.src.tryRead()) r.next = c->bytes();
    return r;
}

int count(const std::string& s, const std::string& what) {
    int n = 0;
    for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) ++n;
    return n;
}

const Road kTangent{.refAngle = deg(90)};

TEST(Ph2, OneBlockServesEverySpanUntilLast) {
    const PhaseRun r = run(kTangent, {kBlock1, spanCard("SPAN", "01", 0, ""), bentCard('B', "900."),
                                 bentCard('A', "1000."), spanCard("SPAN", "02", 0, "LAST"),
                                 bentCard('B', "1000."), bentCard('A', "1100."), "*NEXT"});
    EXPECT_EQ(r.p.IRET, 0) << r.p.IERR << "\n" << r.report;
    EXPECT_EQ(count(r.report, "LONGITUDINAL LINES"), 1);
    EXPECT_EQ(count(r.report, "INPUT DATA"), 2);
    EXPECT_EQ(count(r.report, "T-LINE DATA"), 0);
    EXPECT_EQ(r.p.IFIRST, 2);
    EXPECT_EQ(r.p.KALIGN, 1);
    EXPECT_EQ(r.next, "*NEXT");
    // The chord was completed at its offset for the spans.
    EXPECT_NEAR(onLine(r.p.LLT(1), r.p.MLL(1), r.p.BLL(1), kTangent.at(950, 6)), 0, 1e-7);
}

TEST(Ph2, YesStartsANewBlockAfterTheSpan) {
    const PhaseRun r = run(kTangent, {kBlock1, spanCard("SPAN", "01", 0, "", "YES"),
                                 bentCard('B', "900."), bentCard('A', "1000."), kBlock2,
                                 spanCard("SPAN", "02", 0, "LAST"), bentCard('B', "1000."),
                                 bentCard('A', "1100."), "*NEXT"});
    EXPECT_EQ(r.p.IRET, 0) << r.p.IERR;
    EXPECT_EQ(count(r.report, "LONGITUDINAL LINES"), 2);
    EXPECT_LT(r.report.find("SPAN 01"), r.report.rfind("LONGITUDINAL LINES"));
    EXPECT_LT(r.report.rfind("LONGITUDINAL LINES"), r.report.find("SPAN 02"));
    EXPECT_EQ(r.p.NLINES, 2);
    EXPECT_EQ(r.next, "*NEXT");
}

TEST(Ph2, LastWinsOverYes) {
    const PhaseRun r = run(kTangent, {kBlock1, spanCard("SPAN", "01", 0, "LAST", "YES"),
                                 bentCard('B', "900."), bentCard('A', "1000."), "7 1CRD"});
    EXPECT_EQ(r.p.IRET, 0);
    EXPECT_EQ(r.next, "7 1CRD");
}

TEST(Ph2, FailuresStopTheProblemAtOnce) {
    struct Case {
        const char* what;
        std::vector<std::string> cards;
        int error;
        const char* next;     // the card after the failing one, or a refused card itself
        const char* lastOut;  // the report's last heading, or ""
    } cases[] = {
        {"no LAST: the next title card, refused as a span card, goes back to the input",
         {kBlock1, spanCard("SPAN", "01", 0, ""), bentCard('B', "900."), bentCard('A', "1000."),
          "*NEXT", "after"},
         ERSPAN, "*NEXT", "OUTPUT DATA"},
        {"21 T-lines", {kBlock1, spanCard("SPAN", "01", 21, "LAST"), "B"}, ERTLIN, "B",
         "BENT DATA"},
        {"negative count after the bents",
         {kBlock1, spanCard("SPAN", "01", -1, "LAST"), bentCard('B', "900."),
          bentCard('A', "1000."), "T"},
         ERSPAN, "T", "BENT DATA"},
        {"coordinate span without points", {kBlock1, spanCard("COOR", "01", 0, "LAST"), "c"},
         ERCOOR, "c", "LONGITUDINAL LINES"},
        {"a line card fails", {"7 1RLG 0       1.", "7 2END"}, ERLLIN, "7 2END",
         "LONGITUDINAL LINES"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PhaseRun r = run(kTangent, c.cards);
        EXPECT_EQ(r.p.IRET, 1);
        EXPECT_EQ(r.p.IERR, c.error);
        EXPECT_EQ(r.next, c.next);
        EXPECT_NE(r.report.find(c.lastOut), std::string::npos);
    }
}

TEST(Ph2, OuterElementFormsOutOfRangeAreAnInternalFault) {
    const PhaseRun r = run(kTangent, {kBlock1}, [](Problem& p) { p.LLT(31) = -2; });
    EXPECT_EQ(r.p.IRET, 1);
    EXPECT_EQ(r.p.IERR, ERIMPS);
    EXPECT_EQ(r.report, "");
    EXPECT_EQ(r.next, "7 1CRD         6.");
}

TEST(Ph2, SeveralAlignmentElements) {
    const Road r{.refAngle = deg(90), .radius = 800, .pc = 900, .pt = 1100};
    const PhaseRun out = run(r, {kBlock1, spanCard("SPAN", "01", 0, "LAST"), bentCard('B', "950."),
                            bentCard('A', "1050.")});
    EXPECT_EQ(out.p.IRET, 0) << out.p.IERR;
    EXPECT_EQ(out.p.KALIGN, 2);
    EXPECT_EQ(out.p.LLS(1), -1);
}

TEST(Ph2, RailingsAndParallelsKeepTheirSideWhicheverWayTheRoadHeads) {
    // A taper of rate 0 and a chord, both at offset 12, with a railing 2
    // outside each and a parallel 5 outside the chord: on a single tangent
    // and on a tangent before a curve, heading each way, with the bents
    // crossing the railings (flag 1) or not (flag 0), every end lies at
    // offset 14 or 17 from the alignment (positive: left of travel).
    const std::string block =
        "7 1STP        12.     1000.\r\n7 2RLG 1        2.\r\n7 3CRD        12.\r\n"
        "7 4RLG 3        2.\r\n7 5PAR 3        5.\r\n7 6END";
    for (double a : {90.0, 270.0, 180.0, 0.0}) {
        for (double radius : {0.0, 800.0}) {
            for (const char* flag : {"0", "1"}) {
                SCOPED_TRACE(testing::Message() << a << " " << radius << " " << flag);
                const Road road{.refAngle = deg(a), .radius = radius, .pc = radius > 0 ? 1000.0 : 0,
                                .pt = radius > 0 ? 1200.0 : 0};
                std::string back = bentCard('B', "850."), ahead = bentCard('A', "950.");
                back[1] = ahead[1] = flag[0];
                const PhaseRun r = run(road, {block, spanCard("SPAN", "01", 0, "LAST"), back, ahead});
                ASSERT_EQ(r.p.IRET, 0) << r.p.IERR;
                const double want[] = {12, 14, 12, 14, 17};
                for (int i = 1; i <= 5; ++i) {
                    EXPECT_NEAR(r.p.DCLB(i), want[i - 1], 1e-7) << "line " << i;
                    EXPECT_NEAR(r.p.DCLA(i), want[i - 1], 1e-7) << "line " << i;
                }
            }
        }
    }
}

}  // namespace
}  // namespace dg
