#include "lanes.h"

#include <cmath>

namespace dg {

void parabolaConstants(Problem& p) {
    p.SR(2) = std::fabs(p.SR(2));  // crown to gutter
    if (p.SR(3) == 0) raise(ERCRWN);
    // Coefficient in ft per sq ft from the drop SR(4) (inches) at the
    // control distance SR(3); then the drop at the gutter.
    p.SR(3) = p.SR(4) / (12 * p.SR(3) * p.SR(3));
    p.SR(4) = p.SR(2) * p.SR(2) * p.SR(3);
    requireFinite({p.SR(3), p.SR(4)});
}

void LANEWD(Problem& p, int side) {
    const int first = side == 1 ? 1 : 5;  // SR index of the side's first bound
    const double pivot = side == 1 ? p.PIVIN : p.PIVOUT;
    for (int n = 0; n < 3; ++n) {
        const int lane = 3 * (side - 1) + n + 1;
        const double a = p.SR(first + n);
        const double z = p.SR(first + n + 1);
        const double w = z - a;
        if (w < 0) raise(ERCRWN);
        p.WSEL(lane) = w;
        // The part of the lane between its start and the pivot.
        if (pivot - a <= 0)
            p.DSER(lane) = 0;
        else if (z <= pivot)
            p.DSER(lane) = w;
        else
            p.DSER(lane) = pivot - a;
    }
}

void setupLanes(Problem& p) {
    p.KLANES = 1;
    p.SEDSI = 0;
    p.SEDSO = 0;
    if (p.SR(1) >= p.SR(4)) raise(ERSUPR);
    LANEWD(p, 1);
    if (p.SR(5) > p.SR(8)) raise(ERCRWN);
    if (p.SR(5) == p.SR(8)) return;  // no outside lanes
    if (p.SR(4) > p.SR(5)) raise(ERCRWN);
    p.KLANES = 2;
    LANEWD(p, 2);
}

void ratesOfChange(Problem& p, int j) {
    const double run = p.SESTA(j) - p.SESTA(j - 1);
    for (int i = 1; i <= 6; ++i) {
        p.RCSE(i, j - 1) = (p.SE(i, j) - p.SE(i, j - 1)) / run;
        requireFinite({p.RCSE(i, j - 1)});
    }
}

void constantSums(Problem& p) {
    auto side = [&p](int from, double& sum) {
        for (int i = from; i < from + 3; ++i) {
            p.SEA(i) = p.SE(i, 1);
            p.DEL(i) = p.SE(i, 1) * p.WSEL(i);
            sum += p.SE(i, 1) * p.DSER(i);
            requireFinite({p.DEL(i), sum});
        }
    };
    side(1, p.SEDSI);
    if (p.KLANES == 2) side(4, p.SEDSO);
}

}  // namespace dg
