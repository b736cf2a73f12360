/*
 * Reads NTL 'c' cards, one plan point each, finds each point's station and offset with PTSTA and
 * its elevation with ELEVPT, and prints one row per point under its heading. ERCOOR ends the
 * problem when the span is not COOR or has no points.
 */
#include "coord_span.h"

#include "card_kind.h"
#include "elevation.h"
#include "intersect.h"
#include "printing.h"

namespace dg {

namespace {

void heading(const Problem& p, Report& rep) {
    Rec r;
    r.text(" ").X(15).text("COORDINATE OUTPUT DATA").X(3);
    for (int k = 1; k <= 14; ++k) r.A(p.ISPRMK(k), 4);
    r.X(2).text("PROB. NO.").A(p.NPROB, 5).nl().nl();
    r.text("  COOR      STATION    ELEVATION   DT TO ML       X           Y       PT.  REMARKS");
    rep.put(r);
}

}  // namespace

void COORSP(Problem& p, CardSource& in, Report& rep) {
    if (p.KSPAN != Word("COOR")) raise(ERCOOR);
    heading(p, rep);
    // The heading is already printed, so a span with no points still shows it before ERCOOR.
    if (p.NTL <= 0) raise(ERCOOR);

    for (int n = 1; n <= p.NTL; ++n) {
        Card c = in.read();
        requireKind(in, c, c.A(1) == Word("c"), ERCPNT);
        // The kind test already read column 1; this passes over column 2, so the point number
        // comes from columns 3-4.
        c.A(1);
        const int number = c.I(2);
        const Word type = c.A(4);
        const double x = c.F(10, 4);
        const double y = c.F(10, 4);
        // The point's remarks are held in the first title words.
        for (int k = 1; k <= 5; ++k) p.ID(k) = c.A(4);

        // Plan coordinates are taken as they stand, in either unit system.
        p.XPT = x;
        p.YPT = y;
        PTSTA(p);
        ELEVPT(p, false);

        const StationFields sta = stationInReportUnits(p.STA, p.UNITO);
        // Only DT TO ML is converted for a metric report; X and Y print as they were read.
        const double f = p.UNITO == 'M' ? p.CMFT : 1.0;
        Rec r;
        r.text("  P").I(number, 3);
        stationText(r, sta, 7);
        r.F(elevationInReportUnits(p.ELEV, p.UNITO), 11, 4).A(p.ISTAR, 1).F(p.DTML * f, 10, 4);
        r.F(x, 12, 4).F(y, 12, 4).X(2).A(type, 4).X(2);
        for (int k = 1; k <= 5; ++k) r.A(p.ID(k), 4);
        rep.put(r);
    }
}

}  // namespace dg
