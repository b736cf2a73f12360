// What the card dialogs share: the range rules of their common fields,
// each also bounded by the columns the value is written into, and the
// thirty line-skip check boxes of the bent and transverse line dialogs.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editors/cardfields.h"
#include "editors/fieldcodec.h"
#include "framework/datadialog.h"
#include "framework/ddx.h"
#include "framework/numtext.h"
#include "framework/platform.h"

namespace cards {

// A number range that the card field of width columns with d implied
// decimals also bounds (the prompt shows the narrower of the two).
inline fw::DoubleRule Decimal(double lo, double hi, int width, int decimals) {
  return fw::Range(lo, hi, fw::CardFit{width, decimals});
}
// No range of its own: only the card field bounds the value.
inline fw::DoubleRule Unchecked(int width, int decimals) {
  return fw::NoRange(fw::CardFit{width, decimals});
}

// A 10-column station or distance with 4 decimals.
inline fw::DoubleRule Station() { return Decimal(-99999.9999, 999999.9999, 10, 4); }
inline fw::IntRule Minutes() { return fw::IntRange(0, 59, 2); }
// Seconds with 2 decimals in 4 columns (location and curve cards).
inline fw::DoubleRule Seconds() { return Decimal(0, 59.99, 4, 2); }
// Seconds of a packed angle: tenths in 3 columns.
inline fw::DoubleRule PackedSeconds(double hi) { return Decimal(0, hi, 3, 1); }

// The packed digits of an angle at col: the signed degrees right-aligned in
// 3 columns ("-0" under one degree), minutes in 2 and tenths of seconds
// (rounded) in 3, both zero-padded. False when a part does not fit.
inline bool WriteSignedAngle(CardLine& line, int col, const SignedAngle& a) {
  bool ok = WritePackedAngle(line, col, a.deg, a.min, a.sec);
  std::string degrees = (a.negative ? "-" : "") + fw::FormatInteger(a.deg);
  if (a.deg < 0 || degrees.size() > 3) {
    WriteText(line, col, 3, "***");
    return false;
  }
  WriteText(line, col, 3, std::string(3 - degrees.size(), ' ') + degrees);
  return ok;
}

// A longitudinal line number kept as the text typed (a reference line):
// the engine reads its columns as a whole number, blanks ignored and a
// blank field 0 (none), and any other text stops the whole run.
inline constexpr const char* kPromptLineNumber = "Enter a line number as an integer, or leave it blank.";
inline std::optional<std::string> LineNumberText(std::string_view latin1) {
  if (EngineInteger(latin1, 1, static_cast<int>(latin1.size()))) return std::nullopt;
  return std::string(kPromptLineNumber);
}

inline constexpr int kSkipLines = 30;
using SkipFlags = std::array<int, kSkipLines>;  // line 1 first; 1 skips the line

// Control ids of the skip boxes of lines 1 to 30.
inline constexpr int kSkipBoxIds[kSkipLines] = {
    1087, 1119, 1120, 1121, 1122, 1124, 1123, 1125, 1126, 1127, 1128, 1132, 1129, 1130, 1131,
    1137, 1136, 1135, 1134, 1133, 1142, 1141, 1140, 1139, 1138, 1148, 1147, 1146, 1145, 1144};

inline std::vector<fw::GridCheck> SkipBoxes(SkipFlags& flags) {
  std::vector<fw::GridCheck> boxes;
  for (int k = 0; k < kSkipLines; ++k)
    boxes.push_back({kSkipBoxIds[k], std::to_string(k + 1), &flags[static_cast<size_t>(k)]});
  return boxes;
}

// A one-column flag the engine takes as set for any digit 1 to 9 (a
// hand-typed 2 skips a line as 1 does); the builder writes '1'.
inline bool FlagDigit(char c) { return c >= '1' && c <= '9'; }

// Column 50+k holds a digit 1 to 9 for a skipped line k; a blank, 0 or
// any other character is clear.
inline SkipFlags ReadSkipFlags(std::string_view line) {
  SkipFlags flags{};
  for (int k = 0; k < kSkipLines; ++k) flags[static_cast<size_t>(k)] = FlagDigit(ReadLetter(line, 51 + k));
  return flags;
}
inline void WriteSkipFlags(CardLine& line, const SkipFlags& flags) {
  for (int k = 0; k < kSkipLines; ++k)
    if (flags[static_cast<size_t>(k)] == 1) WriteText(line, 51 + k, 1, "1");
}

// The skip flag columns of the lines whose check box changed.
inline void TakeSkipFlags(CardEdit& edit, const SkipFlags& now, const SkipFlags& was) {
  for (int k = 0; k < kSkipLines; ++k)
    edit.take(51 + k, 1, now[static_cast<size_t>(k)] != was[static_cast<size_t>(k)]);
}

// An editor that has no dialog for the form of the card it was given
// leaves the card as it is and tells the user why nothing opened: why,
// then that the card is kept. The editor's result 0.
inline int LeaveAsItIs(QWidget* parent, const std::string& why) {
  fw::MessageBox(why + "; the card is left as it is.", fw::Buttons::Ok, fw::Icon::None, parent);
  return 0;
}

// A radio choice kept as one letter of letters (the first letter is
// choice 0): -1 for any other character; a blank for no choice.
inline int ChoiceOfLetter(char c, std::string_view letters) {
  size_t at = c == ' ' ? std::string_view::npos : letters.find(c);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}
inline char LetterOfChoice(int choice, std::string_view letters) {
  return choice >= 0 && static_cast<size_t>(choice) < letters.size() ? letters[static_cast<size_t>(choice)] : ' ';
}

// Runs a card's data dialog (its m_fields already set); on OK the line
// gets format(m_fields) and the result is 1, else 0 and the line is left.
template <class Dialog, class Format>
int RunAndWrite(Dialog& dlg, CardLine& line, Format format) {
  dlg.DoModal();
  if (dlg.m_ok != 1) return 0;
  line = format(dlg.m_fields);
  return 1;
}

// Where the engine refuses a field of the card (a letter in a number: the
// run stops at the card), its dialog shows the columns as they stand, and
// an integer control the number the engine reads with its fraction
// (ShownInstead). Left as shown, the field keeps the card's text. A
// packed angle is written whole once one part is changed, so its parts
// are checked together where the engine refuses it or where its columns
// cannot hold what the engine read (a T card's 3600. is 360 degrees
// 0 minutes, 36000. is 3600 degrees): never written as '*'.
inline void ShowUnreadable(fw::DataDialog& dlg, std::string_view line, const std::vector<CardField>& fields) {
  for (const CardField& f : fields) {
    const bool angle = f.read == FieldRead::BentAngle || f.read == FieldRead::TAngle;
    if (angle) {
      std::optional<SignedAngle> read = f.read == FieldRead::BentAngle ? ReadBentAngle(line, f.col)
                                                                       : ReadTAngle(line, f.col);
      CardLine packed;
      if (!read || !WriteSignedAngle(packed, 1, *read)) dlg.CheckTogether({f.ids[0], f.ids[1], f.ids[2]});
    }
    std::optional<std::string> text = ShownInstead(line, f);
    if (!text) continue;
    if (angle) {
      dlg.ShowInstead(f.ids[0], *text);
      dlg.ShowInstead(f.ids[1], "");
      dlg.ShowInstead(f.ids[2], "");
      continue;
    }
    for (int id : f.ids)
      if (id != 0) dlg.ShowInstead(id, *text);
  }
}

// An edited card: the card as it was, but with the edited card's text in
// every column whose text differs from `unchanged` (what the card's own
// values write), and in the whole of each field of `fields` that has such
// a column. Columns the dialog does not write, and fields the user left
// alone, keep the card's own text, a hand-typed number or a character the
// dialog cannot show among them: the engine reads what it read before.
inline CardLine KeepUnchangedFields(std::string_view card, std::string_view unchanged,
                                    const CardLine& edited, const std::vector<CardField>& fields) {
  auto changed = [&](int col, int width) {
    return FieldText(unchanged, col, width) != FieldText(edited, col, width);
  };
  CardEdit edit(card, edited);
  int n = static_cast<int>(std::max({card.size(), unchanged.size(), edited.size()}));
  for (int col = 1; col <= n; ++col) edit.take(col, 1, changed(col, 1));
  for (const CardField& f : fields) edit.take(f.col, f.width, changed(f.col, f.width));
  return edit.line;
}

// The fields for which retyped(field) holds, taken whole from `written`
// (the card the dialog's values write), also where the value typed writes
// the same digits as the card's own: a 1 typed over a hand-typed 1.00004
// is written, though both round to 10000.
template <class Retyped>
void TakeRetypedFields(CardLine& line, const CardLine& written, const std::vector<CardField>& fields,
                       Retyped retyped) {
  CardEdit edit(line, written);
  for (const CardField& f : fields) edit.take(f.col, f.width, retyped(f));
  line = edit.line;
}

// True when the user changed the text of a control of the field.
inline bool FieldRetyped(const fw::DataDialog& dlg, const CardField& f) {
  return std::any_of(f.ids.begin(), f.ids.end(), [&dlg](int id) { return id != 0 && dlg.TextChanged(id); });
}

// The fields whose text the user changed in the dialog, taken whole from `written`.
inline void TakeRetyped(CardLine& line, const CardLine& written, const fw::DataDialog& dlg,
                        const std::vector<CardField>& fields) {
  TakeRetypedFields(line, written, fields, [&dlg](const CardField& f) { return FieldRetyped(dlg, f); });
}

// The kept-card step of an edited card: what was not changed kept
// (KeepUnchangedFields), the fields for which retyped(field) holds taken
// whole from `written`.
template <class Retyped>
CardLine KeepEditedCard(std::string_view card, std::string_view unchanged, const CardLine& written,
                        const std::vector<CardField>& fields, Retyped retyped) {
  CardLine line = KeepUnchangedFields(card, unchanged, written, fields);
  TakeRetypedFields(line, written, fields, retyped);
  return line;
}

// RunAndWrite for a new card; an edited card's fields left as shown pass
// their checks, and it goes through the kept-card step (KeepEditedCard).
template <class Dialog, class Format>
int RunAndKeep(Dialog& dlg, CardLine& line, int editing, Format format, const std::vector<CardField>& fields) {
  if (!editing) return RunAndWrite(dlg, line, format);
  ShowUnreadable(dlg, line, fields);
  dlg.AcceptShownValues();
  CardLine card = line, unchanged = format(dlg.m_fields);
  if (RunAndWrite(dlg, line, format) != 1) return 0;
  const CardLine written = line;
  line = KeepEditedCard(card, unchanged, written, fields,
                        [&dlg](const CardField& f) { return FieldRetyped(dlg, f); });
  return 1;
}

// The same for the editors whose write takes the card as it was
// (format(fields, card), empty for a new card) and keeps the fields whose
// value is the card's own.
template <class Dialog, class Format>
int RunAndEdit(Dialog& dlg, CardLine& line, int editing, Format format, const std::vector<CardField>& fields) {
  const CardLine card = editing ? line : CardLine();
  if (editing) {
    ShowUnreadable(dlg, line, fields);
    dlg.AcceptShownValues();
  }
  auto write = [&format, &card](const auto& f) { return format(f, card); };
  if (RunAndWrite(dlg, line, write) != 1) return 0;
  if (editing) TakeRetyped(line, format(dlg.m_fields, std::string_view()), dlg, fields);
  return 1;
}

}  // namespace cards
