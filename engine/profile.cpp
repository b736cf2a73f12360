#include "profile.h"

#include <cmath>

namespace dg {

void VCURVE(Problem& p, int n) {
    const int j = 2 * n - 1;  // grade before the curve
    const int i = 2 * n;      // the curve
    const int k = 2 * n + 1;  // grade after it
    const double g1 = p.GVC(j);
    p.GVC(i) = g1;
    const double h = p.LVC(n) / 2;
    p.KVC(k) = 0;
    const double s = p.PVC(i);  // the PVI station as read
    const double e = (s - p.PVC(j)) * g1 + p.ELVC(j);  // PVI on the incoming grade
    const double g2 = p.GVC(k);
    p.ELVC(k) = e + h * g2;
    p.ELVC(i) = e - h * g1;
    p.PVC(k) = s + h;
    p.PVC(i) = s - h;
    p.KVC(i) = (g2 - g1) * 0.25 / h;
    requireFinite({p.ELVC(k), p.ELVC(i), p.KVC(i)});
    p.NPSEG += 2;
}

void setupProfile(Problem& p) {
    p.KVC(1) = 0;
    p.GVC(1) /= 100;
    p.GVC(3) /= 100;
    p.GVC(5) /= 100;
    p.NPSEG = 1;

    if (p.LVC(1) < 0) raise(ERPRF2);
    if (p.LVC(1) == 0) {
        // One grade from PVI Z on; the rest of the card is not used.
        p.PVC(2) = p.AHSTA;
        return;
    }
    VCURVE(p, 1);

    if (p.LVC(2) < 0) raise(ERPRF2);
    if (p.LVC(2) == 0) {
        p.PVC(4) = p.AHSTA;
        return;
    }
    VCURVE(p, 2);
    p.PVC(6) = p.AHSTA;
}

}  // namespace dg
