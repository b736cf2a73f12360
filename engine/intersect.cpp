#include "intersect.h"

#include <cmath>

#include "line_procs.h"

namespace dg {

namespace {

// Station, offset and normal of the current point measured on element k;
// then the element and region that station belongs to.
void measureOn(Problem& p, int k) {
    const double x = p.XPT, y = p.YPT;
    const double a = BEARNG(p.XZC(k), p.YZC(k), x, y).beta;
    const int e = 30 + k;
    if (p.LLT(e) == 0) {
        p.PHI = a;
        p.STA = p.REFSTA(k) + p.RCC(k) * polarDiff(p.REFANG(k), a);
        // The polar angle gives the station only to within a whole turn:
        // a curve turning more than half a turn from its reference point
        // (a loop ramp) holds the point a turn further round.
        const double turn = 2 * kPI * p.RCC(k);
        if (p.STA < p.PCC(k) && p.STA + turn <= p.PTC(k)) p.STA += turn;
        else if (p.STA > p.PTC(k) && p.STA - turn >= p.PCC(k)) p.STA -= turn;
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
    requireFinite({p.STA, p.DTML, p.PHI});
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
    if (p.KELEM == 2) {
        // A curve that turns more than half a turn (a loop ramp) comes
        // back past its neighbour's stretch: measured square on the one, a
        // point that lies on the other seems to belong to it, far off its
        // line. The element the point lies nearer to holds it.
        const Measure on2 = measured(p);
        for (int k : {1, 3}) {
            if (p.LLT(30 + k) < 0) continue;
            measureOn(p, k);
            if (p.KELEM == k && std::fabs(p.DTML) < std::fabs(on2.DTML)) return true;
        }
        restore(p, on2);
        return true;
    }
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
    requireFinite({x, y});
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
    requireFinite({disc});
    if (disc < 0) return false;
    const double s = std::sqrt(disc);
    const double b = t * mT + pc;
    const double u1 = (b + s) / a, u2 = (b - s) / a;
    const double v1 = bT + mT * u1, v2 = bT + mT * u2;
    if (fT == 1)
        r = {u1, v1, u2, v2};
    else
        r = {v1, u1, v2, u2};
    requireFinite({r.x1, r.y1, r.x2, r.y2});
    return true;
}

void takeRoot(Problem& p, const Roots& r, int which) {
    p.XPT = which == 1 ? r.x1 : r.x2;
    p.YPT = which == 1 ? r.y1 : r.y2;
}

// Offsets and stations closer than this (feet) count as equal.
constexpr double kSameLength = 1e-6;

// The stations near which the crossings of transverse line J are meant
// to lie: its own station for a bent, those of the span's two bents for
// a T-line. A bent being built (angle mode 1, a parallel crossing the
// alignment) lies next to the bent built just before it in the problem:
// an ahead bent next to the back bent of its span, a back bent next to
// the previous span's ahead bent; the first bent of a problem has none.
struct Stretch {
    int count = 0;
    double sta[2] = {0, 0};
};
Stretch stretchOf(const Problem& p, int J, int KPHASE) {
    if (J == 21 || J == 22) {
        if (KPHASE != 1) return {1, {p.BSTA(J - 20), 0}};
        if (J == 22) return {1, {p.BSTA(1), 0}};
        if (p.aheadBentBuilt) return {1, {p.BSTA(2), 0}};
        return {};
    }
    return {2, {p.BSTA(1), p.BSTA(2)}};
}
double distanceFrom(const Stretch& st, double sta) {
    double d = std::fabs(sta - st.sta[0]);
    if (st.count == 2) d = std::fmin(d, std::fabs(sta - st.sta[1]));
    return d;
}

// A root of a circle crossing, placed on the alignment.
struct PlacedRoot {
    bool ok = false;  // PTSTA placed it (in the element asked for, if any)
    Measure m{};
};

// 1 when `a` (root 1) is the crossing meant, 2 when `b` is, 0 when they
// are alike in every respect below.
int better(const PlacedRoot& a, const PlacedRoot& b, double offset, const Stretch& st) {
    if (a.ok != b.ok) return a.ok ? 1 : 2;
    const bool inA = a.m.ISTREG == 0, inB = b.m.ISTREG == 0;
    if (inA != inB) return inA ? 1 : 2;
    if (std::isfinite(offset)) {
        const double da = std::fabs(a.m.DTML - offset), db = std::fabs(b.m.DTML - offset);
        if (std::fabs(da - db) > kSameLength) return da < db ? 1 : 2;
    }
    if (st.count > 0) {
        const double da = distanceFrom(st, a.m.STA), db = distanceFrom(st, b.m.STA);
        if (std::fabs(da - db) > kSameLength) return da < db ? 1 : 2;
    }
    return 0;
}

// The root of a circle crossing that the engineer means, left as the
// placed current point; 0 when neither root can be placed (in element k
// when k > 0).
//
// A line crosses a circle twice, and which root comes "first" depends
// only on the line's form and the sign of its slope, that is on where
// the road heads in the plan. So the roots are ranked by what does not
// turn with the plan: a root whose station lies within BACK STA. ..
// AHEAD STA. wins over one outside them; between two alike, the one
// whose offset from the alignment is nearer the circle's own offset
// `offset` (NaN when it has none): the far root of a radial line lies on
// the far side of the circle, and measured on an outer tangent its
// station can fall within long limits while its offset is some two radii
// off; then the one nearer the stretch of road the transverse line
// belongs to (a bent's station, the span of a T-line), which parts the
// two legs of a loop. Only if all of that ties is the first root kept
// when both are inside and the second when both are outside the limits.
int pickRoot(Problem& p, const Roots& r, int k, double offset, const Stretch& st) {
    PlacedRoot root[2];
    const int count = r.x1 == r.x2 && r.y1 == r.y2 ? 1 : 2;  // tangency: one point
    for (int w = 1; w <= count; ++w) {
        takeRoot(p, r, w);
        root[w - 1].ok = placePoint(p) && (k == 0 || p.KELEM == k);
        root[w - 1].m = measured(p);
    }
    int which = 1;
    if (count == 2) {
        if (!root[0].ok && !root[1].ok) return 0;
        which = better(root[0], root[1], offset, st);
        if (which == 0) which = root[0].m.ISTREG == 0 ? 1 : 2;
    }
    if (!root[which - 1].ok) return 0;
    takeRoot(p, r, which);
    restore(p, root[which - 1].m);
    return which;
}

// The offset from the alignment of the circle of centre (xc, yc) and
// radius squared rsq when it is concentric with a curve of the alignment
// (the spiral trial circles are); NaN otherwise.
double concentricOffset(const Problem& p, double xc, double yc, double rsq) {
    for (int k = 1; k <= 3; ++k)
        if (p.LLT(30 + k) == 0 && p.XZC(k) == xc && p.YZC(k) == yc) return std::sqrt(rsq) - p.RCC(k);
    return std::nan("");
}

// The offset of circular line i from the alignment: its own offset, plus
// those of the lines a railing is built on, down to the arc or curve
// offset line the chain starts from (at its control station for a curve
// offset line).
double circleLineOffset(const Problem& p, int i) {
    double d = 0;
    for (int step = 0; step < 30; ++step) {
        d += p.RC(i);
        if (p.ILTYPE(i) != Word("RLG")) return d;
        i = p.IREFL(i);
        if (i < 1 || i > 30) break;
    }
    return std::nan("");
}

// A crossing angle within rounding of a whole number of half turns is
// that number of half turns exactly. A radial line crosses a concentric
// circle at 0, but its direction and the radius through the point are
// worked out by different routes, and the rounding left between them
// would print as a negative angle (a minus sign under 0-00-00.0) for
// some headings of the road and not for others. The margin lies far
// below the tenth of a second printed.
double settled(double a) {
    constexpr double kRounding = 1e-9;  // radians
    const double n = std::nearbyint(a / kPI);
    return std::fabs(a - n * kPI) < kRounding ? n * kPI : a;
}

// Crossing angle with a straight target: in mode 2 against the crossed
// line's direction, that of the alignment element k for a line that
// follows the alignment (LSLN < 0), else that of line IL.
void angleStraight(Problem& p, int J, int KPHASE, int LSLN, int k) {
    p.ANGLN = p.ANGLT(J);
    if (KPHASE == 1) {
        p.SKANG = settled(p.ANGLT(J) - p.PHI);
    } else {
        const double lineAngle = LSLN < 0 ? p.ANGLL(30 + k) : p.ANGLL(p.IL);
        p.PHI = lineAngle + kPIO2;
        p.SKANG = settled(p.ANGLT(J) - lineAngle);
    }
}

void angleCircle(Problem& p, int J, int KPHASE, double xc, double yc) {
    p.ANGLN = p.ANGLT(J);
    if (KPHASE == 1) {
        p.SKANG = settled(p.ANGLT(J) - p.PHI);
    } else {
        p.PHI = BEARNG(xc, yc, p.XPT, p.YPT).beta;
        p.SKANG = settled(p.ANGLT(J) - p.PHI);
    }
}

// Transverse line J against a circle whose own offset from the
// alignment is `offset` (NaN: none).
void crossCircleTarget(Problem& p, int J, double xc, double yc, double rsq, int KPHASE, double offset) {
    Roots roots;
    if (!crossCircle(p, J, xc, yc, rsq, roots)) raise(ERNOIX);
    if (pickRoot(p, roots, 0, offset, stretchOf(p, J, KPHASE)) == 0) raise(ERNOIX);
    angleCircle(p, J, KPHASE, xc, yc);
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
    // At or beyond the centre the offset "circle" would be the mirror of
    // one on the near side: no line follows the curve there.
    const double r = p.RCC(k) + DR;
    requireNearSideOfCentre(r, p.RCC(k));
    Roots roots;
    if (!crossCircle(p, J, p.XZC(k), p.YZC(k), r * r, roots)) return false;
    // Only a root whose station lies in element k itself; within the
    // limits if either is (a far root can lie within long limits).
    if (pickRoot(p, roots, k, DR, stretchOf(p, J, KPHASE)) == 0) return false;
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
    // a circle. Round a loop ramp a line can meet two elements within the
    // limits: the crossing nearer the stretch of road the line belongs to
    // is the one meant.
    struct Hit {
        Measure m;
        double x, y, skew, angln;
    };
    auto hit = [&p] { return Hit{measured(p), p.XPT, p.YPT, p.SKANG, p.ANGLN}; };
    bool found = false, inside = false;
    Hit best{};
    const Stretch st = stretchOf(p, J, KPHASE);
    for (int k : {2, 1, 3}) {
        if (p.LLT(30 + k) < 0) continue;
        if (!crossElement(p, J, k, DR, KPHASE, LSLN)) continue;
        const bool in = p.ISTREG == 0;
        if (in && inside && st.count > 0 &&
            distanceFrom(st, p.STA) < distanceFrom(st, best.m.STA) - kSameLength)
            best = hit();
        if (!found || (in && !inside)) best = hit();
        found = true;
        inside = inside || in;
    }
    if (!found) raise(ERNOIX);
    restore(p, best.m);
    p.XPT = best.x;
    p.YPT = best.y;
    p.SKANG = best.skew;
    p.ANGLN = best.angln;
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
        crossCircleTarget(p, J, p.MLL(il), p.BLL(il), p.RSQL(il), KPHASE, circleLineOffset(p, il));
        return;
    }
    if (!crossStraight(p, J, form, p.MLL(il), p.BLL(il))) raise(ERNOIX);
    if (!placePoint(p)) raise(ERNOIX);
    angleStraight(p, J, KPHASE, LSLN, p.KELEM);
}

void INTSCT_CIRCLE(Problem& p, int J, double XC, double YC, double RSQ, int KPHASE) {
    crossCircleTarget(p, J, XC, YC, RSQ, KPHASE, concentricOffset(p, XC, YC, RSQ));
}

void INTSCT_FOUND(Problem& p, int J, double XC, double YC, PlanPoint a, PlanPoint b, int KPHASE) {
    if (pickRoot(p, Roots{a.x, a.y, b.x, b.y}, 0, std::nan(""), stretchOf(p, J, KPHASE)) == 0) raise(ERNOIX);
    angleCircle(p, J, KPHASE, XC, YC);
}

void PTSTA(Problem& p) {
    if (!placePoint(p)) raise(ERNOIX);
}

}  // namespace dg
