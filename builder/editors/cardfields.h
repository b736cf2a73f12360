// The fields of a card as its dialog shows them: which columns each edit
// control shows and how the engine reads those columns. Every editor
// keeps the list of its fields beside its parse and write (kCard4Fields,
// say), so what a dialog shows can be checked against the engine.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace cards {

// How the engine reads a field's columns.
enum class FieldRead {
  Columns,      // text, a keyword or a letter: the characters as they stand
  Number,       // Fw.d
  Integer,      // Iw
  WholeNumber,  // Fw.0 shown in an integer control (degrees, minutes)
  BentAngle,    // a bent card's packed angle DDDMMSSs, I8
  TAngle,       // a T card's packed angle, F8.4 unpacked as degrees x 10
};

// A run of columns written as one, and the edit controls that show it: for
// a packed angle its degrees, minutes and seconds, for any other field the
// one control, or the controls of the card's several forms that show it
// (0: none).
struct CardField {
  int col;
  int width;
  std::array<int, 3> ids = {};
  FieldRead read = FieldRead::Columns;
  int decimals = 0;
};

inline CardField NumberField(int col, int width, int decimals, int id, int otherId = 0) {
  return {col, width, {id, otherId, 0}, FieldRead::Number, decimals};
}
inline CardField IntegerField(int col, int width, int id, int otherId = 0, int thirdId = 0) {
  return {col, width, {id, otherId, thirdId}, FieldRead::Integer};
}
inline CardField WholeNumberField(int col, int width, int id) {
  return {col, width, {id, 0, 0}, FieldRead::WholeNumber};
}
inline CardField TextField(int col, int width, int id, int otherId = 0) {
  return {col, width, {id, otherId, 0}, FieldRead::Columns};
}
inline CardField AngleField(FieldRead read, int col, int degrees, int minutes, int seconds) {
  return {col, 8, {degrees, minutes, seconds}, read};
}

// A packed angle DDDMMSSs as the dialogs show it: the sign on the degrees
// (a negative angle under one degree shows its degrees as -0), minutes
// and seconds never negative. The engine unpacks the number by division
// that truncates toward zero, so every part of a negative angle is
// negative: -30000 is minus 30 minutes, -4530125 minus 45-30-12.5.
struct SignedAngle {
  bool negative = false;
  int deg = 0;
  int min = 0;
  double sec = 0;
  bool operator==(const SignedAngle&) const = default;
};

// The angle of a packed number (tenths of seconds in its last 3 digits).
SignedAngle UnpackAngle(long long packed);

// The packed angles as the engine reads and unpacks them: a bent card's
// eight columns at col as one whole number, a T card's as a number with 4
// implied decimals (a written point moves them). Nothing where the engine
// refuses the columns.
std::optional<SignedAngle> ReadBentAngle(std::string_view line, int col);
std::optional<SignedAngle> ReadTAngle(std::string_view line, int col);

// The text a dialog shows for a field in place of its member's value,
// where the member cannot hold what the engine reads: the columns as they
// stand (blanks around them dropped) where the engine refuses them, and a
// number the engine reads with a fraction in an integer control. For a
// packed angle the text goes to its degrees. Nothing where the member
// holds the engine's value.
std::optional<std::string> ShownInstead(std::string_view line, const CardField& field);

}  // namespace cards
