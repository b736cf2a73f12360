/*
 * Builds the ANGL DIST dialog: bent, a distance labelled in the view's units, the reference line
 * and the angle, then the common fields.
 */
#include "editors/transverse/cardandi.h"

CCardandi::CCardandi(int units, int resourceId, QWidget* parent)
    : TCardDialog(resourceId, parent, "ANGL/DIST DATA", units) {
  addLineNumber(fw::NoIntRange(2));
  addBent1();
  addValue1(1189, "Dist. from Bent to T-Line along Long. Line", cards::Station(), fw::kFeetOrMetres);
  addRefLine1("Long. Line number Distance is measured along");
  addAngle("Angle between Long. Line and T-Line  deg.");
  addCommon();
}
