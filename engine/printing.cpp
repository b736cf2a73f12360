#include "printing.h"

namespace dg {

void PRTSPL(double, double, AngleFields&, StationFields&) {}
void PRTSPL(double, StationFields&) {}
StationFields stationInReportUnits(double, char) { return {}; }
double elevationInReportUnits(double e, char) { return e; }
Rec& stationText(Rec& r, const StationFields&, int) { return r; }
Rec& angleText(Rec& r, const AngleFields&) { return r; }
void signLine(Report&, int, int, int) {}

}  // namespace dg
