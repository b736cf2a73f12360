/*
 * Reads, writes and edits the transverse line ('T') cards in eleven forms, each a LINE word and
 * CODE word pair in columns 4-11. The kind is one index shared by kKeywords, the Has* column
 * tests, the CCardT chooser and MakeFormDialog, so all four must keep the same order.
 * EditTransverseCard picks the form from the card's words or from the chooser, and one of the five
 * LINE word editors passes it to EditForm. EditForm opens that form's TCardDialog, seeds it from
 * ParseFields when editing, and writes the result with FormatTCard or FormatEditedTCard through
 * cards::RunAndKeep. The TCardDialog add* methods bind controls to m_fields, and each form's
 * constructor calls those its columns have.
 */
#include "editors/transverse/cardt.h"

#include <memory>

#include "editors/transverse/cardandi.h"
#include "editors/transverse/cardanpr.h"
#include "editors/transverse/cardcodi.h"
#include "editors/transverse/cardcopr.h"
#include "editors/transverse/cardpadi.h"
#include "editors/transverse/cardpano.h"
#include "editors/transverse/cardpapr.h"
#include "editors/transverse/cardptco.h"
#include "editors/transverse/cardptdi.h"
#include "editors/transverse/cardptpr.h"
#include "editors/transverse/cardskst.h"
#include "framework/latin1.h"
#include "editors/cardeditor.h"

