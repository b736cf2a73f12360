/*
 * Builds the SKEW STAT dialog: a mainline station and the T-line's skew angle, with no bent.
 */
#include "editors/transverse/cardskst.h"

CCardskst::CCardskst(int resourceId, QWidget* parent)
    : TCardDialog(resourceId, parent, "SKEW/STAT DATA") {
  addLineNumber();
  addValue1(1189, "Mainline Station of T-Line", cards::Station());
  addAngle("Skew Angle of T-Line  deg");
  addCommon();
}
