/*
 * Reads and writes the back ('B') and ahead ('A') bent cards and runs their editor. The type comes
 * from columns 5-8 through BentTypeOfLine when editing, or from the CCardB chooser when adding a
 * back bent. EditBentCard then opens that type's BentDialog subclass, seeds it with ParseBentCard
 * when editing, and hands FormatBentCard to cards::RunAndEdit as the writer. ParseBentCard and
 * FormatBentCard use the same column layout and the same type tests, so each field is read in the
 * columns it is written to. The add* methods bind controls to m_fields, and each dialog
 * constructor calls only those its type has.
 */
#include "editors/span/cardb.h"

#include <memory>

#include "editors/span/carda.h"
#include "editors/span/cardbpar.h"
#include "editors/span/cardbpst.h"
#include "editors/span/cardbsam.h"
#include "editors/span/cardbske.h"
#include "framework/latin1.h"
#include "editors/cardeditor.h"

namespace {

// Column 50's letters in symbology order: 0 is 'B', 1 is 'C' and 2 is 'S'.
constexpr std::string_view kSymbology = "BCS";

// PREV and SAME carry no skew angle, so columns 19-26 are neither read nor written for them.
bool HasAngle(BentType type) { return type != kBentFourth; }
// Only PARL and PSTA here; PREV also has a normal distance, which the callers add with their own
// kind check.
bool HasNormalDistance(BentType type) { return type == kBentParl || type == kBentPsta; }

// The fourth type's word depends on the kind: Keyword('B', kBentFourth) is "SAME" and Keyword('A',
// kBentFourth) is "PREV".
const char* Keyword(char kind, BentType type) {
  switch (type) {
    case kBentSkew: return "SKEW";
    case kBentParl: return "PARL";
    case kBentPsta: return "PSTA";
    default: return kind == 'A' ? "PREV" : "SAME";
  }
}

}  // namespace

// Columns 3-4 list two controls because the SKEW dialog edits the bent number in 1085 and the
// other dialogs in 1088.
const std::vector<cards::CardField> kBentFields = {
    cards::TextField(3, 2, 1085, 1088),
    cards::NumberField(9, 10, 4, 1149),
    cards::AngleField(cards::FieldRead::BentAngle, 19, 1084, 1117, 1118),
    cards::NumberField(27, 10, 4, 1150),
};

// Example: kind 'B' with "PREV" in columns 5-8 matches none of the four words, since the fourth
// word is "SAME" for a back bent, and nothing is returned.
std::optional<BentType> BentTypeOfLine(std::string_view line, char kind) {
  std::string word = ReadText(line, 5, 4);
  if (word == "SKEW") return kBentSkew;
  if (word == "PARL") return kBentParl;
  if (word == "PSTA") return kBentPsta;
  if (word == Keyword(kind, kBentFourth)) return kBentFourth;
  return std::nullopt;
}

BentFields ParseBentCard(std::string_view line, char kind, BentType type) {
  BentFields f;
  // A SAME card reads only symbology and skips, leaving railing, number, station and remarks at
  // their defaults; a PREV card reads those and also the normal distance.
  bool same = type == kBentFourth && kind == 'B';
  bool prev = type == kBentFourth && kind == 'A';
  if (!same) {
    char flag = ReadLetter(line, 2);
    f.railing = cards::FlagDigit(flag) ? 1 : 0;
    f.number = Unpadded(ReadText(line, 3, 2));
    f.station = ReadNumber(line, 9, 10, 4);
    f.remarks = ReadText(line, 37, 13);
  }
  // An angle that does not read falls back to a default SignedAngle instead of failing the parse.
  if (HasAngle(type)) f.angle = cards::ReadBentAngle(line, 19).value_or(cards::SignedAngle{});
  if (HasNormalDistance(type) || prev) f.normalDistance = ReadNumber(line, 27, 10, 4);
  f.symbology = cards::ChoiceOfLetter(ReadLetter(line, 50), kSymbology);
  f.skips = cards::ReadSkipFlags(line);
  return f;
}

CardLine FormatBentCard(char kind, BentType type, const BentFields& f, std::string_view card) {
  // The new card is always written in full; when editing it only supplies the changed columns
  // taken below.
  CardLine line = NewCardLine(kind);
  bool same = type == kBentFourth && kind == 'B';
  bool distance = HasNormalDistance(type) || (type == kBentFourth && kind == 'A');
  if (!same) {
    // Column 2 stays blank unless railing is 1; ParseBentCard turns any flag digit there back into
    // 1.
    if (f.railing == 1) WriteText(line, 2, 1, "1");
    // Right-aligned in columns 3-4: a number "1" lands in column 4 and leaves column 3 blank.
    WriteRight(line, 3, 2, Unpadded(f.number));
  }
  WriteText(line, 5, 4, Keyword(kind, type));
  if (!same) WriteNumber(line, 9, 10, 4, f.station);
  if (HasAngle(type)) cards::WriteSignedAngle(line, 19, f.angle);
  if (distance) WriteNumber(line, 27, 10, 4, f.normalDistance);
  if (!same) WriteText(line, 37, 13, f.remarks);
  WriteText(line, 50, 1, std::string(1, cards::LetterOfChoice(f.symbology, kSymbology)));
  cards::WriteSkipFlags(line, f.skips);
  if (card.empty()) return line;

  // The old card is parsed with the same kind and type, so both sides read the same columns and a
  // field the type does not read stays at its default on both, compares equal and is never taken.
  BentFields was = ParseBentCard(card, kind, type);
  CardEdit edit(card, line);
  edit.take(2, 1, f.railing != was.railing);
  edit.take(3, 2, f.number != was.number);
  edit.take(9, 10, f.station != was.station);
  edit.take(19, 8, f.angle != was.angle);
  // The distance columns are taken only for types that write them, so SKEW and SAME cards keep
  // their own columns 27-36.
  edit.take(27, 10, distance && f.normalDistance != was.normalDistance);
  edit.take(37, 13, f.remarks != was.remarks);
  edit.take(50, 1, f.symbology != was.symbology);
  cards::TakeSkipFlags(edit, f.skips, was.skips);
  return edit.line;
}

