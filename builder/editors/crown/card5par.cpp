/*
 * Reads and writes the parabolic crown card's four eight-column distances, each with 4 implied
 * decimals, and binds them to the four controls of CCard5Par. FormatCard5Par also writes the PAR
 * code that Card5FormOfLine relies on to open this form again.
 */
#include "editors/crown/card5par.h"

#include "editors/cardrules.h"

// Columns 5-12 are not on this form; the engine reads them all the same.
const std::vector<cards::CardField> kCard5ParFields = {
    cards::TextField(2, 3, 0),           cards::NumberField(13, 8, 4, 1039), cards::NumberField(21, 8, 4, 1040),
    cards::NumberField(29, 8, 4, 1041), cards::NumberField(37, 8, 4, 1042),
};

Card5ParFields ParseCard5Par(std::string_view line) {
  Card5ParFields f;
  // Each read uses the same column, width and decimals as the matching WriteNumber in
  // FormatCard5Par, so a parsed card writes back into the same fields.
  f.gutter = ReadNumber(line, 13, 8, 4);
  f.apex = ReadNumber(line, 21, 8, 4);
  f.controlPoint = ReadNumber(line, 29, 8, 4);
  f.drop = ReadNumber(line, 37, 8, 4);
  return f;
}

CardLine FormatCard5Par(const Card5ParFields& f) {
  CardLine line = NewCardLine('5');
  WriteText(line, 2, 3, "PAR");
  WriteNumber(line, 13, 8, 4, f.gutter);
  WriteNumber(line, 21, 8, 4, f.apex);
  WriteNumber(line, 29, 8, 4, f.controlPoint);
  WriteNumber(line, 37, 8, 4, f.drop);
  return line;
}

CCard5Par::CCard5Par(int units, int resourceId, QWidget* parent)
    : DataDialog(resourceId, parent, "PARABOLIC CROWN DATA -CARD5", units) {
  // The three distances and the drop share one rule, -999.9999 to 9999.9999, which the eight
  // columns with 4 decimals also bound.
  fw::DoubleRule offset = cards::Decimal(-999.9999, 9999.9999, 8, 4);
  beginGroup("Parabolic Crown Data");
  addDouble(1039, "Distance from Crown to R/L Gutter", m_fields.gutter, offset, fw::kFeetOrMetres);
  addDouble(1040, "Distance from ML to apex of Crown", m_fields.apex, offset, fw::kFeetOrMetres);
  addDouble(1041, "Distance from Crown to Control Point", m_fields.controlPoint, offset,
            fw::kFeetOrMetres);
  // The drop is the one value of the card in inches (millimetres in metric input).
  constexpr fw::UnitLabel kInchesOrMillimetres{"in", "mm"};
  // Only the drop's unit label differs; its range and columns are those of the three distances.
  addDouble(1042, "Drop (inches or mm) from Crown to Ctrl. Pt.", m_fields.drop, offset,
            kInchesOrMillimetres);
  endGroup();
}
