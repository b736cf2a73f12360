/*
 * Builds the CONS PROP dialog: line number, bent and one value in the view's units, then the
 * common fields.
 */
#include "editors/transverse/cardcopr.h"

CCardcopr::CCardcopr(int units, int resourceId, QWidget* parent)
    : TCardDialog(resourceId, parent, "CONS/PROP DATA", units) {
  addLineNumber();
  addBent1();
  addValue1(1189, "Dist. from Bent to Points on the Long. Line", cards::Station(), fw::kFeetOrMetres);
  addCommon();
}
