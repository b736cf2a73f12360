/*
 * The END dialog shows only the sequence, 0 to 99, and passes units 0.
 */
#include "editors/lines/card7end.h"

CCard7end::CCard7end(int resourceId, QWidget* parent) : Card7Dialog(resourceId, parent, "END DATA", 0) {
  addSequence(1166, fw::IntRange(0, 99, 2));
}
