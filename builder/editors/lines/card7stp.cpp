#include "editors/lines/card7stp.h"

// The taper rate is feet per 100 feet in English units, a plain ratio otherwise.
CCard7Stp::CCard7Stp(int units, int resourceId, QWidget* parent)
    : Card7Dialog(resourceId, parent, "STP/CTP DATA", units) {
  addSequence(1180, fw::NoIntRange(2));
  addValue(0, "Distance form Mainline");
  addValue(1, "Mainline Control Station", fw::kNoUnit);
  addValue(2, "Taper Rate", fw::UnitLabel{"ft/100ft", ""});
  addSkip();
  addRemarks(29);
  addSymbology();
}
