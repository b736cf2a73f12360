#include "line_geometry.h"

#include <cmath>

#include "line_procs.h"
#include "railing.h"

namespace dg {

namespace {

bool isType(const Word& w, const char* t) { return w == Word(t); }

// Line i := the parallel to line e at distance d: the intercept moves by
// d sqrt(1 + m^2). For an alignment element and a straight taper that
// root carries the sign that moves the line to the left of its direction
// (of travel), and the parallel keeps it, so lines built on it keep that
// side too, whichever way the road heads.
void parallelTo(Problem& p, int i, int e, double d) {
    p.BLL(i) = p.BLL(e) + d * p.SRMSL(e);
    p.SRMSL(i) = p.SRMSL(e);
    p.ANGLL(i) = p.ANGLL(e);
    p.SINL(i) = p.SINL(e);
    p.COSL(i) = p.COSL(e);
    p.LLT(i) = p.LLT(e);
    p.MLL(i) = p.MLL(e);
    p.LLS(i) = 0;
    requireFinite({p.BLL(i)});
}

bool straight(int form) { return form == 1 || form == 2; }

}  // namespace

void LLGEOM(Problem& p, const LineCard& card) {
    const int n = card.n;
    const Word& t = card.ITYPE;
    int form = 0, state = -1;
    double slope = 0, icpt = 0, angle = 0, rad = 0, rsq = 0, sine = 0, cosine = 0, srm = 0;

    if (isType(t, "CRD")) {
        form = 1;
    } else if (isType(t, "ARC")) {
        if (p.KALIGN == 1 && p.LLT(32) == 0) {
            // Concentric with the single circular element, centre the origin.
            rad = p.RCC(2) + card.DR;
            requireNearSideOfCentre(rad, p.RCC(2));
            rsq = rad * rad;
            state = 0;
        }
    } else if (isType(t, "RLG") || isType(t, "PAR") || isType(t, "PIA") || isType(t, "PIB")) {
        if (card.IREF < 1 || card.IREF > 30 || card.IREF == n) raise(ERLLIN);
        if (!isType(t, "RLG")) form = 1;
    } else if (isType(t, "COR")) {
        const double theta = BEARNG(card.DR, card.STA, card.TR, card.Y2).lambda;
        const StraightLine l = lineThrough(card.DR, card.STA, theta);
        form = l.form;
        slope = l.m;
        icpt = l.b;
        sine = l.sinA;
        cosine = l.cosA;
        srm = l.srm;
        angle = theta;
        state = 0;
    } else {
        // STP, CTP, COS and any other word: the alignment at the control
        // station first (an unknown word is refused only after it).
        ALGNPT(p, card.STA, kAlgnFull);
        const int k = p.KELEM;
        const double phi = p.PHI;
        const double x = p.XLP, y = p.YLP;
        const double cphi = std::cos(phi), sphi = std::sin(phi);
        if (isType(t, "STP")) {
            const double theta = phi - kPIO2 + std::atan(card.TR / 100);
            const StraightLine l = lineThrough(x + card.DR * cphi, y + card.DR * sphi, theta);
            form = l.form;
            slope = l.m;
            icpt = l.b;
            sine = l.sinA;
            cosine = l.cosA;
            // A railing or parallel on the taper lies, like an offset from
            // the alignment, to the left of travel for a positive distance.
            srm = normalRoot(l);
            angle = theta;
            state = 0;
        } else if (isType(t, "CTP")) {
            if (p.LLT(30 + k) != 0) raise(ERLLIN);
            state = k;
            const double a = p.RCC(k) * card.TR / 100;
            const double r0 = p.RCC(k) + card.DR;
            if (a == 0) raise(ERLLIN);
            requireNearSideOfCentre(r0, p.RCC(k));
            rad = a > 0 ? r0 : -r0;  // signed like a
            slope = a;
            icpt = spiralArcValue(a, rad);
            rsq = phi;  // polar angle at the control station
        } else if (isType(t, "COS")) {
            const double r = card.TR;
            rad = r;
            rsq = r * r;
            slope = x - (r - card.DR) * cphi;
            icpt = y - (r - card.DR) * sphi;
            angle = phi;
            state = 0;
        } else {
            raise(ERLLIN);
        }
    }
    requireFinite({slope, icpt, angle, rad, rsq, sine, cosine, srm});

    p.IREFL(n) = card.IREF;
    p.LLS(n) = state;
    p.LLT(n) = form;
    p.RC(n) = card.DR;
    p.MLL(n) = slope;
    p.BLL(n) = icpt;
    p.RSQL(n) = rsq;
    p.RAD(n) = rad;
    p.ANGLL(n) = angle;
    p.SINL(n) = sine;
    p.COSL(n) = cosine;
    p.SRMSL(n) = srm;
}

void LLREFS(Problem& p) {
    for (int pass = 1; pass <= 2; ++pass) {
        for (int i = 1; i <= p.NLINES; ++i) {
            if (p.LLS(i) != -1) continue;
            const double d = p.RC(i);
            const int j = p.IREFL(i);
            if (j > p.NLINES) raise(ERLLIN);
            const Word& t = p.ILTYPE(i);

            if (isType(t, "RLG")) {
                const int st = p.LLS(j);
                if (st == -1) continue;  // the next pass
                if (st == 0) {
                    if (p.LLT(j) == 0) {
                        // Concentric circle.
                        p.RAD(i) = p.RAD(j) + d;
                        requireNearSideOfCentre(p.RAD(i), p.RAD(j));
                        p.RSQL(i) = p.RAD(i) * p.RAD(i);
                        p.MLL(i) = p.MLL(j);
                        p.BLL(i) = p.BLL(j);
                        p.LLT(i) = 0;
                        p.LLS(i) = 0;
                    } else if (straight(p.LLT(j))) {
                        parallelTo(p, i, j, d);
                    } else {
                        raise(ERIMPS);
                    }
                } else {
                    // The spiral of the same parameter, d further out.
                    const double a = p.MLL(j);
                    const double rho = p.RAD(j) + (a > 0 ? d : -d);
                    requireNearSideOfCentre(rho, p.RAD(j));
                    p.RAD(i) = rho;
                    p.MLL(i) = a;
                    p.RSQL(i) = p.RSQL(j);
                    p.BLL(i) = spiralArcValue(a, rho);
                    p.LLS(i) = st;
                    requireFinite({p.BLL(i)});
                }
                continue;
            }

            // The others only on a single straight element.
            if (p.KALIGN != 1) continue;
            const int f2 = p.LLT(32);
            if (f2 < 0) raise(ERIMPS);
            if (f2 == 0) continue;

            if (isType(t, "CRD") || isType(t, "ARC")) {
                parallelTo(p, i, 32, d);
            } else if (isType(t, "PIA") || isType(t, "PIB")) {
                // Parallel to the alignment only when the reference line
                // is: a chord or arc at its own offset. Any other reference
                // is left to each span, which makes the line parallel to
                // the reference line itself.
                const Word& rt = p.ILTYPE(j);
                if (isType(rt, "CRD") || isType(rt, "ARC")) parallelTo(p, i, 32, d + p.RC(j));
            } else if (isType(t, "PAR")) {
                if (p.LLS(j) == -1) continue;
                // A parallel needs a straight reference line.
                if (p.LLS(j) != 0 || !straight(p.LLT(j))) raise(ERLLIN);
                parallelTo(p, i, j, d);
            }
        }
    }
}

}  // namespace dg
