/*
 * Builds the PTPT COOR dialog: point 1's X and Y coordinates, with no bent and no reference line.
 */
#include "editors/transverse/cardptco.h"

CCardptco::CCardptco(int resourceId, QWidget* parent)
    : TCardDialog(resourceId, parent, "PTPT/COOR DATA") {
  addLineNumber();
  addValue1(1193, "X-Cooridinate of Point", cards::Station());
  addValue2(1194, "Y-Cooridinate of Point", cards::Decimal(-999.9999, 9999.9999, 8, 4));
  addCommon();
}
