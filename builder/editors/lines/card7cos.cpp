/*
 * The COS dialog uses values 0 to 2; only the radius is shown without a unit label.
 */
#include "editors/lines/card7cos.h"

CCard7Cos::CCard7Cos(int units, int resourceId, QWidget* parent)
    : Card7Dialog(resourceId, parent, "COS DATA", units) {
  addSequence(1180, fw::NoIntRange(2));
  addValue(0, "Distance from Mainline");
  addValue(1, "Mainline Control Station");
  addValue(2, "Radius", fw::kNoUnit);
  addSkip();
  addRemarks(30);
  addSymbology();
}