namespace {

// Indexed by kind, each keyword fills columns 4-11, with the LINE word in 4-7 and the CODE word in
// 8-11; the Has* ranges below rely on the kinds being numbered in this order.
const char* const kKeywords[kTCardKinds] = {"PARLNORM", "PARLDIST", "PARLPROP", "ANGLDIST",
                                            "ANGLPROP", "PTPTDIST", "PTPTPROP", "PTPTCOOR",
                                            "SKEWSTAT", "CONSDIST", "CONSPROP"};

// The Has* tests decide which columns each kind reads and writes; HasValue2 and HasAngle never
// hold for the same kind, since both use columns 25-32.
bool HasBent1(int k) { return k != kTPtptCoor && k != kTSkewStat; }
// ParlDist through PtptProp: every kind except ParlNorm, PtptCoor, SkewStat and the two CONS
// forms.
bool HasRefLine1(int k) { return k >= kTParlDist && k <= kTPtptProp; }
bool HasValue2(int k) { return k >= kTPtptDist && k <= kTPtptCoor; }
bool HasAngle(int k) { return k == kTAnglDist || k == kTAnglProp || k == kTSkewStat; }
bool HasPoint2(int k) { return k == kTPtptDist || k == kTPtptProp; }
// CONS DIST keeps remarks to 13 columns (37-49) and the other forms use 14 (37-50), matching
// addCommon(13) in CCardcodi.
int RemarksWidth(int k) { return k == kTConsDist ? 13 : 14; }

// 'A' is Bent A (ahead) and 'B' Bent B (back), as the engine reads them;
// it refuses any other letter (a blank, 'X', 'a': error 11), for which no
// bent is chosen.
int BentOfLetter(char c) { return c == 'A' ? 0 : c == 'B' ? 1 : -1; }
// noBent: the letter written where no bent is chosen.
const char* LetterOfBent(int bent, const char* noBent) {
  // The inverse of BentOfLetter: 0 gives "A", 1 gives "B", and any other value gives noBent.
  return bent == 0 ? "A" : bent == 1 ? "B" : noBent;
}

TCardFields ParseFields(std::string_view line, int k) {
  TCardFields f;
  // Every kind has a line number, value1, the column 36 flag, remarks and skips; the other fields
  // follow the Has* tests.
  f.lineNumber = ReadInteger(line, 2, 2);
  // A letter other than 'A' or 'B' gives -1, meaning no bent is chosen.
  if (HasBent1(k)) f.bent1 = BentOfLetter(ReadLetter(line, 12));
  f.value1 = ReadNumber(line, 13, 10, 4);
  if (HasRefLine1(k)) f.refLine1 = ReadText(line, 23, 2);
  if (HasValue2(k)) f.value2 = ReadNumber(line, 25, 8, 4);
  // An angle that does not read falls back to a default SignedAngle.
  if (HasAngle(k)) f.angle = cards::ReadTAngle(line, 25).value_or(cards::SignedAngle{});
  if (HasPoint2(k)) {
    f.bent2 = BentOfLetter(ReadLetter(line, 33));
    f.refLine2 = ReadText(line, 34, 2);
  }
  f.railingFlag = cards::FlagDigit(ReadLetter(line, 36)) ? 1 : 0;
  f.remarks = ReadText(line, 37, RemarksWidth(k));
  f.skips = cards::ReadSkipFlags(line);
  return f;
}

CardLine FormatFields(int k, const TCardFields& f, const char* noBent) {
  CardLine line = NewCardLine('T');
  WriteInteger(line, 2, 2, f.lineNumber);
  // An unknown kind yields a card holding only its 'T' and line number.
  if (k < 0 || k >= kTCardKinds) return line;
  WriteText(line, 4, 8, kKeywords[k]);
  if (HasBent1(k)) WriteText(line, 12, 1, LetterOfBent(f.bent1, noBent));
  WriteNumber(line, 13, 10, 4, f.value1);
  if (HasRefLine1(k)) WriteText(line, 23, 2, f.refLine1);
  if (HasValue2(k)) WriteNumber(line, 25, 8, 4, f.value2);
  if (HasAngle(k)) cards::WriteSignedAngle(line, 25, f.angle);
  if (HasPoint2(k)) {
    WriteText(line, 33, 1, LetterOfBent(f.bent2, noBent));
    WriteText(line, 34, 2, f.refLine2);
  }
  // Column 36 stays blank unless the flag is 1; ParseFields turns any flag digit there back into
  // 1.
  if (f.railingFlag == 1) WriteText(line, 36, 1, "1");
  WriteText(line, 37, RemarksWidth(k), f.remarks);
  cards::WriteSkipFlags(line, f.skips);
  return line;
}

// The form's data dialog; the six forms with a length show the view's units.
std::unique_ptr<TCardDialog> MakeFormDialog(EditorHost host, int kind) {
  // Any value outside the eleven kinds, such as TCardKindOf's -1, gives no dialog.
  switch (kind) {
    case kTParlNorm: return std::make_unique<CCardpano>(host.units, CCardpano::IDD, host.parent);
    case kTParlDist: return std::make_unique<CCardpadi>(host.units, CCardpadi::IDD, host.parent);
    case kTParlProp: return std::make_unique<CCardpapr>(CCardpapr::IDD, host.parent);
    case kTAnglDist: return std::make_unique<CCardandi>(host.units, CCardandi::IDD, host.parent);
    case kTAnglProp: return std::make_unique<CCardanpr>(CCardanpr::IDD, host.parent);
    case kTPtptDist: return std::make_unique<CCardptdi>(host.units, CCardptdi::IDD, host.parent);
    case kTPtptProp: return std::make_unique<CCardptpr>(CCardptpr::IDD, host.parent);
    case kTPtptCoor: return std::make_unique<CCardptco>(CCardptco::IDD, host.parent);
    case kTSkewStat: return std::make_unique<CCardskst>(CCardskst::IDD, host.parent);
    case kTConsDist: return std::make_unique<CCardcodi>(host.units, CCardcodi::IDD, host.parent);
    case kTConsProp: return std::make_unique<CCardcopr>(host.units, CCardcopr::IDD, host.parent);
    default: return nullptr;
  }
}

// The steps of the five form editors: the form from the chooser when
// adding, from the LINE word and CODE word when editing; then its dialog,
// when editing with the card's fields; on OK the card of that form.
int EditForm(EditorHost host, CardLine& line, std::string_view lineWord, std::string_view code, int kind,
             int editing) {
  // When editing, the kind passed in is replaced by the one the card's words name; when adding,
  // lineWord and code are not used and the kind comes from the chooser.
  if (editing) kind = TCardKindOf(lineWord, code);
  std::unique_ptr<TCardDialog> dlg = MakeFormDialog(host, kind);
  // An unknown kind opens nothing and returns 0.
  if (!dlg) return 0;
  if (editing) dlg->m_fields = ParseFields(line, kind);
  // kind and editing are captured by value; an edited card is written with a blank where no bent
  // is chosen, a new card with "B".
  auto format = [kind, editing](const TCardFields& f) {
    return editing ? FormatEditedTCard(kind, f) : FormatTCard(kind, f);
  };
  return cards::RunAndKeep(*dlg, line, editing, format, kTCardFields);
}

}  // namespace

