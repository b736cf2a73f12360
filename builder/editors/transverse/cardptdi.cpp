/*
 * Builds the PTPT DIST dialog: point 1 by bent, distance and line, point 2 by distance, bent and
 * line. Both distances carry the view's units, and value2 uses control 1150, as listed in
 * kTCardFields.
 */
#include "editors/transverse/cardptdi.h"

// The distance to point 2 admits the station range; its 8 columns bound it.
CCardptdi::CCardptdi(int units, int resourceId, QWidget* parent)
    : TCardDialog(resourceId, parent, "PTPT/DIST DATA", units) {
  addLineNumber();
  addBent1("Point 1 Reference Bent");
  addValue1(1189, "Distance to Point 1 along Long. Line", cards::Unchecked(10, 4), fw::kFeetOrMetres);
  addRefLine1("Long. Line number Dist. 1 is measured along");
  addValue2(1150, "Distance to Point 2 along Long. Line", cards::Decimal(-99999.9999, 999999.9999, 8, 4),
            fw::kFeetOrMetres);
  addPoint2("Long. Line number Dist. 2 is measured along");
  addCommon();
}
