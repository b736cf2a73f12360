/*
 * Builds the PARL PROP dialog: bent, a proportion ratio without units and the longitudinal line it
 * is measured along.
 */
#include "editors/transverse/cardpapr.h"

CCardpapr::CCardpapr(int resourceId, QWidget* parent)
    : TCardDialog(resourceId, parent, "PARL/PROP DATA") {
  addLineNumber();
  addBent1();
  addValue1(1189, "Proportion Ratio for Dist. from Bent to T-Line", cards::Station());
  addRefLine1("Long. Line number Proportion is measured along");
  addCommon();
}
