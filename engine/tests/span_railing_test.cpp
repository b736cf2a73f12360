// Railing rows of the span output at transverse lines that do not cross
// railing lines themselves (railing flag 0): the point is carried from the
// reference line's crossing by the railing's offset, and must land on the
// railing's own side, where its end rows lie, whichever way the road
// heads. Checked against plane geometry: every row of the railing lies on
// one side of the reference chord, about 1.5 ft from it, and on a tangent
// at 13.5 ft left of travel.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "bents.h"
#include "line_ends.h"
#include "line_procs.h"
#include "record.h"
#include "report_rows.h"
#include "span_geometry.h"
#include "span_output.h"

namespace dg {
namespace {

using namespace testgeo;

void setLine(Problem& p, int i, const char* type, int state, int form, double d, int ref) {
    p.ILTYPE(i) = Word(type);
    p.LLS(i) = state;
    p.LLT(i) = form;
    p.RC(i) = d;
    p.IREFL(i) = ref;
    if (i > p.NLINES) p.NLINES = i;
}

class RailingRowHeading : public testing::TestWithParam<double> {};
INSTANTIATE_TEST_SUITE_P(SpanRailing, RailingRowHeading, testing::Values(90.0, 270.0, 0.0, 180.0, 213.0));

TEST_P(RailingRowHeading, CrossingRowsLieOnTheRailingsSideOfAChord) {
    for (double radius : {0.0, 800.0}) {
        for (int bentFlag : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "radius " << radius << " bent flags " << bentFlag);
            const Route r{deg(GetParam()), radius};
            Problem p = problemOn(r);
            p.NPSEG = 1;
            p.PVC(1) = p.BKSTA;
            p.PVC(2) = p.AHSTA;
            p.ELVC(1) = 100;
            p.KCROWN = 4;
            p.ISPAN = Word(" 1");
            BentCard b;
            b.type = Word("SKEW");
            b.station = 10000;
            BTGEOM(p, 1, b);
            b.station = 10100;
            BTGEOM(p, 2, b);
            p.IEBC(21) = p.IEBC(22) = bentFlag;
            // Line 1: a railing 1.5 ft outside line 2, a chord at 12 ft.
            setLine(p, 1, "RLG", -1, 0, 1.5, 2);
            setLine(p, 2, "CRD", -1, 1, 12, 0);
            LNENDS(p);
            ASSERT_EQ(p.LLST(1), 0);

            // T 1: through the alignment point at 100+50, 10 degrees off
            // square; railing flag 0.
            p.NTL = 1;
            LINEPA(p, r.point(10050).x, r.point(10050).y, r.phi(10050) + deg(10));
            p.ITLT(1) = p.LTLN;
            p.MTL(1) = p.MLN;
            p.BTL(1) = p.BLN;
            p.ANGLT(1) = p.ANGLN;
            p.IEBC(1) = 0;

            std::ostringstream out;
            Report rep(out);
            SPNOUT(p, rep);
            const auto lines = testreport::splitLines(out.str());
            const auto rows = testreport::lineTable(lines, "SPAN  1 OUTPUT DATA", 1);
            ASSERT_EQ(rows.size(), 3u) << out.str();
            // Signed distances from the reference chord: every row on one
            // side, the crossing row (placed from the chord) at 1.5. With
            // the bent flags set on a curve the railing's ends are crossed
            // at 13.5 from the alignment, so they lie 1.5 cos(delta / 2)
            // from the chord.
            const P2 c1{p.XBL(2), p.YBL(2)}, c2{p.XAL(2), p.YAL(2)};
            const P2 u = (1 / len(c2 - c1)) * (c2 - c1);
            auto side = [&](const testreport::Row& row) {
                const P2 v = P2{row.x, row.y} - c1;
                return v.x * u.y - v.y * u.x;
            };
            const double endSide = side(rows[0]);
            for (const auto& row : rows) {
                SCOPED_TRACE(row.label);
                EXPECT_NEAR(side(row), endSide, 0.005);
                EXPECT_NEAR(std::fabs(side(row)), 1.5, row.label == "T1" ? 1e-4 : 0.005);
                if (radius == 0) {
                    EXPECT_NEAR(row.dtml, 13.5, 1e-4);
                }
            }
            EXPECT_EQ(rows[1].label, "T1");
            EXPECT_EQ(rows[1].angleDeg, 0);
        }
    }
}

}  // namespace
}  // namespace dg
