/*
 * The SAME bent dialog shows only the symbology and skips.
 */
#include "editors/span/cardbsam.h"

CCardBSame::CCardBSame(int resourceId, QWidget* parent) : BentDialog(resourceId, parent, "SAME BENT") {
  addSymbologyAndSkips();
}
