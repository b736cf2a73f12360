#include "intersect.h"

#include <cmath>

#include "line_procs.h"
#include "railing.h"

namespace dg {

namespace {

bool finite(double a, double b) { return std::isfinite(a) && std::isfinite(b); }

// Station, offset and normal of the current point measured on element k;
// then the element and region that station belongs to.
void measureOn(Problem& p, int k) {
    const double x = p.XPT, y = p.YPT;
    const double a = BEARNG(p.XZC(k), p.YZC(k), x, y).beta;
    const int e = 30 + k;
    if (p.LLT(e) == 0) {
        p.PHI = a;
        p.STA = p.REFSTA(k) + p.RCC(k) * polarDiff(p.REFANG(k), a);
        p.DTML = std::hypot(x - p.XZC(k), y - p.YZC(k)) - p.RCC(k);
    } else {
        // Signed distance from the reference point, negative behind it
        // (stations increase as the direction from the centre decreases),
        // projected on the tangent.
        double d = std::hypot(x - p.XRC(k), y - p.YRC(k));
        if (polarDiff(a, p.REFANG(k)) > 0) d = -d;
        const double w = BEARNG(p.XRC(k), p.YRC(k), x, y).beta;
        p.STA = p.REFSTA(k) + d * std::fabs(std::cos(w - p.ANGLL(e)));
        p.PHI = p.REFANG(k);
        // SRMSL of an alignment element is signed so that this is the
        // offset along the normal, left of the direction of travel.
        const double m = p.MLL(e), b = p.BLL(e);
        p.DTML = (p.LLT(e) == 1 ? y - m * x - b : x - m * y - b) / p.SRMSL(e);
    }
    if (!finite(p.STA, p.DTML) || !std::isfinite(p.PHI)) raise(ERIMPS);
    ALGNPT(p, p.STA, kAlgnElement);
}

// What measureOn leaves, to choose between two elements.
struct Measure {
    double STA, DTML, PHI;
    int KELEM, ISTREG;
};
Measure measured(const Problem& p) { return {p.STA, p.DTML, p.PHI, p.KELEM, p.ISTREG}; }
void restore(Problem& p, const Measure& m) {
    p.STA = m.STA;
    p.DTML = m.DTML;
    p.PHI = m.PHI;
    p.KELEM = m.KELEM;
    p.ISTREG = m.ISTREG;
}

// PTSTA without its error: false when no element gives the point a
// station of its own.
bool placePoint(Problem& p) {
    measureOn(p, 2);
    if (p.KELEM == 2) return true;
    const int m = p.KELEM;  // 1 or 3: where element 2's station fell
    if (p.LLT(31) >= 0) {
        measureOn(p, 1);
        if (p.KELEM == 1) {
            // After a sharp turn the far tangent can hold a point whose
            // measure on element 1 also lies in element 1: when element 3
            // holds it too, the element the point lies nearer to wins.
            if (p.LLT(33) < 0) return true;
            const Measure on1 = measured(p);
            measureOn(p, 3);
            if (p.KELEM != 3 || std::fabs(p.DTML) >= std::fabs(on1.DTML)) restore(p, on1);
            return true;
        }
        // Outside the junction of elements 1 and 2: element 1's values.
        if (m == 1 && p.KELEM == 2) return true;
    }
    if (p.LLT(33) >= 0) {
        measureOn(p, 3);
        if (p.KELEM == 3) return true;
        if (m == 3 && p.KELEM == 2) return true;
    }
    return false;
}

// The crossing of transverse line J with a straight line of form fL;
// false when the lines are parallel.
bool crossStraight(Problem& p, int J, int fL, double mL, double bL) {
    const int fT = p.ITLT(J);
    const double mT = p.MTL(J), bT = p.BTL(J);
    if (fT != 1 && fT != 2) raise(ERIMPS);
    double x, y;
    if (fL == fT) {
        const double dm = mT - mL;
        if (dm == 0) return false;
        const double u = (bL - bT) / dm;
        const double v = bT + mT * u;
        if (fT == 1) {
            x = u;
            y = v;
        } else {
            x = v;
            y = u;
        }
    } else {
        const double dm = 1 - mT * mL;
        if (fT == 1) {
            x = (bL + mL * bT) / dm;
            y = bT + mT * x;
        } else {
            x = (bT + mT * bL) / dm;
            y = bL + mL * x;
        }
    }
    if (!finite(x, y)) raise(ERIMPS);
    p.XPT = x;
    p.YPT = y;
    return true;
}

// The two crossings of transverse line J with a circle; false when the
// line misses it. Tangency gives the same point twice.
struct Roots {
    double x1, y1, x2, y2;
};
bool crossCircle(Problem& p, int J, double xc, double yc, double rsq, Roots& r) {
    const int fT = p.ITLT(J);
    const double mT = p.MTL(J), bT = p.BTL(J);
    if (fT != 1 && fT != 2) raise(ERIMPS);
    const double pc = fT == 1 ? xc : yc;
    const double qc = fT == 1 ? yc : xc;
    const double a = 1 + mT * mT;
    const double t = qc - bT;
    const double disc = rsq * a - (pc * mT - t) * (pc * mT - t);
    if (!std::isfinite(disc)) raise(ERIMPS);
    if (disc < 0) return false;
    const double s = std::sqrt(disc);
    const double b = t * mT + pc;
    const double u1 = (b + s) / a, u2 = (b - s) / a;
    const double v1 = bT + mT * u1, v2 = bT + mT * u2;
    if (fT == 1)
        r = {u1, v1, u2, v2};
    else
        r = {v1, u1, v2, u2};
    if (!finite(r.x1, r.y1) || !finite(r.x2, r.y2)) raise(ERIMPS);
    return true;
}

void takeRoot(Problem& p, const Roots& r, int which) {
    p.XPT = which == 1 ? r.x1 : r.x2;
    p.YPT = which == 1 ? r.y1 : r.y2;
}

// The root of a circle crossing: the first when its station lies within
// BACK STA. .. AHEAD STA., else the second. Returns which was kept.
int chooseRoot(Problem& p, const Roots& r) {
    takeRoot(p, r, 1);
    if (!placePoint(p)) raise(ERNOIX);
    if (p.ISTREG == 0) return 1;
    takeRoot(p, r, 2);
    if (!placePoint(p)) raise(ERNOIX);
    return 2;
}

// Crossing angle with a straight target: in mode 2 against the crossed
// line's direction, that of the alignment element k for a line that
// follows the alignment (LSLN < 0), else that of line IL.
void angleStraight(Problem& p, int J, int KPHASE, int LSLN, int k) {
    p.ANGLN = p.ANGLT(J);
    if (KPHASE == 1) {
        p.SKANG = p.ANGLT(J) - p.PHI;
    } else {
        const double lineAngle = LSLN < 0 ? p.ANGLL(30 + k) : p.ANGLL(p.IL);
        p.PHI = lineAngle + kPIO2;
        p.SKANG = p.ANGLT(J) - lineAngle;
    }
}

void angleCircle(Problem& p, int J, int KPHASE, double xc, double yc) {
    p.ANGLN = p.ANGLT(J);
    if (KPHASE == 1) {
        p.SKANG = p.ANGLT(J) - p.PHI;
    } else {
        p.PHI = BEARNG(xc, yc, p.XPT, p.YPT).beta;
        p.SKANG = p.ANGLT(J) - p.PHI;
    }
}

// Element k's offset line or circle crossed by line J, with the crossing
// angle; true when the crossing's station lies in element k itself.
bool crossElement(Problem& p, int J, int k, double DR, int KPHASE, int LSLN) {
    const int e = 30 + k;
    if (p.LLT(e) != 0) {
        // A positive offset moves the element's line along its normal.
        if (!crossStraight(p, J, p.LLT(e), p.MLL(e), p.BLL(e) + DR * p.SRMSL(e))) return false;
        if (!placePoint(p)) return false;
        if (p.KELEM != k) return false;
        angleStraight(p, J, KPHASE, LSLN, k);
        return true;
    }
    const double r = p.RCC(k) + DR;
    Roots roots;
    if (!crossCircle(p, J, p.XZC(k), p.YZC(k), r * r, roots)) return false;
    // The root rule, then the other root when only that one lies in this
    // element within the limits (a far root can lie within long limits).
    takeRoot(p, roots, 1);
    int kept = 1;
    if (!placePoint(p) || p.ISTREG != 0) {
        takeRoot(p, roots, 2);
        kept = 2;
        if (!placePoint(p)) return false;
    }
    if (p.KELEM != k) {
        takeRoot(p, roots, 3 - kept);
        if (!placePoint(p) || p.KELEM != k || p.ISTREG != 0) return false;
    }
    angleCircle(p, J, KPHASE, p.XZC(k), p.YZC(k));
    return true;
}

}  // namespace

void INTSCT(Problem& p, int J, double DR, int KPHASE, int LSLN) {
    // Element 2 first, then 1 and 3: a miss on one element (parallel,
    // no crossing, or a crossing whose station lies elsewhere) passes on.
    // An outer element runs on without end, so after a sharp turn the
    // line can also meet an outer element far beyond the limits: a
    // crossing within BACK STA. .. AHEAD STA. wins over one outside them
    // (whose elevation would be refused), as it does between the roots of
    // a circle.
    bool found = false;
    Measure outside{};
    double outX = 0, outY = 0, outSkew = 0;
    for (int k : {2, 1, 3}) {
        if (p.LLT(30 + k) < 0) continue;
        if (!crossElement(p, J, k, DR, KPHASE, LSLN)) continue;
        if (p.ISTREG == 0) return;
        if (!found) {
            found = true;
            outside = measured(p);
            outX = p.XPT;
            outY = p.YPT;
            outSkew = p.SKANG;
        }
    }
    if (!found) raise(ERNOIX);
    restore(p, outside);
    p.XPT = outX;
    p.YPT = outY;
    p.SKANG = outSkew;
}

void INTSCT_BACK(Problem& p, double DR, int KPHASE, int LSLN) {
    p.KEND = 1;
    INTSCT(p, 21, DR, KPHASE, LSLN);
}

void INTSCT_AHEAD(Problem& p, double DR, int KPHASE, int LSLN) {
    p.KEND = 2;
    INTSCT(p, 22, DR, KPHASE, LSLN);
}

void INTSCT_LINE(Problem& p, int J, int KPHASE, int LSLN) {
    const int il = p.IL;
    const int form = p.LLTT(il);
    if (form < 0) raise(ERIMPS);
    if (form == 0) {
        INTSCT_CIRCLE(p, J, p.MLL(il), p.BLL(il), p.RSQL(il), KPHASE);
        return;
    }
    if (!crossStraight(p, J, form, p.MLL(il), p.BLL(il))) raise(ERNOIX);
    if (!placePoint(p)) raise(ERNOIX);
    angleStraight(p, J, KPHASE, LSLN, p.KELEM);
}

void INTSCT_CIRCLE(Problem& p, int J, double XC, double YC, double RSQ, int KPHASE) {
    Roots roots;
    if (!crossCircle(p, J, XC, YC, RSQ, roots)) raise(ERNOIX);
    chooseRoot(p, roots);
    angleCircle(p, J, KPHASE, XC, YC);
}

void PTSTA(Problem& p) {
    if (!placePoint(p)) raise(ERNOIX);
}

}  // namespace dg
