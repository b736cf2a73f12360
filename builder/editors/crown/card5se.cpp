/*
 * Reads and writes the superelevated-lane form of the crown card: ten offsets with 4 decimals. The
 * first five take eight columns each from column 5, and the last five take seven columns each from
 * column 45. Column and Width give the place of offset k. CCard5se binds the same ten values,
 * inside lanes first and then outside, to its controls.
 */
#include "editors/crown/card5se.h"

#include "editors/cardrules.h"

namespace {
// For k 0 to 4 the fields step by 8 from column 5 (5, 13, 21, 29, 37); for k 5 to 9 they step by 7
// from 45 (45, 52, 59, 66, 73), so the last field ends at column 79.
int Column(int k) { return k < 5 ? 5 + 8 * k : 45 + 7 * (k - 5); }
int Width(int k) { return k < 5 ? 8 : 7; }
}  // namespace

const std::vector<cards::CardField> kCard5LaneFields = {
    cards::NumberField(5, 8, 4, 1056),  cards::NumberField(13, 8, 4, 1039), cards::NumberField(21, 8, 4, 1040),
    cards::NumberField(29, 8, 4, 1041), cards::NumberField(37, 8, 4, 1042), cards::NumberField(45, 7, 4, 1078),
    cards::NumberField(52, 7, 4, 1079), cards::NumberField(59, 7, 4, 1062), cards::NumberField(66, 7, 4, 1063),
    cards::NumberField(73, 7, 4, 1064),
};

Card5LaneFields ParseCard5Lanes(std::string_view line) {
  Card5LaneFields f;
  for (int k = 0; k < 10; ++k) f.offset[k] = ReadNumber(line, Column(k), Width(k), 4);
  return f;
}

CardLine FormatCard5Lanes(const Card5LaneFields& f) {
  CardLine line = NewCardLine('5');
  // Columns 2-4 stay blank, which Card5FormOfLine reads as the lane form.
  for (int k = 0; k < 10; ++k) WriteNumber(line, Column(k), Width(k), 4, f.offset[k]);
  return line;
}

CCard5se::CCard5se(int units, int resourceId, QWidget* parent)
    : DataDialog(resourceId, parent, "S.E. LANE DEFINITIONS -CARD5", units) {
  fw::DoubleRule inside = cards::Decimal(-999.9999, 9999.9999, 8, 4);
  fw::DoubleRule outside = cards::Decimal(-99.9999, 999.9999, 7, 4);
  // The outside pivot admits the inside range; its seven columns bound it.
  fw::DoubleRule outsidePivot = cards::Decimal(-999.9999, 9999.9999, 7, 4);
  // Offsets 0-4 take the eight-column inside rule, and offsets 5-9 take seven-column rules,
  // matching Width(k).
  double* v = m_fields.offset;
  const fw::UnitLabel u = fw::kFeetOrMetres;
  addDouble(1056, "Distance to Beginning Inside SE", v[0], inside, u);
  beginGroup("Distances from ML to Inside Lanes");
  addDouble(1039, "S. R. 1", v[1], inside, u);
  addDouble(1040, "Inside Pivot", v[2], inside, u);
  addDouble(1041, "S. R. 2", v[3], inside, u);
  addDouble(1042, "S. R. 3", v[4], inside, u);
  endGroup();
  addDouble(1078, "Distance to Beginning Outside SE", v[5], outside, u);
  beginGroup("Distances from ML to Outside Lanes");
  addDouble(1079, "S. R. 4", v[6], outside, u);
  addDouble(1062, "Outside Pivot", v[7], outsidePivot, u);
  addDouble(1063, "S. R. 5", v[8], outside, u);
  addDouble(1064, "S. R. 6", v[9], outside, u);
  endGroup();
}
