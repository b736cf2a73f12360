#include "railing.h"

#include <cmath>

#include "intersect.h"

namespace dg {

namespace {

// Both iterations stop when their correction falls below this (feet), or
// end the problem when they have not after kMaxPasses passes.
constexpr double kTolerance = 0.00001;
constexpr int kMaxPasses = 100;

struct Spiral {
    int k;       // alignment element whose centre it winds about
    double a;    // parameter, feet per radian, signed
};

Spiral spiralOf(const Problem& p, int i) {
    const int k = p.LLS(i);
    if (k < 1 || k > 3) raise(ERIMPS);
    const double a = p.MLL(i);
    if (a == 0 || !std::isfinite(a)) raise(ERIMPS);
    return Spiral{k, a};
}

}  // namespace

double polarDiff(double a, double b) {
    double d = std::remainder(a - b, 2 * kPI);
    if (d <= -kPI) d += 2 * kPI;
    if (d > kPI) d -= 2 * kPI;
    return d;
}

double spiralArcValue(double a, double rho) {
    const double u = rho / a;
    const double w = std::sqrt(1.0 + u * u);
    return 0.5 * a * (u * w + std::log(u + w));
}

SpiralCrossing RLGLEN(Problem& p, int i, CrossingOf c) {
    const Spiral sp = spiralOf(p, i);
    const double absA = std::fabs(sp.a);
    double rho = p.RAD(i);
    double phiPrev = p.RSQL(i);
    double delta = 0;
    for (int pass = 1;; ++pass) {
        if (pass > kMaxPasses) raise(ERIMPS);
        rho += delta;
        requireFinite({rho});
        if (rho == 0) raise(ERIMPS);
        INTSCT_CIRCLE(p, c.j, p.XZC(sp.k), p.YZC(sp.k), rho * rho, 2);
        const double phi = p.PHI;
        delta = polarDiff(phiPrev, phi) * absA;
        requireFinite({delta});
        phiPrev = phi;
        if (std::fabs(delta) < kTolerance) break;
    }
    SpiralCrossing r;
    r.rho = rho;
    r.phi = phiPrev;
    r.s = spiralArcValue(sp.a, rho);
    r.length = r.s - p.BLL(i);
    requireFinite({r.length});
    return r;
}

SpiralPoint RLGLEN(Problem& p, int i, LengthAlong at) {
    const Spiral sp = spiralOf(p, i);
    const double target = at.L + p.BLL(i);
    double remaining = at.L;
    double rho = p.RAD(i);
    double u = rho / sp.a;
    double theta = 0;
    for (int pass = 1;; ++pass) {
        if (pass > kMaxPasses) raise(ERIMPS);
        if (rho == 0) raise(ERIMPS);
        const double step = remaining / rho;
        theta += step;
        u += step;
        remaining = target - spiralArcValue(sp.a, u * sp.a);
        rho = u * sp.a;
        requireFinite({remaining, rho});
        if (std::fabs(remaining) < kTolerance) break;
    }
    const double psi = p.PHIB(i) - theta * (sp.a < 0 ? -1.0 : 1.0);
    SpiralPoint pt;
    pt.r = std::fabs(rho);
    pt.x = p.XZC(sp.k) + pt.r * std::cos(psi);
    pt.y = p.YZC(sp.k) + pt.r * std::sin(psi);
    requireFinite({pt.x, pt.y});
    return pt;
}

LinePoint currentLinePoint(const Problem& p) {
    return LinePoint{p.XPT, p.YPT, p.STA, p.KELEM, p.PHI};
}

double lineTotalOffset(const Problem& p, int i) {
    double d = p.RC(i);
    if (p.ILTYPE(i) == Word("RLG")) {
        const int r = p.IREFL(i);
        if (r < 1 || r > 30) raise(ERLLIN);
        d += p.RC(r);
    }
    return d;
}

double LINDST(const Problem& p, int i, const LinePoint& P, double d) {
    const int form = p.LLTT(i);
    const double straight = std::hypot(P.x - p.XBL(i), P.y - p.YBL(i));
    if (form == 1 || form == 2) return straight;
    if (form != 0) raise(ERIMPS);

    const Word type = p.ILTYPE(i);
    const bool onCurveOffset =
        type == Word("COS") ||
        (type == Word("RLG") && p.IREFL(i) >= 1 && p.IREFL(i) <= 30 &&
         p.ILTYPE(p.IREFL(i)) == Word("COS"));
    if (onCurveOffset) return polarDiff(p.PHIB(i), P.phi) * p.RAD(i);

    const int kb = p.ICB(i);
    const int k = P.elem;
    if (kb < 1 || kb > 3 || k < 1 || k > 3) raise(ERIMPS);
    if (kb == k) {
        if (p.LLT(30 + k) != 0) return straight;
        return polarDiff(p.PHIB(i), P.phi) * (p.RCC(k) + d);
    }

    // The line follows the alignment at offset d across elements: the
    // station interval split per element, each circular piece scaled from
    // the alignment's radius to the line's. A point on an earlier element
    // than the back end is measured from the point to the back end, so
    // that each piece keeps its own element's scale, and counts negative.
    const bool behind = k < kb;
    const double from = behind ? P.sta : p.STABK(i);
    const double to = behind ? p.STABK(i) : P.sta;
    Vec<double, 3> piece;
    const int side = kb + k - 4;
    if (side < 0) {
        piece(1) = p.PCC(2) - from;
        piece(2) = to - p.PCC(2);
    } else if (side == 0) {
        piece(1) = p.PCC(2) - from;
        piece(2) = p.PTC(2) - p.PCC(2);
        piece(3) = to - p.PTC(2);
    } else {
        piece(2) = p.PTC(2) - from;
        piece(3) = to - p.PTC(2);
    }
    double length = 0;
    for (int e = 1; e <= 3; ++e) {
        if (p.LLT(30 + e) == 0) {
            if (p.RCC(e) == 0) raise(ERIMPS);
            piece(e) = piece(e) * (p.RCC(e) + d) / p.RCC(e);
        }
        length += piece(e);
    }
    return behind ? -length : length;
}

}  // namespace dg
