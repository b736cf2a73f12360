/*
 * Handles every longitudinal line card. ParseCard7 finds the kind from the type word, then reads
 * only the fields that kind has. FormatCard7 writes those fields back for a given kind.
 * HasReferenceLine, ValueCount, HasSkip and RemarksWidth decide which fields a kind has, and parse
 * and format both use them, so the two stay symmetric. EditCard7 gets the kind from the card or
 * from the chooser, builds the matching Card7Dialog subclass, and passes a formatter bound to that
 * kind to RunAndKeep.
 */
#include "editors/lines/card7.h"

#include <memory>

#include "editors/lines/card7arc.h"
#include "editors/lines/card7cor.h"
#include "editors/lines/card7cos.h"
#include "editors/lines/card7end.h"
#include "editors/lines/card7par.h"
#include "editors/lines/card7rlg.h"
#include "editors/lines/card7stp.h"
#include "editors/cardrules.h"
#include "editors/cardeditor.h"

namespace {

// Indexed by Card7Kind. The order must match the enum and the chooser's buttons.
const char* const kWords[kCard7Kinds] = {"CRD", "ARC", "RLG", "PAR", "PIA", "PIB",
                                         "COS", "STP", "CTP", "COR", "END"};
// Symbology k is the k-th letter: 0 'B', 1 'C', 2 'E', 3 'S'.
constexpr std::string_view kSymbology = "BCES";

// These four kinds carry a reference line in columns 7-8 and have no skip box.
bool HasReferenceLine(int kind) {
  return kind == kCard7Rlg || kind == kCard7Par || kind == kCard7Pia || kind == kCard7Pib;
}
// The number of 10-column values: COS, STP and CTP have 3, COR has 4, END has none, the rest have
// 1.
int ValueCount(int kind) {
  switch (kind) {
    case kCard7Cos:
    case kCard7Stp:
    case kCard7Ctp: return 3;
    case kCard7Cor: return 4;
    case kCard7End: return 0;
    default: return 1;
  }
}
// The skip box exists for CRD, ARC, COS, STP, CTP and COR.
bool HasSkip(int kind) { return kind != kCard7End && !HasReferenceLine(kind); }
// PAR, STP and CTP use columns 50-78; the others use 50-79.
int RemarksWidth(int kind) {
  return kind == kCard7Par || kind == kCard7Stp || kind == kCard7Ctp ? 29 : 30;
}

}  // namespace

// The sequence integer lists three control ids (1179, 1180, 1166) because different kind dialogs
// put it on different controls.
const std::vector<cards::CardField> kCard7Fields = {
    cards::IntegerField(2, 2, 1179, 1180, 1166), cards::TextField(4, 3, 0),
    cards::NumberField(9, 10, 4, 1154),          cards::NumberField(19, 10, 4, 1149),
    cards::NumberField(29, 10, 4, 1163),         cards::NumberField(39, 10, 4, 1168),
};

// An out-of-range kind gives "", so columns 4-6 stay blank.
const char* Card7Word(int kind) { return kind >= 0 && kind < kCard7Kinds ? kWords[kind] : ""; }

std::pair<int, Card7Fields> ParseCard7(std::string_view line) {
  std::string word = ReadText(line, 4, 3);
  int kind = kCard7End;
  // The loop stops before END, so a blank or unknown word leaves kind as END.
  for (int k = 0; k < kCard7End; ++k)
    if (word == kWords[k]) kind = k;
  Card7Fields f;
  f.lineNumber = ReadInteger(line, 2, 2);
  // An END card carries only its line number.
  if (kind == kCard7End) return {kind, f};
  if (HasReferenceLine(kind)) f.referenceLine = ReadText(line, 7, 2);
  // Value v starts at column 9 + 10v: 9, 19, 29 and 39.
  for (int v = 0; v < ValueCount(kind); ++v) f.value[v] = ReadNumber(line, 9 + 10 * v, 10, 4);
  // The engine skips the line for any digit 1 to 9; the box shows them all as set.
  char skip = ReadLetter(line, 49);
  if (HasSkip(kind)) f.skip = cards::FlagDigit(skip) ? 1 : 0;
  f.remarks = ReadText(line, 50, RemarksWidth(kind));
  f.symbology = cards::ChoiceOfLetter(ReadLetter(line, 80), kSymbology);
  return {kind, f};
}

