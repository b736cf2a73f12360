// Dialog data validation as plain functions: the checks a dialog runs on
// OK for its real, integer and text members, and the prompts it shows.
// A value is refused when it is outside its range or when its text would
// not fit the card columns it is written into, so a card never gets a
// field wider than its columns.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fw {

inline constexpr const char* kPromptNumber = "Enter a number.";
inline constexpr const char* kPromptInteger = "Enter an integer.";
std::string PromptNumberBetween(double lo, double hi);  // "Enter a number between %1 and %2."
std::string PromptIntegerBetween(long long lo, long long hi);
std::string PromptMaxChars(int n);                       // "Enter no more than %1 characters."
inline constexpr const char* kPromptOneColumn =
    "Enter only characters that take one card column.";

// The card columns a number is written into: width columns holding the
// integer round(value x 10^decimals).
struct CardFit {
  int width;
  int decimals = 0;
};

// Range check of a real member; either part may be absent.
struct DoubleRule {
  std::optional<double> min, max;
  std::optional<CardFit> fit;
};
inline DoubleRule Range(double lo, double hi, std::optional<CardFit> fit = std::nullopt) {
  return DoubleRule{lo, hi, fit};
}
inline DoubleRule NoRange(std::optional<CardFit> fit = std::nullopt) {
  return DoubleRule{std::nullopt, std::nullopt, fit};
}

struct IntRule {
  std::optional<long long> min, max;
  std::optional<int> fitWidth;  // columns the integer is written into
};
inline IntRule IntRange(long long lo, long long hi, std::optional<int> fitWidth = std::nullopt) {
  return IntRule{lo, hi, fitWidth};
}
inline IntRule NoIntRange(std::optional<int> fitWidth = std::nullopt) {
  return IntRule{std::nullopt, std::nullopt, fitWidth};
}

// The smallest and largest values a field holds (e.g. 10 columns with 4
// decimals: -99999.9999 to 999999.9999).
double FieldMin(CardFit f);
double FieldMax(CardFit f);

// Each check gives the prompt to show, or nothing when the text is
// accepted; then the value is stored in out.
std::optional<std::string> CheckDouble(std::string_view text, const DoubleRule& rule, double& out);
std::optional<std::string> CheckInt(std::string_view text, const IntRule& rule, int& out);
// An integer whose sign is kept apart from its digits, so "-0" is a value
// of its own (the degrees of a negative angle under one degree): the rule
// bounds the signed value, and "-0" passes where it admits -1.
std::optional<std::string> CheckSignedInt(std::string_view text, const IntRule& rule, int& magnitude,
                                          bool& negative);
// Text as Latin-1 bytes; only printable characters of one column each.
std::optional<std::string> CheckText(std::string_view latin1, int maxChars);

// True when round(v x 10^decimals) is finite and its text fits width columns.
bool FitsColumns(double v, CardFit f);
bool FitsColumns(long long v, int width);

}  // namespace fw
