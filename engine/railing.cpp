#include "railing.h"

#include <cmath>

namespace dg {

double spiralArcValue(double a, double rho) {
    const double u = rho / a;
    const double w = std::sqrt(1.0 + u * u);
    return 0.5 * a * (u * w + std::log(u + w));
}

SpiralCrossing RLGLEN(Problem&, int, CrossingOf) { raise(ERIMPS); }

SpiralPoint RLGLEN(Problem&, int, LengthAlong) { raise(ERIMPS); }

LinePoint currentLinePoint(const Problem& p) {
    return LinePoint{p.XPT, p.YPT, p.STA, p.KELEM, p.PHI};
}

double lineTotalOffset(const Problem&, int) { raise(ERIMPS); }

double LINDST(const Problem&, int, const LinePoint&, double) { raise(ERIMPS); }

}  // namespace dg
