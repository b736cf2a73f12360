#include "line_ends.h"

#include <cmath>

#include "intersect.h"
#include "line_procs.h"
#include "railing.h"

namespace dg {

namespace {

// The bent transverse line of end 1 (back) or 2 (ahead).
int bentLine(int end) { return 20 + end; }

void crossBentWithLine(Problem& p, int i, int end) {
    p.IL = i;
    p.KEND = end;
    INTSCT_LINE(p, bentLine(end), 2, 0);
}

void crossBentWithOffsetAlignment(Problem& p, int end, double d) {
    if (end == 1)
        INTSCT_BACK(p, d, 2, -1);
    else
        INTSCT_AHEAD(p, d, 2, -1);
}

LinePoint aheadEnd(const Problem& p, int i) {
    return LinePoint{p.XAL(i), p.YAL(i), p.STAAH(i), p.ICA(i), p.PHIA(i)};
}

void setLengthToAheadEnd(Problem& p, int i, double d) {
    p.LENGL(i) = LINDST(p, i, aheadEnd(p, i), d);
}

// Which ends of a railing line were placed from its reference line (their
// end angle stays 0 when a chord is built through them).
struct Placed {
    bool back = false, ahead = false;
};

// The straight line through both stored ends. Its sqrt(1 + m^2) is signed
// as an alignment tangent's is, by the direction from the back end to the
// ahead end, so that a line parallel to it at a positive distance lies
// left of travel whichever way the bridge heads (the plain root for
// eastbound and southbound chords).
void chord(Problem& p, int i, Placed placed) {
    const Bearing br = BEARNG(p.XBL(i), p.YBL(i), p.XAL(i), p.YAL(i));
    const double lambda = br.lambda;
    const StraightLine l = lineThrough(p.XBL(i), p.YBL(i), lambda);
    StraightLine toAhead = l;  // the same line, directed back to ahead
    toAhead.cosA = std::cos(br.beta);
    toAhead.sinA = std::sin(br.beta);
    p.MLL(i) = l.m;
    p.BLL(i) = l.b;
    p.ANGLL(i) = lambda;
    p.SINL(i) = l.sinA;
    p.COSL(i) = l.cosA;
    p.SRMSL(i) = normalRoot(toAhead);
    p.LLTT(i) = l.form;
    p.LLST(i) = 0;
    p.PHIB(i) = p.PHIA(i) = lambda + p.PIO2;
    if (!placed.back) p.BETAB(i) = p.ANGLT(21) - lambda;
    if (!placed.ahead) p.BETAA(i) = p.ANGLT(22) - lambda;
}

// The shape of a line given by its offset d from the alignment, once its
// two ends are stored, and its length. `kind` is the line's own type, or
// for a railing line that of its reference line.
void shapeFromOffsetEnds(Problem& p, int i, const Word& kind, double d, Placed placed) {
    if (kind == Word("CRD")) {
        chord(p, i, placed);
    } else if (kind == Word("ARC")) {
        const int k = p.ICB(i);
        if (k == p.ICA(i)) {
            if (p.LLT(30 + k) == 0) {
                p.MLL(i) = p.XZC(k);
                p.BLL(i) = p.YZC(k);
                p.RAD(i) = p.RCC(k) + d;
                requireNearSideOfCentre(p.RAD(i), p.RCC(k));
                p.RSQL(i) = p.RAD(i) * p.RAD(i);
                p.ANGLL(i) = 0;
                p.LLTT(i) = 0;
                p.LLST(i) = 0;
            } else {
                chord(p, i, placed);
            }
        }
        // Ends on different elements: the line follows the alignment at
        // offset d and keeps no geometry of its own (state stays -1).
    } else {
        raise(ERIMPS);
    }
    setLengthToAheadEnd(p, i, d);
}

void offsetEnds(Problem& p, int i, const Word& kind, double d) {
    crossBentWithOffsetAlignment(p, 1, d);
    STOREP(p, i, 1);
    crossBentWithOffsetAlignment(p, 2, d);
    STOREP(p, i, 2);
    shapeFromOffsetEnds(p, i, kind, d, Placed{});
}

void fixedEnds(Problem& p, int i) { ENDPTS(p, i, Ends::Both); }

int spiralElement(const Problem& p, int i) {
    const int k = p.LLS(i);
    if (k < 1 || k > 3) raise(ERIMPS);
    return k;
}

// The back bent's crossing with spiral line i becomes its back end and
// the spiral's base point for the rest of this span and the next.
void spiralBackEnd(Problem& p, int i) {
    const SpiralCrossing c = RLGLEN(p, i, CrossingOf{21});
    STOREP(p, i, 1);
    p.BLL(i) = c.s;
    p.RAD(i) = c.rho;
    p.RSQL(i) = c.phi;
}

void spiralAheadEnd(Problem& p, int i) {
    const SpiralCrossing c = RLGLEN(p, i, CrossingOf{22});
    STOREP(p, i, 2);
    p.LENGL(i) = c.length;
}

void spiralEnds(Problem& p, int i) {
    spiralElement(p, i);
    spiralBackEnd(p, i);
    spiralAheadEnd(p, i);
}

void processLine(Problem& p, int i);

// How far a point lies from fixed railing line i (straight or circle).
// A line parallel to an alignment tangent carries the tangent's signed
// sqrt(1 + m^2), hence its magnitude here.
double distanceFromFixedLine(const Problem& p, int i, double x, double y) {
    if (p.LLTT(i) == 1 || p.LLTT(i) == 2) {
        const double m = p.MLL(i), b = p.BLL(i);
        const double r = p.LLTT(i) == 1 ? y - m * x - b : x - m * y - b;
        return std::fabs(r) / std::fabs(p.SRMSL(i));
    }
    return std::fabs(std::hypot(x - p.MLL(i), y - p.BLL(i)) - p.RAD(i));
}

// A railing end placed from the end of its reference line r.
void placeFromReference(Problem& p, int i, int r, int end) {
    if (end == 1)
        placeRailingPoint(p, i, p.XBL(r), p.YBL(r), p.PHIB(r), p.DCLB(r));
    else
        placeRailingPoint(p, i, p.XAL(r), p.YAL(r), p.PHIA(r), p.DCLA(r));
    p.SKANG = 0;
    STOREP(p, i, end);
}

// Railing line i of reference line r, once r is done for the span. An end
// whose bent has railing flag 0 is placed from r; the others are crossed.
void railingEnds(Problem& p, int i, int r, double d0, double d) {
    const bool crossBack = p.IEBC(21) != 0;
    const bool crossAhead = p.IEBC(22) != 0;
    const int state = p.LLST(i);
    const Word rKind = p.ILTYPE(r);

    if (crossBack && crossAhead) {
        if (state > 0)
            spiralEnds(p, i);
        else if (state == 0)
            fixedEnds(p, i);
        else
            offsetEnds(p, i, rKind, d);
        return;
    }

    if (state > 0) spiralElement(p, i);
    const double a = p.MLL(i);
    const double signA = a < 0 ? -1.0 : 1.0;

    // Back end.
    if (crossBack) {
        if (state > 0)
            spiralBackEnd(p, i);
        else if (state == 0)
            ENDPTS(p, i, Ends::BackOnly);
        else {
            crossBentWithOffsetAlignment(p, 1, d);
            STOREP(p, i, 1);
        }
    } else {
        placeFromReference(p, i, r, 1);
        if (state > 0) {
            const double rho = p.RAD(r) + d0 * signA;
            requireNearSideOfCentre(rho, p.RAD(r));
            p.BLL(i) = spiralArcValue(a, rho);
            p.RAD(i) = rho;
            // The base point's polar angle about the spiral's own centre.
            const int k = spiralElement(p, i);
            p.RSQL(i) = BEARNG(p.XZC(k), p.YZC(k), p.XBL(i), p.YBL(i)).beta;
        }
        p.PHIB(i) = p.PHIB(r);
    }

    // Ahead end.
    if (crossAhead) {
        if (state > 0)
            spiralAheadEnd(p, i);
        else if (state == 0)
            ENDPTS(p, i, Ends::AheadOnly);
        else {
            crossBentWithOffsetAlignment(p, 2, d);
            STOREP(p, i, 2);
            shapeFromOffsetEnds(p, i, rKind, d, Placed{true, false});
        }
        return;
    }
    placeFromReference(p, i, r, 2);
    if (state > 0) {
        const double rho =
            p.RAD(r) + (polarDiff(p.PHIB(r), p.PHIA(r)) * a + d0) * signA;
        requireNearSideOfCentre(rho, p.RAD(r));
        p.LENGL(i) = spiralArcValue(a, rho) - p.BLL(i);
        return;
    }
    p.PHIA(i) = p.PHIA(r);
    if (state == 0)
        setLengthToAheadEnd(p, i, d);
    else
        shapeFromOffsetEnds(p, i, rKind, d, Placed{!crossBack, true});
}

// Lines defined on a reference line whose geometry depends on the bents:
// railings, and PAR, PIA, PIB lines on a line completed per span.
void referencePath(Problem& p, int i) {
    const int r = p.IREFL(i);
    if (r < 1 || r > p.NLINES || r == i) raise(ERLLIN);
    if (p.IREFL(r) != 0) raise(ERLLIN);
    if (p.INTBT(r) != 0) processLine(p, r);
    const double d0 = p.RC(i);
    const double d = d0 + p.RC(r);

    const Word type = p.ILTYPE(i);
    if (type == Word("RLG")) {
        railingEnds(p, i, r, d0, d);
        return;
    }
    if (p.LLTT(r) != 1 && p.LLTT(r) != 2) raise(ERLLIN);
    p.MLL(i) = p.MLL(r);
    p.ANGLL(i) = p.ANGLL(r);
    p.SINL(i) = p.SINL(r);
    p.COSL(i) = p.COSL(r);
    p.SRMSL(i) = p.SRMSL(r);
    p.LLTT(i) = p.LLTT(r);
    if (type == Word("PAR")) {
        p.BLL(i) = p.BLL(r) + d0 * p.SRMSL(r);
    } else if (type == Word("PIA") || type == Word("PIB")) {
        crossBentWithOffsetAlignment(p, type == Word("PIA") ? 2 : 1, d);
        const double m = p.MLL(r);
        p.BLL(i) = p.LLTT(r) == 1 ? p.YPT - m * p.XPT : p.XPT - m * p.YPT;
    } else {
        raise(ERIMPS);
    }
    p.LLST(i) = 0;
    fixedEnds(p, i);
}

void processLine(Problem& p, int i) {
    const Word type = p.ILTYPE(i);
    const int state = p.LLST(i);
    if (type == Word("RLG"))
        referencePath(p, i);
    else if (state > 0)
        spiralEnds(p, i);
    else if (state == 0)
        fixedEnds(p, i);
    else if (type == Word("CRD") || type == Word("ARC"))
        offsetEnds(p, i, type, p.RC(i));
    else
        referencePath(p, i);
    p.INTBT(i) = 0;
}

}  // namespace

// The normal of a straight reference points to one side or the other by
// the way its direction was taken, so the point goes to the side where
// the railing itself lies: its own line when it is fixed, the side of
// greater offset from the alignment (for a positive offset) when it
// follows the alignment. Both ends of one railing then lie on the same
// side of its reference, whichever end is crossed and whichever way the
// stations run. A spiral railing is placed along the radius, which is
// always its side.
void placeRailingPoint(Problem& p, int i, double xr, double yr, double phi, double refOffset) {
    const double d0 = p.RC(i);
    double ux = std::cos(phi), uy = std::sin(phi);
    if (p.LLST(i) == 0 &&
        distanceFromFixedLine(p, i, xr - d0 * ux, yr - d0 * uy) <
            distanceFromFixedLine(p, i, xr + d0 * ux, yr + d0 * uy)) {
        ux = -ux;
        uy = -uy;
    }
    p.XPT = xr + d0 * ux;
    p.YPT = yr + d0 * uy;
    PTSTA(p);
    if (p.LLST(i) < 0 && (p.DTML - refOffset) * d0 < 0) {
        p.XPT = xr - d0 * ux;
        p.YPT = yr - d0 * uy;
        PTSTA(p);
    }
}

void LNENDS(Problem& p) {
    if (p.NLINES < 0 || p.NLINES > 30) raise(ERIMPS);
    for (int i = 1; i <= p.NLINES; ++i) {
        p.LLST(i) = p.LLS(i);
        p.LLTT(i) = p.LLT(i);
        p.INTBT(i) = -1;
    }
    for (int i = 1; i <= p.NLINES; ++i)
        if (p.INTBT(i) != 0) processLine(p, i);
}

void ENDPTS(Problem& p, int i, Ends ends) {
    if (ends != Ends::AheadOnly) {
        crossBentWithLine(p, i, 1);
        STOREP(p, i, 1);
    }
    if (ends != Ends::BackOnly) {
        crossBentWithLine(p, i, 2);
        STOREP(p, i, 2);
        setLengthToAheadEnd(p, i, lineTotalOffset(p, i));
    }
}

void STOREP(Problem& p, int i, int end) {
    requireFinite({p.XPT, p.YPT, p.STA, p.DTML, p.SKANG, p.PHI});
    if (end == 1) {
        p.XBL(i) = p.XPT;
        p.YBL(i) = p.YPT;
        p.BETAB(i) = p.SKANG;
        p.STABK(i) = p.STA;
        p.DCLB(i) = p.DTML;
        p.ICB(i) = p.KELEM;
        p.PHIB(i) = p.PHI;
    } else if (end == 2) {
        p.XAL(i) = p.XPT;
        p.YAL(i) = p.YPT;
        p.BETAA(i) = p.SKANG;
        p.STAAH(i) = p.STA;
        p.DCLA(i) = p.DTML;
        p.ICA(i) = p.KELEM;
        p.PHIA(i) = p.PHI;
    } else {
        raise(ERIMPS);
    }
}

}  // namespace dg
