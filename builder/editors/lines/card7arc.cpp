/*
 * The CRD and ARC dialog: sequence 1 to 99, offset, skip box, 30-column remarks and symbology.
 */
#include "editors/lines/card7arc.h"

CCard7Arc::CCard7Arc(int units, int resourceId, QWidget* parent)
    : Card7Dialog(resourceId, parent, "ARC/CRD DATA", units) {
  addSequence(1179, fw::IntRange(1, 99, 2));
  addValue(0, "Distance from Mainline");
  addSkip();
  addRemarks(30);
  addSymbology();
}
