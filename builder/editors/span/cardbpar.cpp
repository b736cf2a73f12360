/*
 * Builds the PARL bent dialog from the shared BentDialog fields, including a skew angle whose
 * signed degrees run from -99 to 99.
 */
#include "editors/span/cardbpar.h"

CCardBParl::CCardBParl(int units, int resourceId, QWidget* parent)
    : BentDialog(resourceId, parent, "Bent Data- Parallel to R.L. @ Normal Distance", units) {
  addRailing();
  addNumber(1088);
  addStation("Station of Ref. Line", cards::Station());
  addSkewAngle("Skew Angle of Ref.Line  deg.", fw::IntRange(-99, 99, 3), cards::PackedSeconds(59.99));
  addNormalDistance(cards::Station());
  addRemarks();
  addSymbologyAndSkips();
}
