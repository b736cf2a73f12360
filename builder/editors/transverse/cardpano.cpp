/*
 * Builds the PARL NORM dialog: bent and a normal distance in the view's units, with no reference
 * line.
 */
#include "editors/transverse/cardpano.h"

CCardpano::CCardpano(int units, int resourceId, QWidget* parent)
    : TCardDialog(resourceId, parent, "PARL/NORM DATA", units) {
  addLineNumber();
  addBent1();
  addValue1(1189, "Normal Dist. from Bent to T-Line", cards::Station(), fw::kFeetOrMetres);
  addCommon();
}
