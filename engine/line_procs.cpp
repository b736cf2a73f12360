/*
 * Builds the engine's straight-line form, bearings and angle differences, and places stations on
 * the alignment. lineThrough picks the line form from the direction, and LINEPA copies that line
 * into the problem's current-line fields. ALGNPT picks the alignment element and region for a
 * station; in full mode it also finds the point and the normal angle and can then set the current
 * line through LINEPA.
 */
#include "line_procs.h"

#include <cmath>

#include "station_limits.h"

namespace dg {

StraightLine lineThrough(double x0, double y0, double theta) {
    StraightLine l;
    l.cosA = std::cos(theta);
    l.sinA = std::sin(theta);
    // The form whose slope stays within +-1; 45 degrees takes form 1.
    if (std::fabs(l.cosA) - std::fabs(l.sinA) >= 0) {
        l.form = 1;
        l.m = l.sinA / l.cosA;
        l.b = y0 - l.m * x0;
    } else {
        l.form = 2;
        l.m = l.cosA / l.sinA;
        l.b = x0 - l.m * y0;
    }
    l.srm = std::sqrt(1 + l.m * l.m);
    return l;
}

double normalRoot(const StraightLine& l) {
    const bool plain = l.form == 1 ? l.cosA > 0 : l.sinA < 0;
    return plain ? l.srm : -l.srm;
}

void LINEPA(Problem& p, double x0, double y0, double theta) {
    const StraightLine l = lineThrough(x0, y0, theta);
    p.XLP = x0;
    p.YLP = y0;
    p.ANGLN = theta;
    p.LTLN = l.form;
    p.MLN = l.m;
    p.BLN = l.b;
    p.SINLN = l.sinA;
    p.COSLN = l.cosA;
    p.SRMLN = l.srm;
}

Bearing BEARNG(double xp, double yp, double xq, double yq) {
    const double dx = xq - xp;
    const double dy = yq - yp;
    Bearing r;
    // A near-vertical dx would make dy/dx overflow or lose precision, so it is taken as straight
    // up or down.
    if (std::fabs(dx) - 0.000001 < 0) {
        r.lambda = dy >= 0 ? kPIO2 : -kPIO2;
        r.beta = r.lambda;
    } else {
        r.lambda = std::atan(dy / dx);
        // Q to the left of P adds pi: dx = -1, dy = 1 gives lambda = -pi/4 and beta = 3pi/4.
        r.beta = dx > 0 ? r.lambda : r.lambda + kPI;
    }
    return r;
}

double polarDiff(double a, double b) {
    // remainder returns a value in [-pi, pi]; a - b = 3pi gives -pi, which the next line moves to
    // pi.
    double d = std::remainder(a - b, 2 * kPI);
    if (d <= -kPI) d += 2 * kPI;
    if (d > kPI) d -= 2 * kPI;
    return d;
}

void requireNearSideOfCentre(double rad, double ref) {
    // The negated test also raises for a NaN radius.
    if (!(std::fabs(rad) >= kCentreMargin) || (rad > 0) != (ref > 0)) raise(ERIMPS);
}

void ALGNPT(Problem& p, double s, int mode, AlgnLine line) {
    p.STA = s;
    // A station at P.C. or P.T. (to within round-off) belongs to element
    // 2; beyond an absent outer element, element 2 is extended.
    int k = 2;
    // Element 1 is taken only when it is present; otherwise element 2 extends back past P.C.
    if (p.LLT(31) >= 0 && stationBefore(s, p.PCC(2)))
        k = 1;
    else if (stationAfter(s, p.PTC(2)) && p.LLT(33) >= 0)
        k = 3;
    p.KELEM = k;
    p.ISTREG = stationBefore(s, p.BKSTA) ? -1 : (stationAfter(s, p.AHSTA) ? 1 : 0);
    const int form = p.LLT(30 + k);
    if (form < 0) raise(ERIMPS);
    if (mode != kAlgnFull) return;

    // t: distance back from the station to the element's reference point.
    const double t = p.REFSTA(k) - s;
    double phi = p.REFANG(k);
    double x, y;
    if (form == 0) {
        // Run clockwise: the polar angle falls by DC/100 per foot.
        phi += t * p.DC(k) / 100;
        x = p.XZC(k) + p.RCC(k) * std::cos(phi);
        y = p.YZC(k) + p.RCC(k) * std::sin(phi);
    } else {
        // On a tangent the point lies t back from the reference point along direction (-sin phi,
        // cos phi).
        x = p.XRC(k) - t * std::sin(phi);
        y = p.YRC(k) + t * std::cos(phi);
    }
    requireFinite({x, y, phi});
    p.XLP = x;
    p.YLP = y;
    p.PHI = phi;

    if (line == AlgnLine::Skewed)
        LINEPA(p, x, y, phi + p.SKANG);
    else if (line == AlgnLine::Given)
        LINEPA(p, x, y, p.ANGLN);
}

}  // namespace dg
