#include "line_cards.h"

#include "card_kind.h"

namespace dg {

namespace {

// Which of the four values a line type holds as lengths, and whether its
// third value is a taper rate (feet per 100 feet inside, a plain ratio on
// a metric card and in a metric report).
struct ValueUnits {
    bool lengthDR, lengthSTA, lengthTR, lengthY2, taperTR;
};

ValueUnits valueUnits(const Word& type) {
    if (type == Word("STP") || type == Word("CTP")) return {true, true, false, false, true};
    if (type == Word("COS")) return {true, true, true, false, false};
    if (type == Word("COR")) return {true, true, true, true, false};
    // CRD, ARC, RLG, PAR, PIA, PIB and any other word: only the offset.
    return {true, false, false, false, false};
}

}  // namespace

bool usesReferenceLine(const Word& type) {
    return type == Word("RLG") || type == Word("PAR") || type == Word("PIA") || type == Word("PIB");
}

void LLHEAD(Report& rep) {
    rep.put(Rec().text(" ").X(31).text("LONGITUDINAL LINES").nl().nl().text(
        "  NO. TYPE  REF.    DR / X1     STA./ Y1   TR / R / X2       Y2      SK.  REMARKS"));
}

bool LLCARD(Problem& p, CardSource& in, Report& rep, int n, LineCard& card) {
    // The card's kind is checked before its numbers are read: column 1, or
    // on the card after a thirtieth line only its type.
    Card c = in.read();
    const Word kind = c.A(1);
    const bool isEnd = c.T(4).A(3) == Word("END");
    requireKind(in, c, n > 30 ? isEnd : kind == Word("7"), ERLLIN);
    c.T(2);
    const int number = c.I(2);
    const Word type = c.A(3);
    const int iref = usesReferenceLine(type) ? c.I(2) : (c.X(2), 0);
    double v[4];
    for (double& x : v) x = c.F(10, 4);
    const int skip = c.I(1);
    Word rmk[8];
    rmk[0] = c.A(3);
    for (int w = 1; w < 8; ++w) rmk[w] = c.A(4);

    // The card after a thirtieth line has no number to check.
    if (n <= 30 && number != n) raise(ERLLIN);

    if (isEnd) {
        p.NLINES = n - 1;
        rep.put(Rec().text(" ").I(number, 3).X(3).A(type, 3));
        if (p.NLINES == 0) raise(ERLLIN);
        return false;
    }

    // Metric input: lengths to feet, a taper ratio to a rate per 100 feet.
    const ValueUnits u = valueUnits(type);
    if (p.UNITI != 'E') {
        const double toFeet = 1 / kCMFT;
        if (u.lengthDR) v[0] *= toFeet;
        if (u.lengthSTA) v[1] *= toFeet;
        if (u.lengthTR) v[2] *= toFeet;
        if (u.taperTR) v[2] *= 100;
        if (u.lengthY2) v[3] *= toFeet;
    }

    p.LLSKIP(n) = skip;
    p.ILTYPE(n) = type;
    for (int w = 1; w <= 8; ++w) p.ILRMKS(w, n) = rmk[w - 1];

    // Echo in the report's units; values a type does not use print as read.
    double out[4] = {v[0], v[1], v[2], v[3]};
    if (p.UNITO != 'E') {
        if (u.lengthDR) out[0] *= kCMFT;
        if (u.lengthSTA) out[1] *= kCMFT;
        if (u.lengthTR) out[2] *= kCMFT;
        if (u.taperTR) out[2] /= 100;
        if (u.lengthY2) out[3] *= kCMFT;
    }
    Rec row;
    row.text(" ").I(number, 3).X(3).A(type, 3).I(iref, 5);
    for (double x : out) row.F(x, 13, 4);
    row.I(skip, 4).X(3).A(rmk[0], 3);
    for (int w = 1; w < 8; ++w) row.A(rmk[w], 4);
    rep.put(row);
    // A value made infinite by its conversion to feet has printed as
    // asterisks; it ends the problem before the line is built.
    requireFinite({v[0], v[1], v[2], v[3]});

    card.n = n;
    card.ITYPE = type;
    card.IREF = iref;
    card.DR = v[0];
    card.STA = v[1];
    card.TR = v[2];
    card.Y2 = v[3];
    return true;
}

}  // namespace dg
