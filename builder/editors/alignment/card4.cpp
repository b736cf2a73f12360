/*
 * Edits the grade and elevation card. ParseCard4 reads six numbers from fixed columns into
 * Card4Fields, and FormatCard4 writes them back onto a new '4' card. CCard4 binds each value to an
 * edit control with a range rule. EditCard4 fills the dialog from the line only when editing, then
 * hands it to RunAndKeep with the formatter and kCard4Fields.
 */
#include "editors/alignment/card4.h"

#include "editors/cardrules.h"
#include "editors/cardeditor.h"

// Each entry's column, width and decimals match ParseCard4 and FormatCard4, and its id matches an
// addDouble control below; a change to one field must be made in all three places.
const std::vector<cards::CardField> kCard4Fields = {
    cards::NumberField(2, 8, 4, 1030),  cards::NumberField(10, 9, 6, 1031), cards::NumberField(19, 7, 3, 1032),
    cards::NumberField(26, 9, 6, 1033), cards::NumberField(35, 7, 3, 1034), cards::NumberField(42, 9, 6, 1035),
};

Card4Fields ParseCard4(std::string_view line) {
  Card4Fields f;
  f.elevation = ReadNumber(line, 2, 8, 4);
  f.grade1 = ReadNumber(line, 10, 9, 6);
  f.lvc1 = ReadNumber(line, 19, 7, 3);
  f.grade2 = ReadNumber(line, 26, 9, 6);
  f.lvc2 = ReadNumber(line, 35, 7, 3);
  f.grade3 = ReadNumber(line, 42, 9, 6);
  return f;
}

CardLine FormatCard4(const Card4Fields& f) {
  CardLine line = NewCardLine('4');
  WriteNumber(line, 2, 8, 4, f.elevation);
  WriteNumber(line, 10, 9, 6, f.grade1);
  WriteNumber(line, 19, 7, 3, f.lvc1);
  WriteNumber(line, 26, 9, 6, f.grade2);
  WriteNumber(line, 35, 7, 3, f.lvc2);
  WriteNumber(line, 42, 9, 6, f.grade3);
  return line;
}

CCard4::CCard4(int units, int resourceId, QWidget* parent)
    : DataDialog(resourceId, parent, "VERT. CURVE DATA", units) {
  // Grades fit 9 columns with 6 decimals and lengths fit 7 with 3, the same widths the card is
  // written in.
  fw::DoubleRule grade = cards::Decimal(-99.999999, 999.999999, 9, 6);
  fw::DoubleRule length = cards::Decimal(-999.9999, 9999.9999, 7, 3);
  addDouble(1030, "Elev. P.V.I. Z Station", m_fields.elevation,
            cards::Decimal(-999.9999, 9999.9999, 8, 4), fw::kFeetOrMetres);
  addDouble(1031, "% Grade Z to 1", m_fields.grade1, grade);
  addDouble(1032, "L.V.C. 1", m_fields.lvc1, length, fw::kFeetOrMetres);
  addDouble(1033, "% Grade 1 to 2", m_fields.grade2, grade);
  addDouble(1034, "L.V.C. 2", m_fields.lvc2, length, fw::kFeetOrMetres);
  addDouble(1035, "% Grade 2 to 3", m_fields.grade3, grade);
}

int EditCard4(EditorHost host, CardLine& line, int editing) {
  CCard4 dlg(host.units, CCard4::IDD, host.parent);
  if (editing) dlg.m_fields = ParseCard4(line);
  return cards::RunAndKeep(dlg, line, editing, FormatCard4, kCard4Fields);
}
