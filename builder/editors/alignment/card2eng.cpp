/*
 * Edits the horizontal curve card in its English layout, and picks between that layout and the
 * metric one. Each of three curves is a degrees-minutes-seconds group of 8 columns at 2, 20 and
 * 38. Curve 2's P.C. station (10-19) sits between curves 1 and 2, and its P.T. station (28-37)
 * between curves 2 and 3. ParseCard2Eng and FormatCard2Eng move these columns to and from
 * Card2EngFields, and CCard2Eng binds the fields to controls. EditCard2 decides the layout from
 * the units flag and runs the chosen dialog through cards::RunAndKeep.
 */
#include "editors/alignment/card2eng.h"

#include "editors/alignment/card2met.h"
#include "editors/cardrules.h"
#include "editors/cardeditor.h"

namespace {
// First columns of the degrees of curves 1 to 3.
constexpr int kCurveCol[3] = {2, 20, 38};
}  // namespace

// Entries follow column order and name the control that shows each field. Ids such as 1013 and
// 1014 here belong to this dialog's minutes of curves 2 and 3, not to card 1's stations.
const std::vector<cards::CardField> kCard2EngFields = {
    cards::WholeNumberField(2, 2, 1043),  cards::WholeNumberField(4, 2, 1044),
    cards::NumberField(6, 4, 2, 1045),    cards::NumberField(10, 10, 4, 1046),
    cards::WholeNumberField(20, 2, 1047), cards::WholeNumberField(22, 2, 1013),
    cards::NumberField(24, 4, 2, 1027),   cards::NumberField(28, 10, 4, 1028),
    cards::WholeNumberField(38, 2, 1029), cards::WholeNumberField(40, 2, 1014),
    cards::NumberField(42, 4, 2, 1030),
};

Card2EngFields ParseCard2Eng(std::string_view line) {
  Card2EngFields f;
  for (int k = 0; k < 3; ++k) {
    // Curve 2 (k = 1) reads degrees from 20-21, minutes from 22-23 and seconds from 24-27.
    f.deg[k] = ReadWholeNumber(line, kCurveCol[k], 2);
    f.min[k] = ReadWholeNumber(line, kCurveCol[k] + 2, 2);
    f.sec[k] = ReadNumber(line, kCurveCol[k] + 4, 4, 2);
  }
  f.pcStation = ReadNumber(line, 10, 10, 4);
  f.ptStation = ReadNumber(line, 28, 10, 4);
  return f;
}

CardLine FormatCard2Eng(const Card2EngFields& f) {
  CardLine line = NewCardLine('2');
  for (int k = 0; k < 3; ++k) {
    WriteInteger(line, kCurveCol[k], 2, f.deg[k]);
    WriteInteger(line, kCurveCol[k] + 2, 2, f.min[k]);
    WriteNumber(line, kCurveCol[k] + 4, 4, 2, f.sec[k]);
  }
  WriteNumber(line, 10, 10, 4, f.pcStation);
  WriteNumber(line, 28, 10, 4, f.ptStation);
  return line;
}

CCard2Eng::CCard2Eng(int resourceId, QWidget* parent)
    : DataDialog(resourceId, parent, "HORIZ. CURVE DATA -CARD2") {
  fw::IntRule degrees = fw::IntRange(-360, 360, 2);
  fw::DoubleRule station = cards::Decimal(-999999.9999, 999999.9999, 10, 4);
  beginGroup("Curve No. 1");
  addInt(1043, "Degree Curvature #1  deg.", m_fields.deg[0], degrees);
  addInt(1044, "min.", m_fields.min[0], cards::Minutes());
  addDouble(1045, "sec.", m_fields.sec[0], cards::Seconds());
  endGroup();
  beginGroup("Curve No. 2");
  addDouble(1046, "P.C. Station", m_fields.pcStation, station);
  addInt(1047, "Degree Curvature #2  deg.", m_fields.deg[1], degrees);
  addInt(1013, "min.", m_fields.min[1], cards::Minutes());
  addDouble(1027, "sec.", m_fields.sec[1], cards::Seconds());
  addDouble(1028, "P.T. Station", m_fields.ptStation, station);
  endGroup();
  beginGroup("Curve No. 3");
  addInt(1029, "Degree Curvature #3  deg.", m_fields.deg[2], degrees);
  addInt(1014, "min.", m_fields.min[2], cards::Minutes());
  addDouble(1030, "sec.", m_fields.sec[2], cards::Seconds());
  endGroup();
}

// The layout follows the units flag, for new and edited cards alike.
int EditCard2(EditorHost host, CardLine& line, int editing) {
  // A zero units flag picks the English layout and any other value the metric one. The same card
  // is therefore read as degrees or as radii depending only on this flag.
  if (host.units == 0) {
    CCard2Eng dlg(CCard2Eng::IDD, host.parent);
    if (editing) dlg.m_fields = ParseCard2Eng(line);
    return cards::RunAndKeep(dlg, line, editing, FormatCard2Eng, kCard2EngFields);
  }
  CCard2Met dlg(CCard2Met::IDD, host.parent);
  if (editing) dlg.m_fields = ParseCard2Met(line);
  return cards::RunAndKeep(dlg, line, editing, FormatCard2Met, kCard2MetFields);
}
