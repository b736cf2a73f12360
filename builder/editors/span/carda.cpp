/*
 * Builds the PREV ahead bent dialog: railing, number, station, normal distance, remarks, symbology
 * and skips, with no skew angle.
 */
#include "editors/span/carda.h"

CCardA::CCardA(int units, int resourceId, QWidget* parent)
    : BentDialog(resourceId, parent, "Bent Data- Previous Line Definition", units) {
  addRailing();
  addNumber(1088);
  addStation("Station of Bent", cards::Station());
  addNormalDistance(cards::Station());
  addRemarks();
  addSymbologyAndSkips();
}
