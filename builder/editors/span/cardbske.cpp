/*
 * Builds the SKEW bent dialog: no normal distance, and the signed degrees of its skew angle run
 * from -360 to 360.
 */
#include "editors/span/cardbske.h"

CCardBSkew::CCardBSkew(int resourceId, QWidget* parent)
    : BentDialog(resourceId, parent, "SKEW DATA -CARDB") {
  addRailing();
  addNumber(1085);
  addStation("Station of Bent", cards::Station());
  addSkewAngle("Skew Angle of Bent  deg.", fw::IntRange(-360, 360, 3), cards::PackedSeconds(59.9));
  addRemarks();
  addSymbologyAndSkips();
}
