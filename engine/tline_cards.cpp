#include "tline_cards.h"

#include <cmath>

#include "card_kind.h"

namespace dg {

namespace {

// Which values of a T card are lengths (converted on metric input and
// printed in metres in a metric report); the others are proportions,
// packed angles or coordinates taken as they stand.
struct LengthFields {
    bool value1 = false;
    bool value2 = false;
};

LengthFields lengthFields(const Word& line, const Word& code) {
    const bool dist = code == Word("DIST");
    if (line == Word("PARL")) return {dist || code == Word("NORM"), false};
    if (line == Word("PTPT")) return {dist, dist};
    if (line == Word("SKEW")) return {true, false};
    if (line == Word("ANGL") || line == Word("CONS")) return {dist, false};
    return {};
}

// Columns 1-33 of an echo row, common to both forms.
Rec& echoStart(Rec& r, const Problem& p, int j, double value1) {
    return r.text(" ").I(j, 3).X(1).A(p.KLINE, 4).text("/").A(p.KCODE, 4).X(2)
        .A(p.IBLC, 1).F(value1, 12, 4).I(p.IL, 4);
}

// Columns 46 on: bent2, refLine2, the railing flag, remarks and skips.
Rec& echoEnd(Rec& r, const Problem& p, int j) {
    r.X(2).A(p.IBL2, 1).I(p.IREF, 4).I(p.IEBC(j), 3).X(2);
    r.A(p.ITRMKS(1, j), 4).A(p.ITRMKS(2, j), 4).A(p.ITRMKS(3, j), 4).A(p.ITRMKS(4, j), 2).X(2);
    for (int k = 1; k <= 30; ++k) r.I(p.LTSK(k, j), 2);
    return r;
}

}  // namespace

void writeTLineHeading(Report& rep) {
    rep.put(Rec().text(" ").X(2).nl().nl().X(60).text("T-LINE DATA").nl().nl()
        .text(" NO. LINE CODE  B   S/N/D/P/X  RL   A/S/D/P/Y  B  RL  C     REMARKS"
              "                         LONGITUDINAL LINE SKIPS"));
}

void TLCARD(Problem& p, CardSource& in, Report& rep, int j) {
    p.JT = j;
    Card c = in.read();
    requireKind(in, c, c.A(1) == Word("T"), ERTLIN);
    const int number = c.I(2);
    p.KLINE = c.A(4);
    p.KCODE = c.A(4);
    p.IBLC = c.A(1);
    p.DTBT = c.F(10, 4);
    p.IL = c.I(2);
    p.VAL2 = c.F(8, 4);
    p.IBL2 = c.A(1);
    p.IREF = c.I(2);
    const int railingFlag = c.I(1);
    p.ITRMKS(1, j) = c.A(4);
    p.ITRMKS(2, j) = c.A(4);
    p.ITRMKS(3, j) = c.A(4);
    p.ITRMKS(4, j) = c.A(2);
    for (int k = 1; k <= 30; ++k) p.LTSK(k, j) = c.I(1);

    const LengthFields lengths = lengthFields(p.KLINE, p.KCODE);
    if (p.UNITI == 'M') {
        if (lengths.value1) p.DTBT *= p.CFTM;
        if (lengths.value2) p.VAL2 *= p.CFTM;
    }

    if (number != j) raise(ERTLIN);
    p.IEBC(j) = railingFlag;
    // The LINE and CODE words go with every crossing row of the line.
    p.IFCA(j) = p.KLINE;
    p.ISCA(j) = p.KCODE;

    const bool metricReport = p.UNITO == 'M';
    const double value1 = metricReport && lengths.value1 ? p.DTBT * p.CMFT : p.DTBT;

    if (p.KLINE == Word("SKEW") || p.KLINE == Word("ANGL")) {
        const PackedAngle a = unpackTAngle(p.VAL2);
        p.SKANG = a.radians;
        Rec r;
        echoStart(r, p, j, value1).I(a.deg, 4).I(std::abs(a.min), 3).F(std::fabs(a.sec), 5, 1);
        echoEnd(r, p, j).T(38).text("-").T(41).text("-");
        rep.put(r);
        if (p.VAL2 < 0 && a.deg == 0) rep.put(Rec().text(" ").T(36).text("-"));
    } else {
        const bool echoed =
            p.KLINE == Word("PARL") || p.KLINE == Word("PTPT") || p.KLINE == Word("CONS");
        if (!metricReport || echoed) {
            const double value2 = metricReport && lengths.value2 ? p.VAL2 * p.CMFT : p.VAL2;
            Rec r;
            echoStart(r, p, j, value1).F(value2, 12, 4);
            echoEnd(r, p, j);
            rep.put(r);
        }
    }
    // A length made infinite by its conversion to feet has printed as
    // asterisks; it ends the problem before the line is built.
    requireFinite({p.DTBT, p.VAL2});
}

CoordPoint readCoordContinuation(CardSource& in, Report& rep) {
    Card c = in.read();
    // Read with the T card's first eight fields; only X2 and Y2 are used,
    // but the whole-number fields must still hold digits or blanks. Column 1
    // is text read and ignored: decks carry marks there (a T copied from the
    // T card, a label), so any card that reads is the continuation card.
    CoordPoint pt;
    try {
        c.A(1);
        c.I(2);
        c.A(4);
        c.A(4);
        c.A(1);
        pt.x = c.F(10, 4);
        c.I(2);
        pt.y = c.F(8, 4);
    } catch (const CardConversionError&) {
        // A '*' card that cannot be read as one is the next problem's title
        // card: the continuation card was left out, which costs the T card's
        // problem only. Any other unreadable card ends the run.
        requireKind(in, c, c.column(1) != '*', ERTLIN);
        throw;
    }
    rep.put(Rec().text(" ").X(16).F(pt.x, 12, 4).X(4).F(pt.y, 12, 4));
    return pt;
}

}  // namespace dg
