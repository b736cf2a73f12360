#include "tline_cards.h"

namespace dg {

void writeTLineHeading(Report&) {}
void TLCARD(Problem&, CardSource&, Report&, int) { raise(ERIMPS); }
PackedAngle unpackTAngle(double) { return {}; }
CoordPoint readCoordContinuation(CardSource&, Report&) { raise(ERIMPS); }

}  // namespace dg