void BentDialog::addRailing() { addCheck(1082, "Bent Line intersects Railing Lines", m_fields.railing); }

void BentDialog::addNumber(int id) { addText(id, "Bent Number", m_fields.number, 2); }

void BentDialog::addStation(const char* label, fw::DoubleRule rule) {
  addDouble(1149, label, m_fields.station, rule);
}

void BentDialog::addSkewAngle(const char* label, fw::IntRule degrees, fw::DoubleRule seconds) {
  addSignedInt(1084, label, m_fields.angle.deg, m_fields.angle.negative, degrees);
  addInt(1117, "min.", m_fields.angle.min, cards::Minutes());
  addDouble(1118, "sec.", m_fields.angle.sec, seconds);
}

void BentDialog::addNormalDistance(fw::DoubleRule rule) {
  addDouble(1150, "Normal Distance", m_fields.normalDistance, rule, fw::kFeetOrMetres);
}

void BentDialog::addRemarks() { addText(1086, "Remarks", m_fields.remarks, 13); }

void BentDialog::addSymbologyAndSkips() {
  // m_fields.symbology holds the chosen button, which FormatBentCard turns into a column 50 letter
  // through kSymbology.
  addRadioGroup("Transverse Line Symbology", m_fields.symbology,
                {{1151, "No Line Shown"},
                 {1066, "Solid Concrete Line at Centerline of Bent"},
                 {1067, "Dashed Line at Centerline of Bent"}});
  addCheckGrid("Longitudinal Line Skips", 10, cards::SkipBoxes(m_fields.skips));
}

// The buttons follow BentType order, so the chosen position is the type EditBentCard receives.
CCardB::CCardB(int resourceId, QWidget* parent)
    : ChooserDialog(resourceId, parent, "Back Bent Definition", "Type of Bent",
                    {{1081, "Skewed at a station"},
                     {1066, "Parallel to a reference line at a normal distance"},
                     {1067, "Parallel to a reference line at a station"},
                     {1153, "Same as bent A of preceding span"}}) {}

int EditBentCard(EditorHost host, char kind, int chosenType, CardLine& line, int editing) {
  // When adding, a choice outside 0-3, such as the chooser's -1, makes no card and returns 0; when
  // editing, chosenType is ignored.
  if (!editing && (chosenType < kBentSkew || chosenType > kBentFourth)) return 0;
  std::optional<BentType> type =
      editing ? BentTypeOfLine(line, kind) : std::optional<BentType>(static_cast<BentType>(chosenType));
  // An edited card whose columns 5-8 name no type of this kind opens no dialog; the user is told
  // why and LeaveAsItIs's result is returned.
  if (!type)
    return cards::LeaveAsItIs(host.parent, std::string(kind == 'A' ? "Ahead" : "Back") + " bent type \"" +
                                          fw::CardTextUtf8(ReadText(line, 5, 4)) +
                                          "\" can not be edited (the types are SKEW, PARL, PSTA and " +
                                          Keyword(kind, kBentFourth) + ")");
  std::unique_ptr<BentDialog> dlg;
  switch (*type) {
    case kBentSkew: dlg = std::make_unique<CCardBSkew>(CCardBSkew::IDD, host.parent); break;
    case kBentParl: dlg = std::make_unique<CCardBParl>(host.units, CCardBParl::IDD, host.parent); break;
    case kBentPsta: dlg = std::make_unique<CCardBPsta>(host.units, CCardBPsta::IDD, host.parent); break;
    // The fourth type opens CCardA (PREV) on an ahead bent and CCardBSame (SAME) on a back bent.
    case kBentFourth:
      if (kind == 'A')
        dlg = std::make_unique<CCardA>(host.units, CCardA::IDD, host.parent);
      else
        dlg = std::make_unique<CCardBSame>(CCardBSame::IDD, host.parent);
      break;
  }
  // Only an edited card seeds the dialog; a new card starts from the BentFields defaults.
  if (editing) dlg->m_fields = ParseBentCard(line, kind, *type);
  // The writer gets the card being edited, so FormatBentCard can keep the columns whose values did
  // not change.
  return cards::RunAndEdit(
      *dlg, line, editing,
      [&](const BentFields& f, std::string_view card) { return FormatBentCard(kind, *type, f, card); }, kBentFields);
}

int EditBackBentCard(EditorHost host, CardLine& line, int editing) {
  int type = -1;
  if (!editing) {
    CCardB chooser(CCardB::IDD, host.parent);
    type = chooser.Choose();
  }
  return EditBentCard(host, 'B', type, line, editing);
}
