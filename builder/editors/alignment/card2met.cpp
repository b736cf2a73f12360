/*
 * Reads and writes the horizontal curve card in its metric layout and defines its dialog. Three
 * 8-column radii with 3 decimals start at columns 2, 20 and 38. The P.C. and P.T. stations use the
 * same columns as in the English layout. EditCard2 uses this dialog, ParseCard2Met and
 * FormatCard2Met when the units flag is not zero.
 */
#include "editors/alignment/card2met.h"

#include "editors/cardrules.h"

namespace {
constexpr int kRadiusCol[3] = {2, 20, 38};
// The radius controls always carry this label, so they read metres even when the units flag would
// give other labels.
constexpr fw::UnitLabel kMetres{"m", "m"};  // radii are metres whatever the flag
}  // namespace

const std::vector<cards::CardField> kCard2MetFields = {
    cards::NumberField(2, 8, 3, 1023),  cards::NumberField(10, 10, 4, 1046), cards::NumberField(20, 8, 3, 1024),
    cards::NumberField(28, 10, 4, 1028), cards::NumberField(38, 8, 3, 1026),
};

Card2MetFields ParseCard2Met(std::string_view line) {
  Card2MetFields f;
  // Radius k covers columns 2 + 18k to 9 + 18k, the same columns the English layout gives to that
  // curve's degrees, minutes and seconds.
  for (int k = 0; k < 3; ++k) f.radius[k] = ReadNumber(line, kRadiusCol[k], 8, 3);
  f.pcStation = ReadNumber(line, 10, 10, 4);
  f.ptStation = ReadNumber(line, 28, 10, 4);
  return f;
}

CardLine FormatCard2Met(const Card2MetFields& f) {
  CardLine line = NewCardLine('2');
  for (int k = 0; k < 3; ++k) WriteNumber(line, kRadiusCol[k], 8, 3, f.radius[k]);
  WriteNumber(line, 10, 10, 4, f.pcStation);
  WriteNumber(line, 28, 10, 4, f.ptStation);
  return line;
}

CCard2Met::CCard2Met(int resourceId, QWidget* parent)
    : DataDialog(resourceId, parent, "HORIZ. CURVE DATA") {
  // Radii cannot be negative here; the curve direction is kept on the location card.
  fw::DoubleRule radius = cards::Decimal(0, 99999.999, 8, 3);
  beginGroup("Curve No. 1");
  addDouble(1023, "Radius of Curve #1", m_fields.radius[0], radius, kMetres);
  endGroup();
  beginGroup("Curve No. 2");
  addDouble(1046, "P.C. Station", m_fields.pcStation, cards::Station());
  addDouble(1024, "Radius of Curve #2", m_fields.radius[1], radius, kMetres);
  addDouble(1028, "P.T. Station", m_fields.ptStation, cards::Station());
  endGroup();
  beginGroup("Curve No. 3");
  addDouble(1026, "Radius of Curve #3", m_fields.radius[2], radius, kMetres);
  endGroup();
}
