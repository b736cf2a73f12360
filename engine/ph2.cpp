#include "ph2.h"

#include "bents.h"
#include "coord_span.h"
#include "line_cards.h"
#include "line_ends.h"
#include "line_geometry.h"
#include "span_cards.h"
#include "span_output.h"
#include "tline_cards.h"
#include "tline_geometry.h"

namespace dg {

namespace {

// A block of longitudinal lines: heading, up to 30 line cards each built
// before the next is read, the END card, then the reference passes.
void readLineBlock(Problem& p, CardSource& in, Report& rep) {
    LLHEAD(rep);
    LineCard card;
    for (int n = 1; LLCARD(p, in, rep, n, card); ++n) LLGEOM(p, card);
    LLREFS(p);
}

// An ordinary span after its span card: bents, line ends, T-lines, output.
void ordinarySpan(Problem& p, CardSource& in, Report& rep) {
    for (int bent = 1; bent <= 2; ++bent) {
        const BentCard card = BTCARD(p, in, rep, bent);
        BTGEOM(p, bent, card);
    }
    LNENDS(p);
    if (p.NTL < 0) raise(ERSPAN);
    if (p.NTL > 0) {
        writeTLineHeading(rep);
        for (int j = 1; j <= p.NTL; ++j) {
            TLCARD(p, in, rep, j);
            TLGEOM(p, in, rep, j);
        }
    }
    SPNOUT(p, rep);
}

void solve(Problem& p, CardSource& in, Report& rep) {
    initConstants(p);  // the same keyword table again
    p.IFIRST = 1;
    const int outer = p.LLT(31) + p.LLT(33);
    if (outer < -2) raise(ERIMPS);
    p.KALIGN = outer == -2 ? 1 : 2;

    for (;;) {
        readLineBlock(p, in, rep);
        for (;;) {
            if (SPCARD(p, in, rep) == SpanKind::Coordinate)
                COORSP(p, in, rep);
            else
                ordinarySpan(p, in, rep);
            p.IFIRST = 2;
            if (p.KLAST == Word("LAST")) return;
            if (p.KYES == Word("YES")) break;  // a new block follows
        }
    }
}

}  // namespace

void PH2(Problem& p, CardSource& in, Report& rep) {
    try {
        solve(p, in, rep);
    } catch (const ProblemError& e) {
        p.IERR = e.code;
        p.IRET = 1;
    } catch (const IndexFault&) {
        // A table index out of its bounds: a case the geometry does not
        // cover, never a write outside the tables.
        p.IERR = ERIMPS;
        p.IRET = 1;
    }
}

}  // namespace dg
