/*
 * Builds the PTPT PROP dialog: two points, each set by a proportion ratio without units along a
 * longitudinal line, with point 2's bent and line added by addPoint2.
 */
#include "editors/transverse/cardptpr.h"

CCardptpr::CCardptpr(int resourceId, QWidget* parent)
    : TCardDialog(resourceId, parent, "PTPT/PROP DATA") {
  addLineNumber();
  addBent1("Point 1 Reference Bent");
  addValue1(1189, "Proportion Ratio to Point 1 along Long. Line", cards::Unchecked(10, 4));
  addRefLine1("Long. Line number Dist. 1 is measured along");
  addValue2(1150, "Proportion Ratio to Point 2 along Long. Line", cards::Unchecked(8, 4));
  addPoint2("Long. Line number Dist. 2 is measured along");
  addCommon();
}
