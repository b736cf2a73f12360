/*
 * Edits the location card. ParseCard1 reads columns 2-51 into Card1Fields, and FormatCard1 writes
 * them onto a fresh '1' card. When FormatCard1 is also given the original card, it compares each
 * field with that card's parsed value and tells CardEdit, column run by column run, whether the
 * value changed. CCard1 binds the fields to controls with their range rules. EditCard1 fills the
 * dialog from the card when editing and hands it, with FormatCard1 and kCard1Fields, to
 * cards::RunAndEdit.
 */
#include "editors/alignment/card1.h"

#include "editors/cardrules.h"
#include "editors/cardeditor.h"

// Each entry gives a field's first column, its width, its decimals where it has them, and the id
// of the control that shows it; for example, columns 32-34 go with control 1017, the reference
// degrees.
const std::vector<cards::CardField> kCard1Fields = {
    cards::NumberField(2, 10, 4, 1013),   cards::NumberField(12, 10, 4, 1014),
    cards::NumberField(22, 10, 4, 1015),  cards::WholeNumberField(32, 3, 1017),
    cards::WholeNumberField(35, 2, 1016), cards::NumberField(37, 4, 2, 1018),
    cards::NumberField(41, 10, 4, 1019),
};

Card1Fields ParseCard1(std::string_view line) {
  Card1Fields f;
  f.back = ReadNumber(line, 2, 10, 4);
  f.ahead = ReadNumber(line, 12, 10, 4);
  f.refStation = ReadNumber(line, 22, 10, 4);
  f.refDeg = ReadWholeNumber(line, 32, 3);
  f.refMin = ReadWholeNumber(line, 35, 2);
  f.refSec = ReadNumber(line, 37, 4, 2);
  f.refDist = ReadNumber(line, 41, 10, 4);
  // 'L' gives 0 and 'R' gives 1; a blank or any other letter gives -1, meaning no choice.
  f.direction = cards::ChoiceOfLetter(ReadLetter(line, 51), "LR");
  return f;
}

CardLine FormatCard1(const Card1Fields& f, std::string_view card) {
  CardLine line = NewCardLine('1');
  WriteNumber(line, 2, 10, 4, f.back);
  WriteNumber(line, 12, 10, 4, f.ahead);
  WriteNumber(line, 22, 10, 4, f.refStation);
  WriteInteger(line, 32, 3, f.refDeg);
  WriteInteger(line, 35, 2, f.refMin);
  WriteNumber(line, 37, 4, 2, f.refSec);
  WriteNumber(line, 41, 10, 4, f.refDist);
  // Both -1 and 1 write 'R'.
  WriteText(line, 51, 1, f.direction == 0 ? "L" : "R");
  if (card.empty()) return line;

  // Changes are judged on values, with exact double comparison against what the original card
  // reads. A field whose value is unchanged gets false even when FormatCard1 would print it with
  // different text.
  Card1Fields was = ParseCard1(card);
  CardEdit edit(card, line);
  edit.take(2, 10, f.back != was.back);
  edit.take(12, 10, f.ahead != was.ahead);
  edit.take(22, 10, f.refStation != was.refStation);
  edit.take(32, 3, f.refDeg != was.refDeg);
  edit.take(35, 2, f.refMin != was.refMin);
  edit.take(37, 4, f.refSec != was.refSec);
  edit.take(41, 10, f.refDist != was.refDist);
  edit.take(51, 1, f.direction != was.direction);
  return edit.line;
}

CCard1::CCard1(int units, int resourceId, QWidget* parent)
    : DataDialog(resourceId, parent, "LOCATION DATA -CARD1", units) {
  beginGroup("Limiting Stations");
  addDouble(1013, "Back", m_fields.back, cards::Station());
  addDouble(1014, "Ahead", m_fields.ahead, cards::Station());
  endGroup();
  beginGroup("Reference Data");
  addDouble(1015, "Station of Reference Point", m_fields.refStation, cards::Station());
  // The reference degrees may be negative, from -360 to 360, in 3 columns.
  addInt(1017, "Reference Angle  Deg.", m_fields.refDeg, fw::IntRange(-360, 360, 3));
  addInt(1016, "Min.", m_fields.refMin, cards::Minutes());
  addDouble(1018, "Sec.", m_fields.refSec, cards::Seconds());
  addDouble(1019, "Dist. from Origin to Ref. Point", m_fields.refDist, cards::Station(),
            fw::kFeetOrMetres);
  endGroup();
  addRadioGroup("Curve Direction", m_fields.direction, {{1048, "Left Curve"}, {1049, "Right Curve"}});
}

int EditCard1(EditorHost host, CardLine& line, int editing) {
  CCard1 dlg(host.units, CCard1::IDD, host.parent);
  if (editing) dlg.m_fields = ParseCard1(line);
  return cards::RunAndEdit(dlg, line, editing, FormatCard1, kCard1Fields);
}
