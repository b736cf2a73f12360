#include "editors/span/cardbpst.h"

// The station and distance have no range of their own; only their card
// columns bound them.
CCardBPsta::CCardBPsta(int units, int resourceId, QWidget* parent)
    : BentDialog(resourceId, parent, "Bent Data- Parallel to R.L. @ a Station", units) {
  addRailing();
  addNumber(1088);
  addStation("Station of Ref. Line", cards::Unchecked(10, 4));
  addSkewAngle("Skew Angle of Ref.Line  deg.", fw::IntRange(-99, 359, 3), cards::PackedSeconds(59.9));
  addNormalDistance(cards::Unchecked(10, 4));
  addRemarks();
  addSymbologyAndSkips();
}
