/*
 * Reads, writes and edits the problem identification card and its '*' comment cards.
 * ParseProblemCard reads the units letters, number, title and CONT word. FormatProblemCard builds
 * a fresh card. When given the original card, it compares against that card's own parse and copies
 * only the changed fields' columns into it through CardEdit. EditProblemCard fills the dialog when
 * editing and runs it through RunAndEdit with this formatter.
 */
#include "editors/problem/comment.h"

#include "editors/cardrules.h"
#include "editors/cardeditor.h"

const std::vector<cards::CardField> kProblemCardFields = {cards::TextField(5, 4, 1010), cards::TextField(9, 68, 1012)};

ProblemCardFields ParseProblemCard(std::string_view line) {
  ProblemCardFields f;
  char in = ReadLetter(line, 1), out = ReadLetter(line, 2);
  // Any letter other than 'E' or 'M' gives -1, so a '*' card has no input units.
  f.inputUnits = in == 'E' ? 0 : in == 'M' ? 1 : -1;
  f.outputUnits = out == 'E' ? 0 : out == 'M' ? 1 : -1;
  // Read on every card: a '*' card is also the title card of a later
  // problem, whose number the engine takes from these columns.
  f.number = ReadText(line, 5, 4);
  f.title = ReadText(line, 9, 68);
  // Only the exact uppercase word sets the box.
  f.cont = ReadText(line, 77, 4) == "CONT" ? 1 : 0;
  return f;
}

CardLine FormatProblemCard(const ProblemCardFields& f, std::string_view card) {
  // Column 1 is 'E' or 'M' by input units, and '*' when they are unset.
  CardLine line = NewCardLine(f.inputUnits == 0 ? 'E' : f.inputUnits == 1 ? 'M' : '*');
  // Unset output units leave column 2 blank.
  if (f.outputUnits >= 0) line[1] = f.outputUnits == 0 ? 'E' : 'M';
  WriteText(line, 5, 4, f.number);
  WriteText(line, 9, 68, f.title);
  if (f.cont == 1) WriteText(line, 77, 4, "CONT");
  if (card.empty()) return line;

  // Compared with the card's own parse, a field the user left alone keeps its original bytes. A
  // 'B' in column 2 parses as -1 and survives unless the output units change.
  ProblemCardFields was = ParseProblemCard(card);
  CardEdit edit(card, line);
  edit.take(1, 1, f.inputUnits != was.inputUnits);
  edit.take(2, 1, f.outputUnits != was.outputUnits);
  edit.take(5, 4, f.number != was.number);
  edit.take(9, 68, f.title != was.title);
  edit.take(77, 4, f.cont != was.cont);
  return edit.line;
}

CComment::CComment(int resourceId, QWidget* parent)
    : DataDialog(resourceId, parent, "Problem Identification") {
  addText(1010, "Problem #", m_fields.number, 4);
  addCheck(1011, "Comment Card Following", m_fields.cont);
  addText(1012, "Problem Identification", m_fields.title, 68);
  addRadioGroup("Data Input Units", m_fields.inputUnits,
                {{1052, "English Input"}, {1053, "Metric Input"}});
  addRadioGroup("Data Output Units", m_fields.outputUnits,
                {{1054, "English Output"}, {1055, "Metric Output"}});
}

// A new card starts from the defaults: '*' in column 1, blank number and title, CONT unset.
int EditProblemCard(EditorHost host, CardLine& line, int editing) {
  CComment dlg(CComment::IDD, host.parent);
  if (editing) dlg.m_fields = ParseProblemCard(line);
  return cards::RunAndEdit(dlg, line, editing, FormatProblemCard, kProblemCardFields);
}
