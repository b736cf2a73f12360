/*
 * Reads and writes fixed columns of a card line. Readers cut the field out with FieldText, which
 * pads past the end with blanks, then pass it to the engine's parsers. Writers lengthen the line
 * with Reach, format the value, and right-align it through WriteRight. A value too wide for its
 * field puts '*' in every column of it. CardEdit starts from the original card and copies in only
 * the columns of changed fields from a freshly formatted card.
 */
#include "editors/fieldcodec.h"

#include <cmath>

#include "framework/ddx.h"
#include "framework/numtext.h"
#include "engine/numtext.h"

namespace {

// Only lengthens: a line already long enough is never cut. Column 80 with width 1 needs a size of
// 80.
void Reach(CardLine& line, int col, int width) {
  size_t end = static_cast<size_t>(col - 1 + width);
  if (line.size() < end) line.resize(end, ' ');
}

// Lengthens the line first so that replace covers exactly width characters.
void Fill(CardLine& line, int col, int width, char c) {
  Reach(line, col, width);
  line.replace(static_cast<size_t>(col - 1), static_cast<size_t>(width), static_cast<size_t>(width), c);
}

double Pow10(int n) {
  double p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}

}  // namespace

CardLine NewCardLine(char kind) {
  CardLine line(kNewCardLength, ' ');
  line[0] = kind;
  return line;
}

// The result is always width characters long; columns past the line's end read as blanks.
std::string FieldText(std::string_view line, int col, int width) {
  std::string field(static_cast<size_t>(width), ' ');
  for (int i = 0; i < width; ++i) {
    size_t at = static_cast<size_t>(col - 1 + i);
    if (at < line.size()) field[static_cast<size_t>(i)] = line[at];
  }
  return field;
}

std::optional<double> EngineNumber(std::string_view line, int col, int width, int decimals) {
  return dg::parseCardReal(FieldText(line, col, width), decimals);
}

std::optional<int> EngineInteger(std::string_view line, int col, int width) {
  return dg::parseCardInt(FieldText(line, col, width));
}

double ReadNumber(std::string_view line, int col, int width, int decimals) {
  return EngineNumber(line, col, width, decimals).value_or(0);
}

int ReadInteger(std::string_view line, int col, int width) { return EngineInteger(line, col, width).value_or(0); }

// "12.5" gives 0 because it has a fraction, and so does any value whose magnitude reaches
// 2147483647.
int ReadWholeNumber(std::string_view line, int col, int width) {
  double v = ReadNumber(line, col, width, 0);
  // Within the int range and without a fraction; -0 is 0.
  return v == std::trunc(v) && std::fabs(v) < 2147483647.0 ? static_cast<int>(v) : 0;
}

std::string ReadText(std::string_view line, int col, int width) { return FieldText(line, col, width); }

// An all-blank field gives an empty string; " 7 " gives "7".
std::string Unpadded(std::string_view text) {
  size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  return std::string(text.substr(first, text.find_last_not_of(' ') + 1 - first));
}

// A column past the line's end reads as ' ', because FieldText pads.
char ReadLetter(std::string_view line, int col) { return FieldText(line, col, 1)[0]; }

// Text longer than the field puts stars in it and returns false. Otherwise the field is blanked
// and the text ends at its last column: "42" in width 5 from column 7 lands in columns 10-11.
bool WriteRight(CardLine& line, int col, int width, std::string_view text) {
  if (static_cast<int>(text.size()) > width) {
    Fill(line, col, width, '*');
    return false;
  }
  Fill(line, col, width, ' ');
  line.replace(static_cast<size_t>(col - 1 + width) - text.size(), text.size(), text);
  return true;
}

// Checks the fit before scaling. 1.23456 with 4 decimals becomes llround(12345.6) = 12346, written
// as "12346". llround rounds halves away from zero.
bool WriteNumber(CardLine& line, int col, int width, int decimals, double value) {
  if (!fw::FitsColumns(value, fw::CardFit{width, decimals})) {
    Fill(line, col, width, '*');
    return false;
  }
  return WriteRight(line, col, width, fw::FormatInteger(std::llround(value * Pow10(decimals))));
}

bool WriteInteger(CardLine& line, int col, int width, long long value) {
  return WriteRight(line, col, width, fw::FormatInteger(value));
}

// The sign counts toward the width: -5 in width 3 pads "5" to "05" and then prefixes "-", giving
// "-05".
bool WriteZeroPadded(CardLine& line, int col, int width, long long value) {
  std::string digits = fw::FormatInteger(value < 0 ? -value : value);
  if (static_cast<int>(digits.size()) < width - (value < 0 ? 1 : 0))
    digits.insert(0, static_cast<size_t>(width - (value < 0 ? 1 : 0)) - digits.size(), '0');
  if (value < 0) digits.insert(0, 1, '-');
  return WriteRight(line, col, width, digits);
}

// Columns beyond the text keep whatever they held; longer text is cut at width.
void WriteText(CardLine& line, int col, int width, std::string_view text) {
  Reach(line, col, width);
  size_t n = std::min(text.size(), static_cast<size_t>(width));
  line.replace(static_cast<size_t>(col - 1), n, text.substr(0, n));
}

// Every part is written even if an earlier part overflows, because ok is tested after each call.
// Seconds of 12.34 become 123.4 tenths, written as "123". Non-finite or huge values are starred
// before llround.
bool WritePackedAngle(CardLine& line, int col, int degrees, int minutes, double seconds) {
  bool ok = WriteInteger(line, col, 3, degrees);
  ok = WriteZeroPadded(line, col + 3, 2, minutes) && ok;
  double tenths = seconds * 10;
  if (!std::isfinite(tenths) || std::fabs(tenths) > 1e9) {
    Fill(line, col + 5, 3, '*');
    return false;
  }
  return WriteZeroPadded(line, col + 5, 3, std::llround(tenths)) && ok;
}

// Pads the card to 81 columns so that columns taken from the fresh card always have somewhere to
// land.
CardEdit::CardEdit(std::string_view card, const CardLine& fresh) : line(card), fresh_(fresh) {
  if (line.size() < static_cast<size_t>(kNewCardLength)) line.resize(kNewCardLength, ' ');
}

// fresh_ is a reference, so the fresh card must outlive this CardEdit.
void CardEdit::take(int col, int width, bool changed) {
  if (!changed) return;
  Reach(line, col, width);
  line.replace(static_cast<size_t>(col - 1), static_cast<size_t>(width), FieldText(fresh_, col, width));
}
