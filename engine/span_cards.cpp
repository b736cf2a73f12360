#include "span_cards.h"

#include "card_kind.h"
#include "printing.h"

namespace dg {

namespace {

// A packed angle DDDMMSSs split by integer division, which truncates
// toward zero: a negative angle has all three parts negative. Minutes and
// seconds are taken as written, not range-checked.
struct PackedBentAngle {
    int deg = 0, min = 0;
    double sec = 0;
};

PackedBentAngle unpackBentAngle(int packed) {
    PackedBentAngle a;
    a.deg = packed / 100000;
    a.min = packed / 1000 - 100 * a.deg;
    const int tenths = packed - 1000 * (100 * a.deg + a.min);
    a.sec = tenths / 10.0;
    return a;
}

}  // namespace

SpanKind SPCARD(Problem& p, CardSource& in, Report& rep) {
    Card c = in.read();
    requireKind(in, c, c.A(1) == Word("8"), ERSPAN);
    p.KSPAN = c.A(4);
    // The keyword is the rest of the span card's kind.
    requireKind(in, c, p.KSPAN == Word("SPAN") || p.KSPAN == Word("COOR"), ERCOOR);
    c.X(1);
    p.ISPAN = c.A(2);
    p.NTL = c.I(3);
    c.X(1);
    p.KLAST = c.A(4);
    c.X(1);
    for (int k = 1; k <= 14; ++k) p.ISPRMK(k) = c.A(4);
    p.KYES = c.A(3);

    // A SAME back bent takes over an ahead bent of this problem only.
    if (p.IFIRST == 1) p.aheadBentBuilt = false;
    if (p.KSPAN != Word("SPAN")) return SpanKind::Coordinate;

    Rec head;
    head.text(" ").X(31).text("SPAN ").A(p.ISPAN, 2).text(" INPUT DATA").nl().nl();
    head.I(p.NTL, 4).text(" T-LINES  ").A(p.KLAST, 4).X(3);
    for (int k = 1; k <= 14; ++k) head.A(p.ISPRMK(k), 4);
    head.A(p.KYES, 3);
    rep.put(head);
    rep.put(Rec().text(" ").X(61).text("BENT DATA").nl().nl()
        .text("     C  NO. TYPE     STATION    SKEW ANGLE   STA./NORM.     REMARKS"
              "                         LONGITUDINAL LINE SKIPS"));

    if (p.NTL > 20) raise(ERTLIN);
    p.JT = 21;
    p.KEND = 1;
    return SpanKind::Ordinary;
}

BentCard BTCARD(Problem& p, CardSource& in, Report& rep, int bent) {
    if (bent != 1 && bent != 2) raise(ERIMPS);
    const int j = 20 + bent;
    p.JT = j;
    p.KEND = bent;

    Card c = in.read();
    const Word kind = c.A(1);
    requireKind(in, c, kind == Word(bent == 1 ? "B" : "A"), ERBENT);
    const int railingFlag = c.I(1);
    const Word number = c.A(2);
    BentCard b;
    b.type = c.A(4);
    b.station = c.F(10, 4);
    const int packed = c.I(8);
    b.second = c.F(10, 4);
    p.ITRMKS(1, j) = c.A(4);
    p.ITRMKS(2, j) = c.A(4);
    p.ITRMKS(3, j) = c.A(4);
    p.ITRMKS(4, j) = c.A(2);
    p.ISYMB(bent) = c.column(50);
    c.T(51);
    for (int k = 1; k <= 30; ++k) p.LTSK(k, j) = c.I(1);

    if (p.UNITI == 'M') {
        b.station *= p.CFTM;
        b.second *= p.CFTM;
    }

    const PackedBentAngle a = unpackBentAngle(packed);
    const double toReport = p.UNITO == 'M' ? p.CMFT : 1.0;
    Rec row;
    row.text(" ").text(" ").A(kind, 1).I(railingFlag, 3).X(2).A(number, 2).X(2).A(b.type, 4)
        .F(b.station * toReport, 13, 4).I(a.deg, 5).I(a.min, 3).F(a.sec, 5, 1)
        .F(b.second * toReport, 13, 4).X(2)
        .A(p.ITRMKS(1, j), 4).A(p.ITRMKS(2, j), 4).A(p.ITRMKS(3, j), 4).A(p.ITRMKS(4, j), 2)
        .X(2);
    for (int k = 1; k <= 30; ++k) row.I(p.LTSK(k, j), 2);
    row.T(35).text("-").T(38).text("-");
    rep.put(row);
    signLine(rep, packed < 0 ? -1 : 1, a.deg, 33);
    // A length made infinite by its conversion to feet has printed as
    // asterisks; it ends the problem before the bent is built.
    requireFinite({b.station, b.second});

    if (b.type != Word("SAME") && b.type != Word("PREV"))
        b.skew = (a.deg + (a.min + a.sec / 60) / 60) * p.DEGRAD;

    if (b.type == Word("PREV")) {
        if (bent == 1) raise(ERBENT);
        if (b.second == 0 && b.station == 0) raise(ERBENT);
    }

    p.IEBC(j) = railingFlag;
    p.ISCA(j) = number;
    p.IFCA(j) = b.type;
    return b;
}

}  // namespace dg
