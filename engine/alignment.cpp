#include "alignment.h"

#include <cmath>

#include "line_procs.h"

namespace dg {

namespace {

// Line-table entry 30 + k from the element's centre, reference point and
// reference angle.
void finishElement(Problem& p, int k, bool circle) {
    const int e = 30 + k;
    if (circle) {
        p.LLT(e) = 0;
        p.MLL(e) = p.XZC(k);
        p.BLL(e) = p.YZC(k);
        p.ANGLL(e) = 0;
        p.COSL(e) = 0;
        p.SINL(e) = 0;
        p.SRMSL(e) = 0;
        p.RSQM(k) = p.RCC(k) * p.RCC(k);
    } else {
        const double alpha = p.REFANG(k) - kPIO2;  // direction of travel
        const StraightLine l = lineThrough(p.XRC(k), p.YRC(k), alpha);
        p.LLT(e) = l.form;
        p.MLL(e) = l.m;
        p.BLL(e) = l.b;
        p.ANGLL(e) = alpha;
        p.COSL(e) = l.cosA;
        p.SINL(e) = l.sinA;
        // Signed so that B + d * SRMSL is the parallel at offset d along
        // the normal (left of travel) and (Y - M X - B) / SRMSL, resp.
        // (X - M Y - B) / SRMSL, is the offset along the normal, whichever
        // way the tangent heads. Eastbound (form 1) and southbound (form 2)
        // tangents keep the plain positive root.
        p.SRMSL(e) = normalRoot(l);
    }
    requireFinite({p.MLL(e), p.BLL(e), p.SRMSL(e), p.RCC(k), p.RSQM(k), p.XRC(k), p.YRC(k),
                   p.XZC(k), p.YZC(k), p.REFANG(k)});
}

}  // namespace

void HCURVE(Problem& p, int k) {
    const double t = p.REFSTA(k) - p.REFSTA(2);  // < 0 for element 1, > 0 for 3
    const double theta = p.REFANG(2) - t * p.DC(2) / 100;
    p.REFANG(k) = theta;
    const double c = std::cos(theta), s = std::sin(theta);

    // Junction point: the alignment point of element 2 at REFSTA(k).
    double px, py;
    if (p.LLT(32) == 0) {
        px = p.RCC(2) * c;
        py = p.RCC(2) * s;
    } else {
        px = p.XRC(2) + t * s;
        py = p.YRC(2) - t * c;
    }

    if (p.DC(k) < 0) raise(ERHCRV);
    const bool circle = p.DC(k) > 0;
    double cx = 0, cy = 0;
    if (!circle) {
        p.RCC(k) = p.RCC(2);
    } else {
        // Compound with element 2: both centres on the common normal.
        p.RCC(k) = 100 / p.DC(k);
        cx = (p.RCC(2) - p.RCC(k)) * c;
        cy = (p.RCC(2) - p.RCC(k)) * s;
    }
    if (p.DC(2) == 0) {
        cx += t * s;
        cy -= t * c;
    }
    p.XRC(k) = px;
    p.YRC(k) = py;
    p.XZC(k) = cx;
    p.YZC(k) = cy;
    finishElement(p, k, circle);
}

void setupAlignment(Problem& p) {
    if (p.PCC(2) > p.PTC(2)) raise(ERHCRV);
    if (p.PCC(2) == p.PTC(2)) {
        // No P.C. and P.T.: element 2 is the whole alignment.
        p.PCC(2) = p.BKSTA;
        p.PTC(2) = p.AHSTA;
    }
    if (p.REFSTA(2) < p.PCC(2) || p.REFSTA(2) > p.PTC(2)) raise(ERLOCN);
    p.REFANG(2) = p.DC(4);

    // Element 2: its centre is the origin.
    if (p.DC(2) < 0) raise(ERHCRV);
    const bool circle = p.DC(2) > 0;
    if (circle)
        p.RCC(2) = 100 / p.DC(2);
    else
        p.RCC(2) = p.REFDST > 0 ? p.REFDST : 10000;
    p.XZC(2) = 0;
    p.YZC(2) = 0;
    p.XRC(2) = p.RCC(2) * std::cos(p.REFANG(2));
    p.YRC(2) = p.RCC(2) * std::sin(p.REFANG(2));
    finishElement(p, 2, circle);

    // Element 1. Two tangents in a row are one tangent: element 2 then
    // reaches back to BACK STA.
    if (p.BKSTA >= p.PCC(2) || p.DC(1) + p.DC(2) == 0) {
        p.LLT(31) = -1;
        p.PCC(2) = p.BKSTA;
        if (p.DC(1) != 0) raise(ERHCRV);
    } else {
        if (p.DC(1) + p.DC(2) < 0) raise(ERHCRV);
        p.PCC(1) = p.BKSTA;
        p.PTC(1) = p.PCC(2);
        p.REFSTA(1) = p.PCC(2);
        HCURVE(p, 1);
    }

    // Element 3, likewise at the ahead end.
    if (p.PTC(2) >= p.AHSTA || p.DC(2) + p.DC(3) == 0) {
        p.LLT(33) = -1;
        p.PTC(2) = p.AHSTA;
        if (p.DC(3) != 0) raise(ERHCRV);
    } else {
        if (p.DC(2) + p.DC(3) < 0) raise(ERHCRV);
        p.PCC(3) = p.PTC(2);
        p.PTC(3) = p.AHSTA;
        p.REFSTA(3) = p.PTC(2);
        HCURVE(p, 3);
    }
}

}  // namespace dg
