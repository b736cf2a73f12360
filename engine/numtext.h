// Numbers to and from text without the C library's locale: a user's
// locale can never change a digit of a card or a report.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dg {

// A card's Fw.d field (blanks ignored, implied decimals counted in
// digits, exponent E/D/bare sign). A field of blanks only is 0; a sign or
// a point without digits is unreadable. Empty optional: unreadable.
std::optional<double> parseCardReal(std::string_view field, int implied);

// A card's Iw field: optional sign and digits, blanks ignored, 32 bits;
// blanks only are 0, a lone sign is unreadable.
std::optional<int> parseCardInt(std::string_view field);

// Fw.d: rounded half away from zero on the exact binary value,
// right-aligned; w asterisks when the value is not finite or too wide.
// A negative value that rounds to zero prints without "-".
std::string formatFixed(double v, int w, int d);

// Iw: right-aligned, w asterisks when too wide.
std::string formatInt(long long v, int w);

// The value rounded half away from zero to d decimals, exactly as
// formatFixed would print it (d >= 0). Used where a rounded value is
// needed as a number.
double roundHalfAway(double v, int d);

}  // namespace dg
