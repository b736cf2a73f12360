#include "rows.h"

#include "printing.h"

namespace dg {

namespace {

// The remarks of transverse line j: three words and the first two
// characters of the fourth (card columns 37-50).
Rec& remarks(Rec& r, const Problem& p, int j) {
    return r.A(p.ITRMKS(1, j), 4).A(p.ITRMKS(2, j), 4).A(p.ITRMKS(3, j), 4).A(p.ITRMKS(4, j), 2);
}

// Columns 7-118 of a crossing or end row: the current point's values in
// the report's units, the angle, the coordinates and the remarks of
// transverse line j. Returns the angle's fields for the sign line.
AngleFields pointColumns(Rec& r, const Problem& p, int j) {
    AngleFields ang;
    StationFields unused;
    PRTSPL(p.SKANG, p.STA, ang, unused);
    const StationFields sta = stationInReportUnits(p.STA, p.UNITO);
    const double f = p.UNITO == 'M' ? p.CMFT : 1.0;
    stationText(r, sta, 7);
    r.F(elevationInReportUnits(p.ELEV, p.UNITO), 11, 4).A(p.ISTAR, 1);
    r.F(p.DTML * f, 10, 4).F(p.DTBT * f, 10, 4).F(p.DTPP * f, 10, 4);
    angleText(r, ang);
    r.F(p.XPT * f, 12, 4).F(p.YPT * f, 12, 4).X(2);
    remarks(r, p, j).X(2);
    return ang;
}

}  // namespace

void PRTBNT(Problem& p, Report& rep, int k) {
    const int j = 20 + k;
    AngleFields ang;
    StationFields unused;
    PRTSPL(p.BSKEW(k), p.BSTA(k), ang, unused);
    const StationFields sta = stationInReportUnits(p.BSTA(k), p.UNITO);
    Rec r;
    r.text("  ").A(Word(k == 1 ? "B" : "A"), 1).X(2).A(p.ISCA(j), 2);
    stationText(r, sta, 6);
    angleText(r, ang).X(2);
    remarks(r, p, j).X(2).A(p.IFCA(j), 4);
    rep.put(r);
    signLine(rep, ang.sign, ang.IDEG, 25);
}

void PRTCRS(Problem& p, Report& rep, int jt) {
    Rec r;
    r.text("  T ").I(jt, 2);
    const AngleFields ang = pointColumns(r, p, jt);
    r.A(p.IFCA(jt), 4).text("/").A(p.ISCA(jt), 4);
    rep.put(r);
    signLine(rep, ang.sign, ang.IDEG, 67);
}

void PRTEND(Problem& p, Report& rep, int k) {
    const int j = 20 + k;
    Rec r;
    r.text("  B ").A(p.ISCA(j), 2);
    const AngleFields ang = pointColumns(r, p, j);
    r.A(p.IFCA(j), 4);
    rep.put(r);
    signLine(rep, ang.sign, ang.IDEG, 67);
}

}  // namespace dg
