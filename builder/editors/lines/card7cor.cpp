/*
 * The COR dialog: a two-column sequence with no range, the two points' X and Y in values 0-3, then
 * skip, remarks and symbology.
 */
#include "editors/lines/card7cor.h"

CCard7cor::CCard7cor(int units, int resourceId, QWidget* parent)
    : Card7Dialog(resourceId, parent, "COR DATA", units) {
  addSequence(1179, fw::NoIntRange(2));
  addValue(0, "X-Coordinate of pt. 1");
  addValue(1, "Y-Coordinate of pt. 1");
  addValue(2, "X-Coordinate of pt. 2");
  addValue(3, "Y-Coordinate of pt. 2");
  addSkip();
  addRemarks(30);
  addSymbology();
}
