// What the card dialogs share: the range rules of their common fields,
// each also bounded by the columns the value is written into, and the
// thirty line-skip check boxes of the bent and transverse line dialogs.
#pragma once

#include <algorithm>
#include <array>
#include <initializer_list>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fieldcodec.h"
#include "framework/datadialog.h"
#include "framework/ddx.h"
#include "framework/numtext.h"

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

// A negative packed angle of less than one degree carries its minus sign
// where the degrees read 0 ("  -30000" is minus 30 minutes). The dialog
// cannot hold such an angle: its minutes and seconds are shown negative,
// as the engine unpacks them, so the range checks stop OK instead of the
// sign being dropped.
inline void KeepSignUnderADegree(std::string_view packed, int degrees, int& minutes, double& seconds) {
  if (degrees != 0 || packed.find('-') == std::string_view::npos) return;
  minutes = -std::abs(minutes);
  seconds = -std::fabs(seconds);
}

// A packed angle as a dialog shows it: the degrees carry the angle's sign
// and are held as typed, so that a negative angle under one degree shows
// "-0"; minutes and seconds are the angle's, without sign.
struct SignedPackedAngle {
  std::string degrees = "0";
  int minutes = 0;
  double seconds = 0;
};

// v is the packed value DDDMMSSs / 10^4 as the engine reads it (a T card);
// it is unpacked as the engine does, by division truncating toward zero.
inline SignedPackedAngle UnpackSignedAngle(double v) {
  double d = std::trunc(v / 10);
  long long r = static_cast<long long>(std::trunc((v - 10 * d) * 10000 + (v < 0 ? -0.5 : 0.5)));
  long long m = r / 1000;
  SignedPackedAngle a;
  a.degrees = (v < 0 ? "-" : "") + fw::FormatInteger(static_cast<long long>(std::fabs(d)));
  a.minutes = static_cast<int>(std::llabs(m));
  a.seconds = static_cast<double>(std::llabs(r - 1000 * m)) / 10;
  return a;
}

// The degrees a dialog admits: whole numbers, "-0" among them; a minus
// leaves two columns for the digits.
inline fw::IntRule SignedDegrees() { return fw::IntRange(-99, 359, 3); }

// Degrees in 3 columns, minutes and tenths of seconds zero-padded after
// them, the angle's minus sign in front of the degrees.
inline bool WriteSignedPackedAngle(CardLine& line, int col, const SignedPackedAngle& a) {
  bool negative = a.degrees.find('-') != std::string::npos;
  int degrees = std::abs(fw::LeadingInt(a.degrees));
  bool ok = WritePackedAngle(line, col, negative ? -degrees : degrees, a.minutes, a.seconds);
  if (negative && degrees == 0) WriteText(line, col + 1, 2, "-0");
  return ok;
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

// A run of columns written as one: a number, an integer, a packed angle
// or a keyword. Text is compared column by column.
struct CardField {
  int col;
  int width;
};

// An edited card: the card as it was, but with the edited card's text in
// every column whose text differs from `unchanged` (what the card's own
// values write), and in the whole of each field of `fields` that has such
// a column. Columns the dialog does not write, and fields the user left
// alone, keep the card's own text, a hand-typed number or a character the
// dialog cannot show among them: the engine reads what it read before.
inline CardLine KeepUnchangedFields(std::string_view card, std::string_view unchanged,
                                    std::string_view edited, std::initializer_list<CardField> fields) {
  auto at = [](std::string_view s, size_t i) { return i < s.size() ? s[i] : ' '; };
  size_t n = std::max({card.size(), unchanged.size(), edited.size()});
  CardLine out(n, ' ');
  for (size_t i = 0; i < n; ++i)
    out[i] = at(unchanged, i) != at(edited, i) ? at(edited, i) : at(card, i);
  for (const CardField& f : fields) {
    size_t from = static_cast<size_t>(f.col - 1), to = from + static_cast<size_t>(f.width);
    bool changed = false;
    for (size_t i = from; i < to && i < n; ++i) changed = changed || at(unchanged, i) != at(edited, i);
    if (changed)
      for (size_t i = from; i < to && i < n; ++i) out[i] = at(edited, i);
  }
  return out;
}

// RunAndWrite for a new card; an edited card keeps what was not changed
// (KeepUnchangedFields).
template <class Dialog, class Format>
int RunAndKeep(Dialog& dlg, CardLine& line, int editing, Format format,
               std::initializer_list<CardField> fields) {
  if (!editing) return RunAndWrite(dlg, line, format);
  CardLine card = line, unchanged = format(dlg.m_fields);
  if (RunAndWrite(dlg, line, format) != 1) return 0;
  line = KeepUnchangedFields(card, unchanged, line, fields);
  return 1;
}

}  // namespace cards
