/*
 * RLG, PIA and PIB share this dialog: a reference line and one distance, with no skip box.
 */
#include "editors/lines/card7rlg.h"

CCard7Rlg::CCard7Rlg(int units, int resourceId, QWidget* parent)
    : Card7Dialog(resourceId, parent, "RLG/PIA/PIB DATA", units) {
  addSequence(1179, fw::NoIntRange(2));
  addReferenceLine();
  addValue(0, "Distance from Reference Line");
  addRemarks(30);
  addSymbology();
}
