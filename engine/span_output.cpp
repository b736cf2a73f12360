#include "span_output.h"

#include <cmath>

#include "elevation.h"
#include "intersect.h"
#include "line_ends.h"
#include "line_point.h"
#include "railing.h"
#include "rows.h"

namespace dg {

namespace {

void sectionHeading(const Problem& p, Report& rep) {
    Rec r;
    r.text(" ").X(18).text("SPAN ").A(p.ISPAN, 2).text(" OUTPUT DATA").X(3);
    for (int k = 1; k <= 14; ++k) r.A(p.ISPRMK(k), 4);
    r.X(16).text("PROB. NO.").A(p.NPROB, 5).nl().nl();
    r.X(24).text("BENT DATA").nl().nl();
    r.text(" BT. NO.    STATION     SKEW ANGLE     REMARKS      TYPE");
    rep.put(r);
}

void tableHeading(const Problem& p, Report& rep, int il) {
    Rec r;
    r.text(" ").X(2).nl().nl();
    r.X(37).text("LONG. LINE").I(il, 3).X(2).A(p.ILTYPE(il), 3).X(2).A(p.ILRMKS(1, il), 3);
    for (int k = 2; k <= 8; ++k) r.A(p.ILRMKS(k, il), 4);
    r.nl().nl();
    r.text(" T-LINE     STATION    ELEVATION   DT TO ML  DT TO BT  DT TO PP     ANGLE"
           "          X           Y         REMARKS      TYPE LINE");
    rep.put(r);
}

// Whether line il has a row at transverse line j.
bool rowWanted(const Problem& p, int il, int j) {
    const int skip = p.LTSK(il, j);
    if (skip < 0) raise(ERIMPS);
    return skip == 0;
}

// Crosses transverse line jt with line i of the span, as its kind in the
// span asks; leaves the crossing as the current point. For a spiral,
// returns its crossing values.
SpiralCrossing crossLine(Problem& p, int i, int jt, double dr) {
    SpiralCrossing sc;
    const int kind = p.LLST(i);
    if (kind > 0) {
        sc = RLGLEN(p, i, CrossingOf{jt});
    } else if (kind == 0) {
        const int current = p.IL;
        p.IL = i;
        INTSCT_LINE(p, jt, 2, kind);
        p.IL = current;
    } else {
        INTSCT(p, jt, dr, 2, kind);
    }
    return sc;
}

// A railing line at a transverse line that does not cross railing lines
// itself: the point lies on the normal of the reference line through the
// reference line's crossing, at the railing's own offset, on the side
// where the railing lies (the normal of a straight reference may point
// either way), as its ends on the bents are placed.
void railingFromReference(Problem& p, int il, int jt) {
    const int r = p.IREFL(il);
    if (r < 1 || r > p.NLINES) raise(ERIMPS);
    const SpiralCrossing sc = crossLine(p, r, jt, p.RC(r));
    const double phi = p.PHI;
    placeRailingPoint(p, il, p.XPT, p.YPT, phi, p.DTML);
    const double dr = p.RC(il) + p.RC(r);
    p.SKANG = 0;
    if (p.LSLN <= 0) {
        p.PHI = phi;
        p.DTBT = LINDST(p, il, currentLinePoint(p), dr);
    } else {
        if (p.LLST(r) <= 0) raise(ERIMPS);
        const double a = p.MLL(r);
        const double rho = sc.rho + p.RC(il) * a / std::fabs(a);
        p.DTBT = spiralArcValue(p.MLL(il), rho) - p.BLL(il);
    }
    ELEVPT(p, true);
}

void crossingRow(Problem& p, int il, int jt) {
    p.JT = jt;
    if (p.ITLT(jt) <= 0) {
        // A CONS rule: one point on every line, at a length from its back end.
        double L = 0;
        switch (p.ITLC(jt)) {
        case 1: L = p.MTL(jt); break;
        case 2: L = p.MTL(jt) + p.LENGL(il); break;
        case 3: L = p.MTL(jt) * p.LENGL(il); break;
        default: raise(ERIMPS);
        }
        p.SKANG = 0;
        p.DTPP = 0;
        LENPNT(p, il, L);
        ELEVPT(p, false);
        return;
    }
    if (p.ITYPE == Word("RLG") && p.IEBC(jt) == 0) {
        railingFromReference(p, il, jt);
        return;
    }
    const double dr = lineTotalOffset(p, il);
    if (p.LSLN > 0) {
        p.DTBT = RLGLEN(p, il, CrossingOf{jt}).length;
    } else {
        crossLine(p, il, jt, dr);
        p.DTBT = LINDST(p, il, currentLinePoint(p), dr);
    }
    ELEVPT(p, true);
}

void endRow(Problem& p, Report& rep, int il, int k) {
    p.JT = 20 + k;
    const bool back = k == 1;
    p.STA = back ? p.STABK(il) : p.STAAH(il);
    p.DTML = back ? p.DCLB(il) : p.DCLA(il);
    p.DTBT = back ? 0.0 : p.LENGL(il);
    p.XPT = back ? p.XBL(il) : p.XAL(il);
    p.YPT = back ? p.YBL(il) : p.YAL(il);
    p.SKANG = back ? p.BETAB(il) : p.BETAA(il);
    ELEVPT(p, true);
    PRTEND(p, rep, k);
}

void lineTable(Problem& p, Report& rep, int il) {
    p.IL = il;
    p.ITYPE = p.ILTYPE(il);
    p.SLEN = p.LENGL(il);
    p.XBK = p.XBL(il);
    p.YBK = p.YBL(il);
    p.STA0 = p.STABK(il);
    p.PHI0 = p.PHIB(il);
    p.IBL = p.ICB(il);
    p.LSLN = p.LLST(il);

    tableHeading(p, rep, il);
    if (rowWanted(p, il, 21)) endRow(p, rep, il, 1);
    for (int jt = 1; jt <= p.NTL; ++jt) {
        if (!rowWanted(p, il, jt)) continue;
        crossingRow(p, il, jt);
        PRTCRS(p, rep, jt);
    }
    if (rowWanted(p, il, 22)) endRow(p, rep, il, 2);
}

}  // namespace

void SPNOUT(Problem& p, Report& rep) {
    if (p.NTL < 0 || p.NTL > 20 || p.NLINES < 0 || p.NLINES > 30) raise(ERIMPS);
    sectionHeading(p, rep);
    PRTBNT(p, rep, 1);
    PRTBNT(p, rep, 2);
    for (int il = 1; il <= p.NLINES; ++il) {
        if (p.LLSKIP(il) > 0) continue;  // left out of the output
        lineTable(p, rep, il);
    }
}

}  // namespace dg