// Columns 25-32 hold the second value on the PTPT forms and the packed
// angle on the ANGL and SKEW forms.
const std::vector<cards::CardField> kTCardFields = {
    cards::IntegerField(2, 2, 1188),
    cards::TextField(4, 4, 0),
    cards::TextField(8, 4, 0),
    cards::NumberField(13, 10, 4, 1189, 1193),
    cards::NumberField(25, 8, 4, 1150, 1194),
    cards::AngleField(cards::FieldRead::TAngle, 25, 1191, 1192, 1167),
};

// Maps the words to a kind without fully checking the code: for PARL any code but NORM or DIST
// gives PARL PROP, for PTPT any code but DIST or PROP gives COOR, for ANGL and CONS any code but
// DIST gives PROP, and SKEW takes any code. Only an unknown LINE word gives -1, which is why
// EditTransverseCard checks TCardPairKnown first.
int TCardKindOf(std::string_view lineWord, std::string_view code) {
  if (lineWord == "PARL") return code == "NORM" ? kTParlNorm : code == "DIST" ? kTParlDist : kTParlProp;
  if (lineWord == "ANGL") return code == "DIST" ? kTAnglDist : kTAnglProp;
  if (lineWord == "PTPT") return code == "DIST" ? kTPtptDist : code == "PROP" ? kTPtptProp : kTPtptCoor;
  if (lineWord == "SKEW") return kTSkewStat;
  if (lineWord == "CONS") return code == "DIST" ? kTConsDist : kTConsProp;
  return -1;
}

// The strict check behind TCardKindOf: true for the ten pairs with a listed CODE word, and for
// SKEW with any CODE word.
bool TCardPairKnown(std::string_view lineWord, std::string_view code) {
  if (lineWord == "PARL") return code == "NORM" || code == "DIST" || code == "PROP";
  if (lineWord == "ANGL" || lineWord == "CONS") return code == "DIST" || code == "PROP";
  if (lineWord == "PTPT") return code == "DIST" || code == "PROP" || code == "COOR";
  return lineWord == "SKEW";
}

// An unknown LINE word gives kind -1 with default fields and no further reading.
std::pair<int, TCardFields> ParseTCard(std::string_view line) {
  int kind = TCardKindOf(ReadText(line, 4, 4), ReadText(line, 8, 4));
  if (kind < 0) return {kind, TCardFields{}};
  return {kind, ParseFields(line, kind)};
}

// A new card with no bent chosen gets "B" in column 12 (and 33).
CardLine FormatTCard(int k, const TCardFields& f) { return FormatFields(k, f, "B"); }

// An edited card with no bent chosen gets a blank in column 12 (and 33) rather than a "B".
CardLine FormatEditedTCard(int k, const TCardFields& f) { return FormatFields(k, f, " "); }

void TCardDialog::addLineNumber(fw::IntRule rule) {
  addInt(1188, "Line Number", m_fields.lineNumber, rule);
}

// The first button is Bent A and the second Bent B, matching the 0 and 1 that BentOfLetter and
// LetterOfBent use.
void TCardDialog::addBent1(const char* title) {
  addRadioGroup(title, m_fields.bent1, {{1186, "Bent A"}, {1066, "Bent B"}});
}

void TCardDialog::addValue1(int id, const char* label, fw::DoubleRule rule, fw::UnitLabel unit) {
  addDouble(id, label, m_fields.value1, rule, unit);
}

void TCardDialog::addRefLine1(const char* label) {
  addText(1190, label, m_fields.refLine1, 2, cards::LineNumberText);
}

void TCardDialog::addValue2(int id, const char* label, fw::DoubleRule rule, fw::UnitLabel unit) {
  addDouble(id, label, m_fields.value2, rule, unit);
}

void TCardDialog::addAngle(const char* degreesLabel) {
  // Negative angles show their sign on the degrees; a minus leaves two columns for them.
  addSignedInt(1191, degreesLabel, m_fields.angle.deg, m_fields.angle.negative, fw::IntRange(-99, 359, 3));
  addInt(1192, "min", m_fields.angle.min, cards::Minutes());
  addDouble(1167, "sec", m_fields.angle.sec, cards::PackedSeconds(59.99));
}

