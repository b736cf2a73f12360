// Numbers to and from text without the C library's locale, so a desktop
// set to a comma-decimal language reads "12.5" as twelve and a half.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fw {

// The whole text as a decimal number: blanks around it allowed, an optional
// sign, digits with at most one point, an optional exponent. Nothing else,
// and only finite values.
std::optional<double> ParseDouble(std::string_view text);

// The whole text as an int: blanks around it allowed, optional sign, digits.
std::optional<int> ParseInt(std::string_view text);

// The leading integer of a text: leading blanks skipped, the number ends
// at the first character that is not a digit; saturates at the int range.
int LeadingInt(std::string_view text);

// Up to 15 significant digits, trailing zeros dropped (what "%.15g" gives
// in the C locale): how a dialog shows a real member and its range.
std::string FormatDouble(double v);

std::string FormatInteger(long long v);

}  // namespace fw
