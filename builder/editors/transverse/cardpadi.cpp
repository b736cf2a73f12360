/*
 * Builds the PARL DIST dialog: bent, a distance in the view's units, and the longitudinal line it
 * is measured along.
 */
#include "editors/transverse/cardpadi.h"

CCardpadi::CCardpadi(int units, int resourceId, QWidget* parent)
    : TCardDialog(resourceId, parent, "PARL/DIST DATA", units) {
  addLineNumber();
  addBent1();
  addValue1(1189, "Dist. from Bent to T-Line along Long. Line", cards::Station(), fw::kFeetOrMetres);
  addRefLine1("Long. Line number Dist. is measured along");
  addCommon();
}
