/*
 * The PAR dialog: sequence 1 to 99, reference line, one distance and 29-column remarks, with no
 * skip box.
 */
#include "editors/lines/card7par.h"

CCard7Par::CCard7Par(int units, int resourceId, QWidget* parent)
    : Card7Dialog(resourceId, parent, "PAR DATA", units) {
  addSequence(1179, fw::IntRange(1, 99, 2));
  addReferenceLine();
  addValue(0, "Normal Dist. from Ref. Line");
  addRemarks(29);
  addSymbology();
}