CardLine FormatCard7(int kind, const Card7Fields& f) {
  CardLine line = NewCardLine('7');
  WriteInteger(line, 2, 2, f.lineNumber);
  WriteText(line, 4, 3, Card7Word(kind));
  // Truncating to 6 drops everything after the type word, as the header describes for END.
  if (kind == kCard7End) {
    line.resize(6);
    return line;
  }
  if (HasReferenceLine(kind)) WriteText(line, 7, 2, f.referenceLine);
  for (int v = 0; v < ValueCount(kind); ++v) WriteNumber(line, 9 + 10 * v, 10, 4, f.value[v]);
  // The skip flag is written only as '1'; an unset flag leaves column 49 blank.
  if (HasSkip(kind) && f.skip == 1) WriteText(line, 49, 1, "1");
  WriteText(line, 50, RemarksWidth(kind), f.remarks);
  WriteText(line, 80, 1, std::string(1, cards::LetterOfChoice(f.symbology, kSymbology)));
  return line;
}

void Card7Dialog::addSequence(int id, fw::IntRule rule) {
  addInt(id, "Sequence Number", m_fields.lineNumber, rule);
}

void Card7Dialog::addReferenceLine() {
  addText(1159, "Number of Reference Line", m_fields.referenceLine, 2, cards::LineNumberText);
}

void Card7Dialog::addValue(int k, const char* label, fw::UnitLabel unit) {
  // The ids follow value order, so k must be 0 to 3.
  static const int ids[4] = {1154, 1149, 1163, 1168};
  addDouble(ids[k], label, m_fields.value[k], cards::Unchecked(10, 4), unit);
}

void Card7Dialog::addSkip() { addCheck(1155, "Skip Line in Output Data", m_fields.skip); }

void Card7Dialog::addRemarks(int maxChars) { addText(1156, "Remarks", m_fields.remarks, maxChars); }

void Card7Dialog::addSymbology() {
  addRadioGroup("Longitudinal Line Symbology", m_fields.symbology,
                {{1151, "Centerline of Beam"},
                 {1066, "Solid Concrete Line"},
                 {1067, "Existing Concrete Line"},
                 {1068, "C.L. of Construction, Survey, or PGL"}});
}

// The button order gives Card7Kind values 0 to 10.
CCard7::CCard7(int resourceId, QWidget* parent)
    : ChooserDialog(resourceId, parent, "LONGITUDINAL LINE DATA", "Longitudinal Line Type",
                    {{1169, "Chord"},
                     {1170, "Arc"},
                     {1171, "Railing"},
                     {1172, "Parallel"},
                     {1173, "Parallel thru Intersect Ahead"},
                     {1174, "Parallel thru Intersect Back"},
                     {1175, "Curve Offset"},
                     {1176, "Straight Taper"},
                     {1177, "Curve Taper"},
                     {1178, "Coordinate"},
                     {1165, "End"}}) {}

// When editing, the kind comes from the card; for a new card it comes from the chooser.
int EditCard7(EditorHost host, CardLine& line, int editing) {
  int kind = -1;
  Card7Fields fields;
  if (editing) {
    std::tie(kind, fields) = ParseCard7(line);
  } else {
    CCard7 chooser(CCard7::IDD, host.parent);
    kind = chooser.Choose();
  }
  std::unique_ptr<Card7Dialog> dlg;
  // Several kinds share one dialog: CRD with ARC, PIA and PIB with RLG, CTP with STP.
  switch (kind) {
    case kCard7Crd:
    case kCard7Arc: dlg = std::make_unique<CCard7Arc>(host.units, CCard7Arc::IDD, host.parent); break;
    case kCard7Rlg:
    case kCard7Pia:
    case kCard7Pib: dlg = std::make_unique<CCard7Rlg>(host.units, CCard7Rlg::IDD, host.parent); break;
    case kCard7Par: dlg = std::make_unique<CCard7Par>(host.units, CCard7Par::IDD, host.parent); break;
    case kCard7Cos: dlg = std::make_unique<CCard7Cos>(host.units, CCard7Cos::IDD, host.parent); break;
    case kCard7Stp:
    case kCard7Ctp: dlg = std::make_unique<CCard7Stp>(host.units, CCard7Stp::IDD, host.parent); break;
    case kCard7Cor: dlg = std::make_unique<CCard7cor>(host.units, CCard7cor::IDD, host.parent); break;
    case kCard7End: dlg = std::make_unique<CCard7end>(CCard7end::IDD, host.parent); break;
    // Any value outside the enum, such as a cancelled chooser, returns 0 without showing a dialog.
    default: return 0;  // chooser cancelled or nothing chosen
  }
  // A new card starts from default fields: zeros, an empty reference line and remarks, symbology
  // -1.
  dlg->m_fields = fields;
  // The lambda captures kind so the formatter takes only the fields, like the single-argument
  // formatters of other cards.
  return cards::RunAndKeep(*dlg, line, editing, [kind](const Card7Fields& f) { return FormatCard7(kind, f); },
                           kCard7Fields);
}
