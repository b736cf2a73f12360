#include "line_point.h"

#include <cmath>

#include "intersect.h"
#include "line_procs.h"
#include "railing.h"

namespace dg {

namespace {

// A line that keeps a constant offset from the alignment over several
// alignment elements: walk the length element by element from the back
// end, along each tangent and along each offset arc.
void walkAlongAlignment(Problem& p, int i, double L) {
    double R = L;
    double S = p.STABK(i);
    double x = p.XBL(i), y = p.YBL(i);
    const double D = p.RC(i);
    if (p.IREFL(i) < 0) raise(ERIMPS);
    const double refOffset = p.IREFL(i) > 0 ? p.RC(p.IREFL(i)) : 0.0;

    for (int k = p.ICB(i); k <= p.ICA(i); ++k) {
        const int form = p.LLT(30 + k);
        const double E = p.PTC(k);
        double O = 0;
        if (form > 0) {
            O = S + R - E;
            double M = R;
            if (O > 0) {
                R = O;
                M = E - S;
                S = E;
            }
            x += M * p.COSL(30 + k);
            y += M * p.SINL(30 + k);
        } else if (form == 0) {
            const double A = p.RCC(k);
            const double T = A + D + refOffset;
            // At or beyond the centre the offset arc does not exist.
            if (!(A > 0)) raise(ERIMPS);
            requireNearSideOfCentre(T, A);
            const double q = A / T;
            double w = q * R;
            O = S + w - E;
            if (O > 0) {
                R = O / q;
                w = E - S;
                S = E;
            }
            double theta = BEARNG(p.XZC(k), p.YZC(k), x, y).beta;
            theta -= w / A;
            x = p.XZC(k) + T * std::cos(theta);
            y = p.YZC(k) + T * std::sin(theta);
        } else {
            raise(ERIMPS);
        }
        if (!(O > 0)) break;
    }
    p.XPT = x;
    p.YPT = y;
}

void placePoint(Problem& p, int i, double L) {
    const int form = p.LLTT(i);
    if (form == 1 || form == 2) {
        p.XPT = p.XBL(i) + L * p.COSL(i);
        p.YPT = p.YBL(i) + L * p.SINL(i);
    } else if (form == 0) {
        const int state = p.LLST(i);
        if (state == 0) {
            // The radius is signed by the way the circle turns: positive
            // clockwise (about a centre right of travel), negative for a
            // curve offset bending left. The point lies |RAD| from the
            // centre at its polar angle. Arcs at or beyond the curve's
            // centre are refused when the line is built.
            if (!(p.RAD(i) != 0)) raise(ERIMPS);
            const double phi = p.PHIB(i) - L / p.RAD(i);
            const double r = std::fabs(p.RAD(i));
            p.XPT = p.MLL(i) + r * std::cos(phi);
            p.YPT = p.BLL(i) + r * std::sin(phi);
        } else if (state > 0) {
            const SpiralPoint sp = RLGLEN(p, i, LengthAlong{L});
            p.XPT = sp.x;
            p.YPT = sp.y;
        } else {
            walkAlongAlignment(p, i, L);
        }
    } else {
        raise(ERIMPS);
    }
    requireFinite({p.XPT, p.YPT});
}

}  // namespace

void LENPNT(Problem& p, int i, double L) {
    placePoint(p, i, L);
    PTSTA(p);
    // A line whose stored direction runs against the stationing: the
    // point must lie on the ahead side of the back end for a positive L.
    const double d = p.STA - p.STABK(i);
    if ((d > 0 && L < 0) || (d < 0 && L > 0)) {
        placePoint(p, i, -L);
        PTSTA(p);
    }
    p.DTBT = L;
}

void LINPNT(Problem& p, int i, double v, const Word& code, const Word& bent) {
    if (i < 1 || i > p.NLINES) raise(ERTLIN);
    double L = 0;
    if (code == Word("DIST")) {
        L = v;
    } else if (code == Word("PROP")) {
        L = v * p.LENGL(i);
    } else {
        raise(ERTLIN);
    }
    if (bent == Word("A")) {
        L += p.LENGL(i);
    } else if (bent != Word("B")) {
        raise(ERTLIN);
    }
    LENPNT(p, i, L);
}

}  // namespace dg
