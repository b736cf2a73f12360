#include "editors/fieldcodec.h"

#include <cmath>

#include "framework/ddx.h"
#include "framework/numtext.h"

namespace {

void Reach(CardLine& line, int col, int width) {
  size_t end = static_cast<size_t>(col - 1 + width);
  if (line.size() < end) line.resize(end, ' ');
}

void Fill(CardLine& line, int col, int width, char c) {
  Reach(line, col, width);
  line.replace(static_cast<size_t>(col - 1), static_cast<size_t>(width), static_cast<size_t>(width), c);
}

bool WriteRight(CardLine& line, int col, int width, const std::string& text) {
  if (static_cast<int>(text.size()) > width) {
    Fill(line, col, width, '*');
    return false;
  }
  Fill(line, col, width, ' ');
  line.replace(static_cast<size_t>(col - 1 + width) - text.size(), text.size(), text);
  return true;
}

// True when the leading number of a field is written with a point.
bool WrittenPoint(std::string_view field) {
  size_t i = field.find_first_not_of(' ');
  if (i == std::string_view::npos) return false;
  if (field[i] == '+' || field[i] == '-') ++i;
  while (i < field.size() && field[i] >= '0' && field[i] <= '9') ++i;
  return i < field.size() && field[i] == '.';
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

std::string FieldText(std::string_view line, int col, int width) {
  std::string field(static_cast<size_t>(width), ' ');
  for (int i = 0; i < width; ++i) {
    size_t at = static_cast<size_t>(col - 1 + i);
    if (at < line.size()) field[static_cast<size_t>(i)] = line[at];
  }
  return field;
}

std::string BlankToZero(std::string_view field) {
  std::string out(field);
  size_t i = 0;
  while (i < out.size() && out[i] == ' ') ++i;
  while (i < out.size() && out[i] != ' ') ++i;
  while (i < out.size() && out[i] == ' ') out[i++] = '0';
  return out;
}

double ReadNumber(std::string_view line, int col, int width, int decimals, bool blankToZero) {
  std::string field = FieldText(line, col, width);
  if (blankToZero) field = BlankToZero(field);
  double value = fw::LeadingDouble(field);
  // A written point overrides the implied decimals, as the engine reads
  // it: a hand-typed "9000." is 9000, not 0.9.
  return WrittenPoint(field) ? value : value / Pow10(decimals);
}

int ReadInteger(std::string_view line, int col, int width) {
  return fw::LeadingInt(FieldText(line, col, width));
}

std::string ReadText(std::string_view line, int col, int width) { return FieldText(line, col, width); }

char ReadLetter(std::string_view line, int col) { return FieldText(line, col, 1)[0]; }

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

bool WriteZeroPadded(CardLine& line, int col, int width, long long value) {
  std::string digits = fw::FormatInteger(value < 0 ? -value : value);
  if (static_cast<int>(digits.size()) < width - (value < 0 ? 1 : 0))
    digits.insert(0, static_cast<size_t>(width - (value < 0 ? 1 : 0)) - digits.size(), '0');
  if (value < 0) digits.insert(0, 1, '-');
  return WriteRight(line, col, width, digits);
}

void WriteText(CardLine& line, int col, int width, std::string_view text) {
  Reach(line, col, width);
  size_t n = std::min(text.size(), static_cast<size_t>(width));
  line.replace(static_cast<size_t>(col - 1), n, text.substr(0, n));
}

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

std::optional<long long> ReadWholeNumber(std::string_view line, int col, int width) {
  std::string field = FieldText(line, col, width);
  long long v = 0;
  bool negative = false, sign = false, digit = false;
  for (char c : field) {
    if (c == ' ') continue;
    if ((c == '-' || c == '+') && !sign && !digit) {
      sign = true;
      negative = c == '-';
    } else if (c >= '0' && c <= '9' && v < 100000000000LL) {
      digit = true;
      v = v * 10 + (c - '0');
    } else {
      return std::nullopt;
    }
  }
  if (sign && !digit) return std::nullopt;
  return negative ? -v : v;
}

CardEdit::CardEdit(std::string_view card, const CardLine& fresh) : line(card), fresh_(fresh) {
  if (line.size() < static_cast<size_t>(kNewCardLength)) line.resize(kNewCardLength, ' ');
}

void CardEdit::take(int col, int width, bool changed) {
  if (!changed) return;
  Reach(line, col, width);
  line.replace(static_cast<size_t>(col - 1), static_cast<size_t>(width), FieldText(fresh_, col, width));
}
