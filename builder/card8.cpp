/*
 * Reads and writes the span card and runs its dialog. ParseCard8 reads fixed columns into
 * Card8Fields and FormatCard8 writes them back onto a fresh '8' card. CCard8 binds each field to a
 * control, and EditCard8 fills the dialog from the card when editing, then runs it.
 */
#include "card8.h"

#include "cardrules.h"
#include "dgnbvw.h"

Card8Fields ParseCard8(std::string_view line) {
  Card8Fields f;
  f.span = ReadInteger(line, 7, 2);
  f.tLines = ReadInteger(line, 10, 2);
  // Only one column is tested for each flag: an 'L' in column 13 sets last and anything else
  // clears it; column 74 is tested for 'Y' in the same way.
  f.last = ReadLetter(line, 13) == 'L' ? 1 : 0;
  f.remarks = ReadText(line, 18, 56);
  f.newLines = ReadLetter(line, 74) == 'Y' ? 1 : 0;
  return f;
}

CardLine FormatCard8(const Card8Fields& f) {
  CardLine line = NewCardLine('8');
  WriteText(line, 2, 5, "SPAN ");
  WriteInteger(line, 7, 2, f.span);
  WriteInteger(line, 10, 2, f.tLines);
  if (f.last == 1) WriteText(line, 13, 4, "LAST");
  WriteText(line, 18, 56, f.remarks);
  if (f.newLines == 1) WriteText(line, 74, 3, "YES");
  return line;
}

CCard8::CCard8(int resourceId, QWidget* parent)
    : DataDialog(resourceId, parent, "TRANSVERSE LINE DATA -CARD8") {
  addInt(1072, "Span Number", m_fields.span, fw::IntRange(0, 99, 2));
  addInt(1073, "# T-lines in Span", m_fields.tLines, fw::IntRange(0, 99, 2));
  addCheck(1070, "Last Span", m_fields.last);
  addText(1074, "Remarks", m_fields.remarks, 56);
  addCheck(1071, "Subsequent Span Line Data to Be Given", m_fields.newLines);
}

int CDgnbldView::EditCard8(CardLine& line, int editing) {
  CCard8 dlg(CCard8::IDD, this);
  if (editing) dlg.m_fields = ParseCard8(line);
  // RunAndWrite replaces the whole line with FormatCard8's output on OK, so hand-typed text in
  // columns the format does not write is not kept.
  return cards::RunAndWrite(dlg, line, FormatCard8);
}
