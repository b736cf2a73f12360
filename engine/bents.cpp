#include "bents.h"

#include <cmath>

#include "intersect.h"
#include "line_procs.h"

namespace dg {

namespace {

struct BentLine {
    int form = 1;
    double m = 0, b = 0, angle = 0, srm = 1;
};

// The current line that ALGNPT/LINEPA just built.
BentLine currentLine(const Problem& p) {
    return BentLine{p.LTLN, p.MLN, p.BLN, p.ANGLN, p.SRMLN};
}

void storeLine(Problem& p, int bent, const BentLine& l) {
    const int j = 20 + bent;
    p.ITLT(j) = l.form;
    p.MTL(j) = l.m;
    p.BTL(j) = l.b;
    p.ANGLT(j) = l.angle;
    p.SRMST(bent) = l.srm;
}

// The line through the alignment point at station s, skewed by alpha
// from the normal there. Returns the line; PHI is the normal at s.
BentLine skewedAt(Problem& p, double s, double alpha) {
    p.SKANG = alpha;
    ALGNPT(p, s, kAlgnFull, AlgnLine::Skewed);
    return currentLine(p);
}

// The line through the alignment point at station s at direction theta.
BentLine directedAt(Problem& p, double s, double theta) {
    p.ANGLN = theta;
    ALGNPT(p, s, kAlgnFull, AlgnLine::Given);
    BentLine l = currentLine(p);
    l.angle = theta;
    return l;
}

// A parallel to `ref` at normal distance v, placed on its side by TLFIN.
void parallelBent(Problem& p, int bent, const BentLine& ref, double v, double s0) {
    BentLine l = ref;
    l.b = ref.b + v * ref.srm;
    storeLine(p, bent, l);
    const TlfinResult t = TLFIN(p, 20 + bent, v, ref.srm, s0);
    p.BSKEW(bent) = t.skew;
    p.BSTA(bent) = t.station;
}

// SAME: the previous ahead bent becomes the back bent; the card's own
// skip flags and symbology letter stay.
void takeOverAheadBent(Problem& p) {
    p.IEBC(21) = p.IEBC(22);
    p.ISCA(21) = p.ISCA(22);
    for (int w = 1; w <= 4; ++w) p.ITRMKS(w, 21) = p.ITRMKS(w, 22);
    p.ITLT(21) = p.ITLT(22);
    p.MTL(21) = p.MTL(22);
    p.BTL(21) = p.BTL(22);
    p.ANGLT(21) = p.ANGLT(22);
    p.SRMST(1) = p.SRMST(2);
    p.BSKEW(1) = p.BSKEW(2);
    p.BSTA(1) = p.BSTA(2);
    p.IFCA(21) = Word("SAME");
}

}  // namespace

void BTGEOM(Problem& p, int bent, const BentCard& card) {
    if (bent != 1 && bent != 2) raise(ERIMPS);
    const double s = card.station;
    const double v = card.second;

    if (card.type == Word("SKEW")) {
        storeLine(p, bent, skewedAt(p, s, card.skew));
        p.BSKEW(bent) = card.skew;
        p.BSTA(bent) = s;
    } else if (card.type == Word("PSTA")) {
        // Direction from the first station, station and skew from the second.
        const BentLine ref = skewedAt(p, s, card.skew);
        storeLine(p, bent, directedAt(p, v, ref.angle));
        p.BSKEW(bent) = ref.angle - p.PHI;
        p.BSTA(bent) = v;
    } else if (card.type == Word("PARL")) {
        parallelBent(p, bent, skewedAt(p, s, card.skew), v, s);
    } else if (card.type == Word("PREV")) {
        if (bent != 2) raise(ERBENT);
        const BentLine back{p.ITLT(21), p.MTL(21), p.BTL(21), p.ANGLT(21), p.SRMST(1)};
        if (v != 0) {
            parallelBent(p, bent, back, v, p.BSTA(1));
        } else if (s != 0) {
            BentLine l = directedAt(p, s, back.angle);
            storeLine(p, bent, l);
            p.BSKEW(bent) = back.angle - p.PHI;
            p.BSTA(bent) = s;
        } else {
            raise(ERBENT);
        }
    } else if (card.type == Word("SAME")) {
        // Only a back bent of a later span may repeat an ahead bent, and
        // only one built in this problem; anything else would reuse a
        // bent of another span or problem.
        if (bent != 1 || p.IFIRST == 1 || !p.aheadBentBuilt) raise(ERBENT);
        takeOverAheadBent(p);
    } else {
        ALGNPT(p, s, kAlgnFull);
        raise(ERBENT);
    }

    requireFinite({p.BSTA(bent), p.BSKEW(bent), p.BTL(20 + bent), p.MTL(20 + bent)});
    if (bent == 2) p.aheadBentBuilt = true;
}

TlfinResult TLFIN(Problem& p, int j, double v, double q, double s0) {
    INTSCT(p, j, 0.0, 1, 0);
    if (p.STA == s0 || v == 0) raise(ERIMPS);
    if ((p.STA > s0 && v < 0) || (p.STA < s0 && v > 0)) {
        p.BTL(j) = p.BTL(j) - 2 * v * q;
        INTSCT(p, j, 0.0, 1, 0);
    }
    return TlfinResult{p.STA, p.SKANG, p.XPT, p.YPT, p.KELEM, p.DTML};
}

}  // namespace dg
