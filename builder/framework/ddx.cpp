/*
 * Checks typed text against a rule's range and the card columns its value is written into, and
 * builds the prompts shown when a check fails. Each Check function returns a prompt on failure and
 * leaves its output as it was. On success it writes the output and returns nothing.
 */
#include "framework/ddx.h"

#include <algorithm>
#include <utility>
#include <cmath>

#include "framework/numtext.h"

namespace fw {
namespace {

double Pow10(int n) {
  double p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}

// Printable ASCII and Latin-1 from 0xA0 pass; control bytes are refused.
bool IsOneColumn(unsigned char c) { return (c >= 0x20 && c <= 0x7E) || c >= 0xA0; }

}  // namespace

std::string PromptNumberBetween(double lo, double hi) {
  return "Enter a number between " + FormatDouble(lo) + " and " + FormatDouble(hi) + ".";
}

std::string PromptIntegerBetween(long long lo, long long hi) {
  return "Enter an integer between " + FormatInteger(lo) + " and " + FormatInteger(hi) + ".";
}

std::string PromptMaxChars(int n) {
  return "Enter no more than " + FormatInteger(n) + " characters.";
}

// Width 10 with 4 decimals gives (10^10 - 1) / 10^4 = 999999.9999. The minimum keeps one column
// for the minus sign, giving -99999.9999.
double FieldMax(CardFit f) { return (Pow10(f.width) - 1) / Pow10(f.decimals); }
double FieldMin(CardFit f) { return -(Pow10(f.width - 1) - 1) / Pow10(f.decimals); }

bool FitsColumns(long long v, int width) {
  return static_cast<int>(FormatInteger(v).size()) <= width;
}

bool FitsColumns(double v, CardFit f) {
  double scaled = v * Pow10(f.decimals);
  // Rejects infinities, NaN and magnitudes too large for llround. It then counts the characters
  // FormatInteger writes for the rounded, scaled integer.
  if (!std::isfinite(scaled) || std::fabs(scaled) >= 1e17) return false;
  return FitsColumns(std::llround(scaled), f.width);
}

std::optional<std::string> CheckDouble(std::string_view text, const DoubleRule& rule, double& out) {
  std::optional<double> v = ParseDouble(text);
  if (!v) return std::string(kPromptNumber);
  double lo = rule.min.value_or(-HUGE_VAL), hi = rule.max.value_or(HUGE_VAL);
  bool ok = *v >= lo && *v <= hi;
  if (rule.fit) {
    ok = ok && FitsColumns(*v, *rule.fit);
    // The prompt's bounds are narrowed to the columns even when only the range failed, so it names
    // the values the card can hold.
    lo = std::max(lo, FieldMin(*rule.fit));
    hi = std::min(hi, FieldMax(*rule.fit));
  }
  if (!ok) return PromptNumberBetween(lo, hi);
  out = *v;
  return std::nullopt;
}

namespace {

// The bounds of an integer rule, narrowed to the columns it is written into.
std::pair<long long, long long> Bounds(const IntRule& rule) {
  long long lo = rule.min.value_or(INT32_MIN), hi = rule.max.value_or(INT32_MAX);
  if (rule.fitWidth) {
    long long top = 1;
    // Width 3 gives top 1000, so lo is -99 and hi is 999. The cap keeps top from overflowing on
    // very wide fields.
    for (int i = 0; i < *rule.fitWidth && top < 1000000000000LL; ++i) top *= 10;
    lo = std::max(lo, -(top / 10 - 1));
    hi = std::min(hi, top - 1);
  }
  return {lo, hi};
}

}  // namespace

std::optional<std::string> CheckInt(std::string_view text, const IntRule& rule, int& out) {
  std::optional<int> v = ParseInt(text);
  if (!v) return std::string(kPromptInteger);
  auto [lo, hi] = Bounds(rule);
  if (*v < lo || *v > hi) return PromptIntegerBetween(lo, hi);
  out = *v;
  return std::nullopt;
}

std::optional<std::string> CheckSignedInt(std::string_view text, const IntRule& rule, int& magnitude,
                                          bool& negative) {
  std::optional<int> v = ParseInt(text);
  if (!v) return std::string(kPromptInteger);
  size_t first = text.find_first_not_of(" \t");
  // The sign is read from the text rather than the parsed value, so "-0" counts as negative and is
  // refused when the range admits no negative.
  bool minus = first != std::string_view::npos && text[first] == '-';
  auto [lo, hi] = Bounds(rule);
  if (*v < lo || *v > hi || (minus && lo > -1)) return PromptIntegerBetween(lo, hi);
  magnitude = *v < 0 ? -*v : *v;
  negative = minus;
  return std::nullopt;
}

std::optional<std::string> CheckText(std::string_view latin1, int maxChars) {
  if (static_cast<int>(latin1.size()) > maxChars) return PromptMaxChars(maxChars);
  for (unsigned char c : latin1)
    if (!IsOneColumn(c)) return std::string(kPromptOneColumn);
  return std::nullopt;
}

}  // namespace fw
