#include "tline_geometry.h"

#include <cmath>

#include "bents.h"
#include "line_point.h"
#include "line_procs.h"
#include "tline_cards.h"

namespace dg {

namespace {

// The record of a transverse line before it is stored.
struct TLine {
    int form = 0;
    double m = 0, b = 0, angle = 0;
    int consKind = 0;
};

// The straight line through (x, y) at direction a, as a T-line record.
TLine lineThroughPoint(Problem& p, double x, double y, double a) {
    LINEPA(p, x, y, a);
    return {p.LTLN, p.MLN, p.BLN, a, 0};
}

// PARL: parallel to bent k, at a normal distance or through a point of a
// longitudinal line.
TLine parallelToBent(Problem& p, int j, const Word& code, const Word& bent, double v1, int ref1) {
    int k = 0;
    if (bent == Word("B")) {
        k = 21;
    } else if (bent == Word("A")) {
        k = 22;
    } else {
        raise(ERTLIN);
    }
    if (code == Word("NORM")) {
        const double q = p.SRMST(k - 20);
        p.ITLT(j) = p.ITLT(k);
        p.MTL(j) = p.MTL(k);
        p.ANGLT(j) = p.ANGLT(k);
        p.BTL(j) = p.BTL(k) + v1 * q;
        // Moves the line to the side the sign of the distance asks for.
        TLFIN(p, j, v1, q, p.BSTA(k - 20));
        return {p.ITLT(j), p.MTL(j), p.BTL(j), p.ANGLT(j), 0};
    }
    LINPNT(p, ref1, v1, code, bent);
    return lineThroughPoint(p, p.XPT, p.YPT, p.ANGLT(k));
}

// CONS: a rule, one point on every longitudinal line.
TLine constantRule(const Word& code, const Word& bent, double v1) {
    TLine t;
    const bool prop = code == Word("PROP");
    if (prop) {
        t.form = -1;
        t.consKind = 3;
    } else if (code == Word("DIST")) {
        t.form = 0;
        t.consKind = 1;
    } else {
        raise(ERTLIN);
    }
    t.m = v1;
    if (bent == Word("A")) {
        if (prop) {
            t.m = v1 + 1;
        } else {
            t.consKind = 2;
        }
    } else if (bent != Word("B")) {
        raise(ERTLIN);
    }
    return t;
}

}  // namespace

void TLGEOM(Problem& p, CardSource& in, Report& rep, int j) {
    p.JT = j;
    // The card's values: the steps below overwrite DTBT, IL and SKANG.
    const Word line = p.KLINE, code = p.KCODE, bent1 = p.IBLC, bent2 = p.IBL2;
    const double v1 = p.DTBT, v2 = p.VAL2, angle = p.SKANG;
    const int ref1 = p.IL, ref2 = p.IREF;

    TLine t;
    if (line == Word("PARL")) {
        t = parallelToBent(p, j, code, bent1, v1, ref1);
    } else if (line == Word("CONS")) {
        t = constantRule(code, bent1, v1);
    } else if (line == Word("PTPT")) {
        double x1 = v1, y1 = v2, x2 = 0, y2 = 0;
        if (code == Word("COOR")) {
            const CoordPoint pt2 = readCoordContinuation(in, rep);
            x2 = pt2.x;
            y2 = pt2.y;
        } else {
            LINPNT(p, ref1, v1, code, bent1);
            x1 = p.XPT;
            y1 = p.YPT;
            LINPNT(p, ref2, v2, code, bent2);
            x2 = p.XPT;
            y2 = p.YPT;
        }
        const double a = BEARNG(x1, y1, x2, y2).lambda;
        t = lineThroughPoint(p, x1, y1, a);
    } else if (line == Word("SKEW")) {
        p.SKANG = angle;
        ALGNPT(p, v1, kAlgnFull, AlgnLine::Skewed);
        t = {p.LTLN, p.MLN, p.BLN, p.PHI + angle, 0};
    } else if (line == Word("ANGL")) {
        LINPNT(p, ref1, v1, code, bent1);
        const int form = p.LLTT(ref1);
        if (form == 0) raise(ERTLIN);  // measured along a curved line
        if (form < 0) raise(ERIMPS);
        if (angle == 0) raise(ERTLIN);  // it would lie along the line
        t = lineThroughPoint(p, p.XPT, p.YPT, p.ANGLL(ref1) + angle);
    } else {
        raise(ERTLIN);
    }
    requireFinite({t.m, t.b, t.angle});

    p.ITLT(j) = t.form;
    p.MTL(j) = t.m;
    p.BTL(j) = t.b;
    p.ANGLT(j) = t.angle;
    p.ITLC(j) = t.consKind;
}

}  // namespace dg
