#include "railing.h"

#include <cmath>

#include "intersect.h"
#include "line_procs.h"

namespace dg {

namespace {

// Both iterations stop when their correction falls below this (feet).
// After kMaxPasses passes without that, the crossing is found by
// bisection instead and the point mode ends the problem.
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

double spiralArcValue(double a, double rho) {
    const double u = rho / a;
    const double w = std::sqrt(1.0 + u * u);
    return 0.5 * a * (u * w + std::log(u + w));
}

namespace {

// The iteration on the radius: each pass crosses line j with the circle
// of the latest radius about the centre and moves the radius by the
// spiral's change over the polar angle the crossing turned. True, with
// the last pass's crossing as the current point and its radius and polar
// angle, once the correction falls below kTolerance; false when a trial
// circle misses the line or kMaxPasses pass without that (a line that
// crosses a steep taper at a flat angle makes every pass overshoot).
bool iterateCrossing(Problem& p, int i, const Spiral& sp, int j, SpiralCrossing& r) {
    const double absA = std::fabs(sp.a);
    double rho = p.RAD(i);
    double phiPrev = p.RSQL(i);
    double delta = 0;
    for (int pass = 1; pass <= kMaxPasses; ++pass) {
        rho += delta;
        requireFinite({rho});
        if (rho == 0) raise(ERIMPS);
        try {
            INTSCT_CIRCLE(p, j, p.XZC(sp.k), p.YZC(sp.k), rho * rho, 2);
        } catch (const ProblemError& e) {
            if (e.code != ERNOIX) throw;
            return false;
        }
        const double phi = p.PHI;
        delta = polarDiff(phiPrev, phi) * absA;
        requireFinite({delta});
        phiPrev = phi;
        if (std::fabs(delta) < kTolerance) {
            r.rho = rho;
            r.phi = phi;
            return true;
        }
    }
    return false;
}

// Line j seen from the spiral's centre C: the point F + t u of the line
// (F the foot of the perpendicular from C, u its unit direction) lies
// hypot(h, t) from C at polar angle theta + atan2(sigma t, h), theta the
// direction of F taken on the turn nearest the base point and sigma = +-1
// the way u turns about C. Where the spiral r(phi) = r0 + a (phi0 - phi)
// has that polar angle, the point lies
//   f(t) = hypot(h, t) - r(theta + atan2(sigma t, h))
// outside it. The derivative of f, (t hypot(h, t) + a sigma h) / (h^2 +
// t^2), changes sign once: f falls to one minimum at tc and rises without
// bound on either side. So the line crosses the spiral at most twice,
// once on each side of tc, and bisection finds each crossing without
// fail.
struct AlongLine {
    double fx = 0, fy = 0, ux = 0, uy = 0, h = 0, theta = 0, sigma = 1;
    double r0 = 0, phi0 = 0, a = 0;

    double outside(double t) const {
        return std::hypot(h, t) - (r0 + a * (phi0 - (theta + std::atan2(sigma * t, h))));
    }
    PlanPoint at(double t) const { return {fx + t * ux, fy + t * uy}; }
};

AlongLine alongLine(const Problem& p, int i, const Spiral& sp, int j) {
    const double m = p.MTL(j), b = p.BTL(j), n = std::sqrt(1 + m * m);
    double x0 = 0, y0 = 0, ux = 0, uy = 0;
    if (p.ITLT(j) == 1) {
        y0 = b;
        ux = 1 / n;
        uy = m / n;
    } else if (p.ITLT(j) == 2) {
        x0 = b;
        ux = m / n;
        uy = 1 / n;
    } else {
        raise(ERIMPS);
    }
    const double xc = p.XZC(sp.k), yc = p.YZC(sp.k);
    const double t0 = (xc - x0) * ux + (yc - y0) * uy;
    AlongLine l;
    l.fx = x0 + t0 * ux;
    l.fy = y0 + t0 * uy;
    l.ux = ux;
    l.uy = uy;
    double ex = l.fx - xc, ey = l.fy - yc;
    l.h = std::hypot(ex, ey);
    if (l.h > 0) {
        ex /= l.h;
        ey /= l.h;
    } else {
        ex = -uy;  // a line through the centre: either normal will do
        ey = ux;
    }
    l.sigma = ex * uy - ey * ux >= 0 ? 1.0 : -1.0;
    l.phi0 = p.RSQL(i);
    l.theta = l.phi0 - polarDiff(l.phi0, std::atan2(ey, ex));
    l.r0 = std::fabs(p.RAD(i));
    l.a = sp.a;
    requireFinite({l.fx, l.fy, l.h, l.theta});
    return l;
}

// The t between `out` (outside the spiral) and `in` (not) where the line
// crosses it, to the last bit.
double bisect(const AlongLine& l, double out, double in) {
    for (int step = 0; step < 200; ++step) {
        const double mid = 0.5 * (out + in);
        if (mid == out || mid == in) break;
        (l.outside(mid) > 0 ? out : in) = mid;
    }
    return in;
}

// Where the iteration fails: the crossings on either side of the minimum
// of f, of which the one meant is taken as of a circle's two roots (the
// one within the limits, then the one nearer the line's own stretch of
// road). ERNOIX only when the line does not cross the spiral.
void bracketCrossing(Problem& p, int i, const Spiral& sp, int j, SpiralCrossing& r) {
    const AlongLine l = alongLine(p, i, sp, j);
    const double A = l.a * l.sigma, h2 = l.h * l.h;
    double tc = 0;  // t hypot(h, tc) = -A h
    if (h2 > 0) {
        const double tc2 = 2 * A * A * h2 / (h2 + std::sqrt(h2 * h2 + 4 * A * A * h2));
        tc = A > 0 ? -std::sqrt(tc2) : std::sqrt(tc2);
    }
    if (!(l.outside(tc) <= 0)) raise(ERNOIX);
    // Over the half turn the line sweeps the spiral stays within rMax of
    // the centre: farther along the line than that lies outside it.
    const double rMax = l.r0 + std::fabs(l.a) * (std::fabs(l.theta - l.phi0) + kPIO2);
    const double reach = rMax + std::fabs(tc) + 1;
    requireFinite({reach});
    PlanPoint found[2];
    int count = 0;
    for (double side : {-1.0, 1.0}) {
        const double t = bisect(l, tc + side * reach, tc);
        // A line through the centre jumps half a turn there: no crossing.
        if (std::fabs(l.outside(t)) < kTolerance) found[count++] = l.at(t);
    }
    if (count == 0) raise(ERNOIX);
    if (count == 1) found[1] = found[0];
    const double xc = p.XZC(sp.k), yc = p.YZC(sp.k);
    INTSCT_FOUND(p, j, xc, yc, found[0], found[1], 2);
    r.rho = std::copysign(std::hypot(p.XPT - xc, p.YPT - yc), sp.a);
    r.phi = p.PHI;
}

}  // namespace

SpiralCrossing RLGLEN(Problem& p, int i, CrossingOf c) {
    const Spiral sp = spiralOf(p, i);
    SpiralCrossing r;
    if (!iterateCrossing(p, i, sp, c.j, r)) bracketCrossing(p, i, sp, c.j, r);
    r.s = spiralArcValue(sp.a, r.rho);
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
        // The spiral ends at its centre (u = 0): a length that reaches it
        // has no point, and once past it the passes only run away (each
        // step takes the sign of the radius).
        if (!(u > 0)) raise(ERIMPS);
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
