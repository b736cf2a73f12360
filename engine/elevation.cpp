#include "elevation.h"

#include <cmath>

#include "printing.h"
#include "station_limits.h"

namespace dg {

namespace {

// DT TO PP: the distance to the point of the previous longitudinal line
// on the same transverse line. 0 for the first line, and when the
// previous line skips this transverse line or is left out of the output
// altogether (then the stored point belongs to some earlier row and
// would mean nothing here).
void distanceToPreviousPoint(Problem& p) {
    const int jt = p.JT;
    p.DTPP = 0;
    if (p.IL > 1) {
        const int prev = p.IL - 1;
        const int skip = p.LTSK(prev, jt);
        if (skip < 0) raise(ERIMPS);
        if (skip == 0 && p.LLSKIP(prev) <= 0) {
            const double dx = p.XPT - p.XPP(jt);
            const double dy = p.YPT - p.YPP(jt);
            p.DTPP = std::sqrt(dx * dx + dy * dy);
        }
    }
    p.XPP(jt) = p.XPT;
    p.YPP(jt) = p.YPT;
}

// The profile elevation at STA: the segment that holds it (a station on
// a boundary belongs to the segment that ends there; one beyond the first
// or last profile station by round-off only lies on it).
double profileElevation(const Problem& p) {
    if (p.NPSEG < 1 || p.NPSEG > 5) raise(ERIMPS);
    const double s = ontoLimits(p.STA, p.PVC(1), p.PVC(p.NPSEG + 1));
    for (int j = 1;; ++j) {
        const double t = s - p.PVC(j);
        if (t < 0) raise(ERTABL);
        if (t == 0 || s <= p.PVC(j + 1))
            return p.ELVC(j) + t * (p.GVC(j) + t * p.KVC(j));
        if (j == p.NPSEG) raise(ERTABL);
    }
}

// Superelevation of the side's lanes at STA, interpolated in the table;
// returns the rise from the side's first edge to its pivot.
double interpolateSuperelevation(Problem& p, int firstLane) {
    if (p.NSEINT < 1 || p.NSEINT > 9) raise(ERIMPS);
    const double s = ontoLimits(p.STA, p.SESTA(1), p.SESTA(p.NSEINT + 1));
    int j = 1;
    double t = 0;
    for (;; ++j) {
        t = s - p.SESTA(j);
        if (t < 0) raise(ERTABL);
        if (t == 0 || s <= p.SESTA(j + 1)) break;
        if (j == p.NSEINT) raise(ERTABL);
    }
    double rise = 0;
    for (int k = firstLane; k < firstLane + 3; ++k) {
        p.SEA(k) = p.SE(k, j) + t * p.RCSE(k, j);
        rise += p.SEA(k) * p.DSER(k);
        p.DEL(k) = p.SEA(k) * p.WSEL(k);
    }
    return rise;
}

// Crown by lanes: from the profile grade line at the side's pivot down to
// its first edge, then lane by lane out to the point.
void laneCrown(Problem& p) {
    const bool outside = p.KLANES == 2 && p.DTML >= p.SR(5);
    const int firstLane = outside ? 4 : 1;
    // Edges of lane k: inside SR(k)..SR(k+1), outside SR(k+1)..SR(k+2).
    const int edgeShift = outside ? 1 : 0;
    double rise = outside ? p.SEDSO : p.SEDSI;
    if (p.KCROWN == 1) rise = interpolateSuperelevation(p, firstLane);
    p.ELEV -= rise;

    for (int k = firstLane; k < firstLane + 3; ++k) {
        const double first = p.SR(k + edgeShift);
        const double second = p.SR(k + edgeShift + 1);
        const double r = p.DTML - first;
        if (r < 0) {
            p.ISTAR = Word("*");
            return;
        }
        if (r == 0) return;
        if (p.DTML <= second) {
            p.ELEV += r * p.SEA(k);
            return;
        }
        p.ELEV += p.DEL(k);
    }
    // Beyond the outer edge of the side's last lane.
    p.ISTAR = Word("*");
}

}  // namespace

void ELEVPT(Problem& p, bool withDTPP) {
    if (withDTPP) distanceToPreviousPoint(p);

    p.ISTAR = Word(" ");
    // Both limits belong to the range; a point on one is computed there.
    if (stationBefore(p.STA, p.BKSTA) || stationAfter(p.STA, p.AHSTA)) raise(ERSTLM);
    p.STA = ontoLimits(p.STA, p.BKSTA, p.AHSTA);
    p.ELEV = profileElevation(p);

    switch (p.KCROWN) {
    case 4:
        break;
    case 3: {
        const double d = std::fabs(p.DTML - p.PIVIN);
        if (d < p.SR(2)) {
            p.ELEV -= d * d * p.SR(3);
        } else {
            p.ELEV -= p.SR(4);
            p.ISTAR = Word("*");
        }
        break;
    }
    case 1:
    case 2:
        laneCrown(p);
        break;
    default:
        raise(ERIMPS);
    }
    // The elevation must also be printable in the report's units: in metres
    // it passes through single precision, which a finite elevation in feet
    // can overflow.
    requireFinite({p.ELEV, p.DTPP, elevationInReportUnits(p.ELEV, p.UNITO)});
}

}  // namespace dg
