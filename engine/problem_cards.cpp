#include "problem_cards.h"

#include <cmath>
#include <initializer_list>
#include <string>

#include "card_kind.h"
#include "header.h"

namespace dg {

namespace {

// The title card's own words for its kinds and report-units letters.
const Word kWordE("E"), kWordM("M"), kWordB("B");
// The location card's letter of a curve to the left.
const Word kWordL("L");

const Word& kindWord(const Problem& p, int index) { return p.KEYWRD(index); }
// Indices of the card kinds in the keyword table.
constexpr int kKind1 = 1, kKind2 = 2, kKind3 = 3, kKind4 = 4, kKindStar = 10, kCONT = 28;

// A card value cut to a whole number toward zero, printed in w columns;
// asterisks when it is too large for a whole number.
Rec& truncated(Rec& r, double v, int w) {
    double t = std::trunc(v);
    if (!std::isfinite(t) || std::fabs(t) >= 1e18) return r.text(std::string(static_cast<std::size_t>(w), '*'));
    return r.I(static_cast<long long>(t), w);
}

// A length or station in the report's units.
double out(const Problem& p, double feet) { return p.UNITO == 'M' ? feet * p.CMFT : feet; }

// Angle in radians from degrees, minutes and seconds.
double radians(const Problem& p, double deg, double min, double sec) {
    return (deg + (min + sec / 60) / 60) * p.DEGRAD;
}

// One angle of the English curve echo: I(dw) degrees, I3 minutes, F6.2 seconds.
Rec& dms(Rec& r, int degWidth, bool split, double deg, double min, double sec) {
    if (!split) return r.text(std::string(static_cast<std::size_t>(degWidth + 9), '*'));
    truncated(r, deg, degWidth);
    truncated(r, min, 3);
    return r.F(sec, 6, 2);
}

}  // namespace

void readTitleFields(Problem& p, Card& title) {
    // Column 1 and the units of column 2 are looked at on their own.
    title.T(5);
    p.NPROB = title.A(4);
    for (int i = 1; i <= 18; ++i) p.ID(i) = title.A(4);
}

void checkFirstTitle(Problem& p, const Card& title) {
    Word kind(std::string(1, title.column(1)));
    Word units(std::string(1, title.column(2)));
    bool star = kind == kindWord(p, kKindStar);
    if (!star && kind != kWordE && kind != kWordM) raise(ERTITL);
    if (!star && units != kWordB && units != kWordE && units != kWordM) raise(ERTITL);
    p.UNITI = kind == kWordM ? 'M' : 'E';
    p.UNITO = units == kWordM ? 'M' : 'E';
}

void echoTitle(Problem& p, CardSource& in, Report& rep) {
    Rec r;
    r.text(" ").X(24);
    for (int i = 1; i <= 18; ++i) r.A(p.ID(i), 4);
    rep.put(r);
    bool more = p.ID(18) == kindWord(p, kCONT);
    while (more) {
        Card c = in.read();
        Word kind = c.A(1);
        p.ID(1) = c.A(3);
        for (int i = 2; i <= 20; ++i) p.ID(i) = c.A(4);
        Rec e;
        e.text(" ").X(24).A(p.ID(1), 3);
        for (int i = 2; i <= 20; ++i) e.A(p.ID(i), 4);
        rep.put(e);
        if (kind != kindWord(p, kKindStar)) raise(ERTITL);
        more = p.ID(20) == kindWord(p, kCONT);
    }
}

void readLocationCard(Problem& p, CardSource& in, Report& rep) {
    Card c = in.read();
    p.leftCurveCard = 0;
    requireKind(in, c, c.A(1) == kindWord(p, kKind1), ERLOCN);
    double back = c.F(10, 4), ahead = c.F(10, 4), ref = c.F(10, 4);
    double deg = c.F(3, 0), min = c.F(2, 0), sec = c.F(4, 2);
    double dist = c.F(10, 4);
    // Every curve is computed turning right; a curve to the left asked for
    // is only told of.
    if (c.A(1) == kWordL) p.leftCurveCard = c.number();
    c.A(4);  // scale text: not used
    if (p.UNITI == 'M') {
        back *= p.CFTM;
        ahead *= p.CFTM;
        ref *= p.CFTM;
        dist *= p.CFTM;
    }
    p.BKSTA = back;
    p.AHSTA = ahead;
    p.REFSTA(2) = ref;
    p.REFDST = dist;

    Rec r;
    r.text(" ").nl().nl().X(26).text("LOCATION DATA").nl().nl()
        .text("   BACK STA.   AHEAD STA.  REF. STA.    REF. ANGLE   REF. DIST.").nl().nl()
        .F(out(p, back), 12, 4).F(out(p, ahead), 13, 4).F(out(p, ref), 13, 4);
    truncated(r, deg, 5);
    truncated(r, min, 3);
    r.F(sec, 6, 2).F(out(p, dist), 13, 4).T(44).text("-").T(47).text("-");
    rep.put(r);

    // The degrees carry the sign of the whole angle.
    if (deg < 0) {
        min = -std::fabs(min);
        sec = -std::fabs(sec);
    }
    p.DC(4) = radians(p, deg, min, sec);
    requireFinite({back, ahead, ref, dist, p.DC(4)});
}

void readCurveCard(Problem& p, CardSource& in, Report& rep) {
    Card c = in.read();
    requireKind(in, c, c.A(1) == kindWord(p, kKind2), ERHCRV);
    const bool metricIn = p.UNITI == 'M';
    double deg[4] = {}, min[4] = {}, sec[4] = {}, radius[4] = {}, dc[4] = {};
    double pc = 0, pt = 0;
    if (metricIn) {
        radius[1] = c.F(8, 3);
        pc = c.F(10, 4);
        radius[2] = c.F(8, 3);
        pt = c.F(10, 4);
        radius[3] = c.F(8, 3);
        // A radius gives its degree of curve by the 5730 rule; 0 is a tangent.
        // A radius too long for feet is no tangent: it stays infinite, prints
        // as asterisks and fails below.
        for (int k = 1; k <= 3; ++k) {
            const double feet = radius[k] * p.CFTM;
            if (!std::isfinite(feet)) dc[k] = feet;
            else if (radius[k] != 0) dc[k] = 5730 / feet * p.DEGRAD;
        }
        pc *= p.CFTM;
        pt *= p.CFTM;
    } else {
        for (int k = 1; k <= 3; ++k) {
            deg[k] = c.F(2, 0);
            min[k] = c.F(2, 0);
            sec[k] = c.F(4, 2);
            if (k == 1) pc = c.F(10, 4);
            if (k == 2) pt = c.F(10, 4);
        }
    }

    Rec r;
    r.text(" ").nl().nl().X(22).text("HORIZONTAL CURVE DATA").nl().nl();
    double shown[4] = {};  // radii of a metric report
    if (p.UNITO == 'M') {
        r.text("     CURVE NO. 1.  P.C. STA.  CURVE NO. 2    P.T. STA.  CURVE NO. 3").nl().nl();
        for (int k = 1; k <= 3; ++k) {
            if (metricIn) {
                if (!std::isfinite(dc[k])) shown[k] = dc[k];  // prints as asterisks
                else if (dc[k] != 0) shown[k] = 5730 / (dc[k] / p.DEGRAD) * p.CMFT;
            } else {
                double d = deg[k] + (min[k] + sec[k] / 60) / 60;
                shown[k] = d != 0 ? 5730 / d * p.CMFT : 0;
            }
        }
        r.F(shown[1], 14, 4).F(pc * p.CMFT, 14, 4).F(shown[2], 14, 4).F(pt * p.CMFT, 14, 4)
            .F(shown[3], 14, 4);
    } else {
        r.text(" CURVE NO. 1    P.C. STA.  CURVE NO. 2    P.T. STA.  CURVE NO. 3").nl().nl();
        bool split[4] = {false, true, true, true};
        if (metricIn) {
            for (int k = 1; k <= 3; ++k) {
                int id = 0, im = 0;
                split[k] = RAD_DGMNSEC(dc[k], id, im, sec[k]);
                deg[k] = id;
                min[k] = im;
            }
        }
        dms(r, 3, split[1], deg[1], min[1], sec[1]).F(pc, 13, 4);
        dms(r, 4, split[2], deg[2], min[2], sec[2]).F(pt, 13, 4);
        dms(r, 4, split[3], deg[3], min[3], sec[3]);
        r.T(4).text("-").T(7).text("-").T(30).text("-").T(33).text("-").T(56).text("-").T(59).text("-");
    }
    rep.put(r);

    for (int k = 1; k <= 3; ++k)
        p.DC(k) = metricIn ? dc[k] : radians(p, deg[k], min[k], sec[k]);
    p.PCC(2) = pc;
    p.PTC(2) = pt;
    requireFinite({p.DC(1), p.DC(2), p.DC(3), pc, pt, shown[1], shown[2], shown[3]});
}

void readProfileStationCard(Problem& p, CardSource& in, Report& rep) {
    Card c = in.read();
    requireKind(in, c, c.A(1) == kindWord(p, kKind3), ERPRF1);
    double z = c.F(10, 4), s1 = c.F(10, 4), s2 = c.F(10, 4);
    if (p.UNITI == 'M') {
        z *= p.CFTM;
        s1 *= p.CFTM;
        s2 *= p.CFTM;
    }
    p.PVC(1) = z;
    p.PVC(2) = s1;
    p.PVC(4) = s2;

    rep.put(Rec().text(" ").nl().nl().X(16).text("VERTICAL CURVE DATA").nl().nl()
                .X(2).text("PVI Z STA.   PVI 1 STA.   PVI 2 STA.").nl().nl()
                .F(out(p, z), 12, 4).F(out(p, s1), 13, 4).F(out(p, s2), 13, 4));
    requireFinite({z, s1, s2});
}

void readGradeCard(Problem& p, CardSource& in, Report& rep) {
    Card c = in.read();
    requireKind(in, c, c.A(1) == kindWord(p, kKind4), ERPRF2);
    double elev = c.F(8, 4), g1 = c.F(9, 6), l1 = c.F(7, 3), g2 = c.F(9, 6), l2 = c.F(7, 3),
           g3 = c.F(9, 6);
    if (p.UNITI == 'M') {
        elev *= p.CFTM;
        l1 *= p.CFTM;
        l2 *= p.CFTM;
    }
    p.ELVC(1) = elev;
    p.GVC(1) = g1;  // percent until the profile set-up
    p.GVC(3) = g2;
    p.GVC(5) = g3;
    p.LVC(1) = l1;
    p.LVC(2) = l2;

    rep.put(Rec().text(" ")
                .text(" EL. PVI Z   % GR. Z-1    LVC 1    % GR. 1-2    LVC2    % GR. 2-3").nl().nl()
                .F(out(p, elev), 10, 4).F(g1, 12, 6).F(out(p, l1), 10, 3).F(g2, 12, 6)
                .F(out(p, l2), 10, 3).F(g3, 12, 6));
    requireFinite({elev, l1, l2});
}

}  // namespace dg
