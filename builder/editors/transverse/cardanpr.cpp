/*
 * Builds the ANGL PROP dialog: bent, a proportion ratio with no units label, reference line and
 * angle, then the common fields.
 */
#include "editors/transverse/cardanpr.h"

CCardanpr::CCardanpr(int resourceId, QWidget* parent)
    : TCardDialog(resourceId, parent, "ANGL/PROP DATA") {
  addLineNumber(fw::NoIntRange(2));
  addBent1();
  addValue1(1189, "Proportion Ratio for Dist. from Bent to T-Line", cards::Station());
  addRefLine1("Long. Line number Ratio is measured along");
  addAngle("Angle between Long. Line and T-Line  deg.");
  addCommon();
}