void TCardDialog::addPoint2(const char* refLineLabel) {
  addRadioGroup("Point 2 Reference Bent", m_fields.bent2, {{1187, "Bent A"}, {1067, "Bent B"}});
  addText(1159, refLineLabel, m_fields.refLine2, 2, cards::LineNumberText);
}

// Every form's dialog ends with these three: the column 36 flag, remarks of at most remarksMax
// characters, and the skip grid.
void TCardDialog::addCommon(int remarksMax) {
  addCheck(1082, "Ignore in Output Data", m_fields.railingFlag);
  addText(1086, "Remarks", m_fields.remarks, remarksMax);
  addCheckGrid("Longitudinal Line Skips", 10, cards::SkipBoxes(m_fields.skips));
}

// The button order is the kind numbering: EditTransverseCard uses the chosen position directly as
// the kind and as the index into kKeywords.
CCardT::CCardT(int resourceId, QWidget* parent)
    : ChooserDialog(resourceId, parent, "TRANSVERSE LINE DATA", "Transverse Line Type",
                    {{1195, "Parallel / Normal"},
                     {1196, "Parallel / Distance"},
                     {1197, "Parallel Proportional"},
                     {1198, "Angle / Distance"},
                     {1199, "Angle / Proportional"},
                     {1200, "Pt to Pt / Distance"},
                     {1201, "Pt to Pt / Proportional"},
                     {1202, "Pt to Pt / Coordinates"},
                     {1203, "Skew / Station"},
                     {1204, "Constant / Distance"},
                     {1205, "Constant / Proportional"}}) {}

// Each of the five LINE word editors only fixes its own word and hands the rest to EditForm.
int EditTParlCard(EditorHost host, CardLine& line, std::string_view code, int kind, int editing) {
  return EditForm(host, line, "PARL", code, kind, editing);
}

int EditTAnglCard(EditorHost host, CardLine& line, std::string_view code, int kind, int editing) {
  return EditForm(host, line, "ANGL", code, kind, editing);
}

int EditTPtptCard(EditorHost host, CardLine& line, std::string_view code, int kind, int editing) {
  return EditForm(host, line, "PTPT", code, kind, editing);
}

int EditTSkewCard(EditorHost host, CardLine& line, std::string_view code, int kind, int editing) {
  return EditForm(host, line, "SKEW", code, kind, editing);
}

int EditTConsCard(EditorHost host, CardLine& line, std::string_view code, int kind, int editing) {
  return EditForm(host, line, "CONS", code, kind, editing);
}

// The entry for any T card: when editing, the card's own words choose the form; when adding, the
// chooser does.
int EditTransverseCard(EditorHost host, CardLine& line, int editing) {
  int kind = -1;
  std::string lineWord, code;
  if (editing) {
    lineWord = ReadText(line, 4, 4);
    code = ReadText(line, 8, 4);
    // A word pair no form accepts is refused before any dialog opens; the user is told why and the
    // card is left unchanged.
    if (!TCardPairKnown(lineWord, code))
      return cards::LeaveAsItIs(host.parent, "The CODE word \"" + fw::CardTextUtf8(code) +
                                                 "\" does not go with the LINE word \"" +
                                                 fw::CardTextUtf8(lineWord) +
                                                 "\" (the engine refuses the T card, error 11), so no "
                                                 "dialog can show it");
  } else {
    CCardT chooser(CCardT::IDD, host.parent);
    kind = chooser.Choose();
    // A cancelled or out-of-range choice makes no card and returns 0.
    if (kind < 0 || kind >= kTCardKinds) return 0;
    // The first four characters of the keyword are the LINE word, so kind 5, "PTPTDIST", gives
    // "PTPT"; code stays empty because EditForm reads it only when editing.
    lineWord = std::string(kKeywords[kind], 4);
  }
  if (lineWord == "PARL") return EditTParlCard(host, line, code, kind, editing);
  if (lineWord == "ANGL") return EditTAnglCard(host, line, code, kind, editing);
  if (lineWord == "PTPT") return EditTPtptCard(host, line, code, kind, editing);
  if (lineWord == "SKEW") return EditTSkewCard(host, line, code, kind, editing);
  if (lineWord == "CONS") return EditTConsCard(host, line, code, kind, editing);
  return 0;  // an unknown LINE word: the card is left as it is
}
