#include "crown_cards.h"

#include "card_kind.h"
#include "lanes.h"

namespace dg {

namespace {

// Keyword table positions.
constexpr int kKw5 = 5, kKw6 = 6, kKwLVL = 15, kKwPAR = 16;
constexpr int kKwSTAR = 29, kKwBlank = 30, kKwFINI = 31, kKwCONS = 32;

constexpr int kMaxSECards = 10;

void echoCrown(const Problem& p, const Word& code, Report& rep) {
    const bool metric = p.UNITO == 'M';
    const bool par = code == p.KEYWRD(kKwPAR);
    const double len = metric ? p.CMFT : 1.0;
    const double drop = metric ? (par ? p.CMMIN : p.CMFT) : 1.0;  // S.R. 3
    const double shown[] = {
        p.SR(1) * len, p.SR(2) * len, p.PIVIN * len,  p.SR(3) * len, p.SR(4) * drop,
        p.SR(5) * len, p.SR(6) * len, p.PIVOUT * len, p.SR(7) * len, p.SR(8) * len};
    Rec r;
    r.text(" ").nl().nl().X(40).text("CROWN AND LANE DEFINITIONS").nl().nl();
    r.text(" CODE  S.R.INS.   S.R. 1   INS.PIV.   S.R. 2    S.R. 3   S.R.OUTS."
           "  S.R. 4   OUTS.PIV.  S.R. 5    S.R. 6")
        .nl()
        .nl();
    r.X(2).A(code, 3);
    for (double v : shown) r.F(v, 10, 4);
    rep.put(r);
    // A value made infinite by its conversion to feet or to the report's
    // units has printed as asterisks; the problem ends there.
    for (double v : shown) requireFinite({v});
}

void echoSEHeading(Report& rep) {
    Rec r;
    r.text(" ").nl().nl().X(27).text("SUPERELEVATION DATA").nl().nl();
    r.text(" DESC.   AT STATION   S.E. 1   S.E. 2   S.E. 3   S.E. 4   S.E. 5   S.E. 6");
    rep.put(r);
}

// One card of the superelevation table as read (station in feet, rates in
// the input's units).
struct SECard {
    Word desc, col6;
    double station = 0;
    double rate[6] = {};
};

SECard readSECard(const Problem& p, CardSource& in) {
    Card c = in.read();
    SECard s;
    requireKind(in, c, c.A(1) == p.KEYWRD(kKw6), ERSUPR);
    s.desc = c.A(4);
    s.col6 = c.A(1);
    s.station = c.F(10, 4);
    for (double& r : s.rate) r = c.F(6, 4);
    if (p.UNITI == 'M') s.station *= p.CFTM;
    return s;
}

// Rates print in the report's units: inches per foot (English) or ratios.
void echoSERow(const Problem& p, const SECard& s, Report& rep) {
    double factor = 1.0;
    if (p.UNITI == 'M' && p.UNITO == 'E') factor = 12.0;
    const bool toRatio = p.UNITI == 'E' && p.UNITO == 'M';
    double shown[7] = {p.UNITO == 'M' ? s.station * p.CMFT : s.station};
    for (int i = 0; i < 6; ++i) shown[i + 1] = toRatio ? s.rate[i] / 12 : s.rate[i] * factor;
    Rec r;
    r.text(" ").A(s.desc, 5).A(s.col6, 1).F(shown[0], 13, 4);
    for (int i = 1; i <= 6; ++i) r.F(shown[i], 9, 4);
    rep.put(r);
    // As on the crown card: asterisks, then the problem ends.
    for (double v : shown) requireFinite({v});
}

void readSuperelevation(Problem& p, CardSource& in, Report& rep) {
    echoSEHeading(rep);
    for (int j = 1; j <= kMaxSECards; ++j) {
        const SECard s = readSECard(p, in);
        echoSERow(p, s, rep);
        p.SESTA(j) = s.station;
        for (int i = 1; i <= 6; ++i)
            p.SE(i, j) = p.UNITI == 'E' ? s.rate[i - 1] / 12 : s.rate[i - 1];

        if (s.desc == p.KEYWRD(kKwCONS)) {
            if (j != 1) raise(ERSUPR);
            p.KCROWN = 2;
            constantSums(p);
            return;
        }
        if (s.desc == p.KEYWRD(kKwSTAR)) {
            if (j != 1) raise(ERSUPR);
            continue;
        }
        if (j == 1) raise(ERSUPR);

        if (!(p.SESTA(j) > p.SESTA(j - 1))) raise(ERSUPR);
        ratesOfChange(p, j);
        const bool fini = s.desc == p.KEYWRD(kKwFINI);
        if (j == kMaxSECards && !fini) raise(ERSUPR);
        if (fini) {
            p.NSEINT = j - 1;
            return;
        }
        if (s.desc != p.KEYWRD(kKwBlank)) raise(ERSUPR);
    }
}

}  // namespace

void readCrownCards(Problem& p, CardSource& in, Report& rep) {
    Card c = in.read();
    requireKind(in, c, c.A(1) == p.KEYWRD(kKw5), ERCRWN);
    const Word code = c.A(3);
    double v[10];
    for (int n = 0; n < 5; ++n) v[n] = c.F(8, 4);
    for (int n = 5; n < 10; ++n) v[n] = c.F(7, 4);
    const bool par = code == p.KEYWRD(kKwPAR);
    if (p.UNITI == 'M') {
        // A parabolic crown's S.R. 3 is a drop in millimetres, not metres.
        for (int n = 0; n < 10; ++n) v[n] *= (n == 4 && par) ? p.CINMM : p.CFTM;
    }

    // The card's field order: S.R.INS., S.R. 1, INS.PIV., S.R. 2, S.R. 3,
    // S.R.OUTS., S.R. 4, OUTS.PIV., S.R. 5, S.R. 6.
    p.SR(1) = v[0];
    p.SR(2) = v[1];
    p.PIVIN = v[2];
    p.SR(3) = v[3];
    p.SR(4) = v[4];
    p.SR(5) = v[5];
    p.SR(6) = v[6];
    p.PIVOUT = v[7];
    p.SR(7) = v[8];
    p.SR(8) = v[9];
    echoCrown(p, code, rep);

    p.KCROWN = 4;
    if (code == p.KEYWRD(kKwLVL)) return;
    p.KCROWN = 1;
    if (par) {
        p.KCROWN = 3;
        parabolaConstants(p);
        return;
    }
    setupLanes(p);
    readSuperelevation(p, in, rep);
}

}  // namespace dg
