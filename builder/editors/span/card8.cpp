/*
 * Reads, writes and edits the span card. ParseCard8 reads the span id without blanks, the line
 * count, and the LAST and YES words. FormatCard8 lays out a fresh card. When given the original
 * card, it copies only the changed fields into that card through CardEdit, comparing against the
 * card's own parse. EditCard8 runs the dialog through RunAndEdit.
 */
#include "editors/span/card8.h"

#include <algorithm>

#include "editors/cardrules.h"
#include "editors/cardeditor.h"

// The span id is shown without its blanks: a retyped id is written.
const std::vector<cards::CardField> kCard8Fields = {cards::TextField(7, 2, 1072), cards::IntegerField(9, 3, 1073)};

Card8Fields ParseCard8(std::string_view line) {
  Card8Fields f;
  // Blanks are dropped, so " 7" and "7 " both read as "7".
  f.span = Unpadded(ReadText(line, 7, 2));
  f.tLines = ReadInteger(line, 9, 3);
  // The words as the engine compares them.
  f.last = ReadText(line, 13, 4) == "LAST" ? 1 : 0;
  f.remarks = ReadText(line, 18, 56);
  f.newLines = ReadText(line, 74, 3) == "YES" ? 1 : 0;
  return f;
}

CardLine FormatCard8(const Card8Fields& f, std::string_view card) {
  CardLine line = NewCardLine('8');
  // Columns 2-6 always hold "SPAN ".
  WriteText(line, 2, 5, "SPAN ");
  std::string span = Unpadded(f.span);
  // Right-aligns the id so it ends at column 8: "7" goes in column 8, "12" in 7-8. An empty id
  // writes nothing.
  WriteText(line, 9 - static_cast<int>(std::min<size_t>(span.size(), 2)), 2, span);
  // The count is written in columns 10-11 and read from 9-11. Column 9 stays blank, and counts
  // over 99 are starred.
  WriteInteger(line, 10, 2, f.tLines);
  if (f.last == 1) WriteText(line, 13, 4, "LAST");
  WriteText(line, 18, 56, f.remarks);
  if (f.newLines == 1) WriteText(line, 74, 3, "YES");
  if (card.empty()) return line;

  Card8Fields was = ParseCard8(card);
  CardEdit edit(card, line);
  // Both sides are unpadded, so an id retyped with different blanks counts as unchanged and keeps
  // its original columns.
  edit.take(7, 2, span != was.span);
  edit.take(9, 3, f.tLines != was.tLines);
  edit.take(13, 4, f.last != was.last);
  edit.take(18, 56, f.remarks != was.remarks);
  edit.take(74, 3, f.newLines != was.newLines);
  return edit.line;
}

CCard8::CCard8(int resourceId, QWidget* parent)
    : DataDialog(resourceId, parent, "TRANSVERSE LINE DATA -CARD8") {
  addText(1072, "Span Number", m_fields.span, 2);
  addInt(1073, "# T-lines in Span", m_fields.tLines, fw::IntRange(0, 99, 2));
  addCheck(1070, "Last Span", m_fields.last);
  addText(1074, "Remarks", m_fields.remarks, 56);
  addCheck(1071, "Subsequent Span Line Data to Be Given", m_fields.newLines);
}

int EditCard8(EditorHost host, CardLine& line, int editing) {
  CCard8 dlg(CCard8::IDD, host.parent);
  if (editing) dlg.m_fields = ParseCard8(line);
  return cards::RunAndEdit(dlg, line, editing, FormatCard8, kCard8Fields);
}
