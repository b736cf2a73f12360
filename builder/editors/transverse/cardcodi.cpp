/*
 * Builds the CONS DIST dialog; its remarks take at most 13 characters, matching RemarksWidth for
 * this form.
 */
#include "editors/transverse/cardcodi.h"

CCardcodi::CCardcodi(int units, int resourceId, QWidget* parent)
    : TCardDialog(resourceId, parent, "CONS/DIST DATA", units) {
  addLineNumber();
  addBent1();
  addValue1(1189, "Dist. from Bent to Points on the Long. Line", cards::Station(), fw::kFeetOrMetres);
  addCommon(13);
}
