// Card fields as the card editors read and write them. A card line is
// Latin-1 bytes, column 1 first; a card made by an editor starts as 81
// blanks. Columns are 1-based; a field past the end of a shorter line
// reads as blanks.
//
// Numbers with d implied decimals hold round(value x 10^d), halves away
// from zero, right-aligned; read back, the leading number of the field is
// divided by 10^d, unless it is written with a point (hand-typed cards),
// which overrides the implied decimals as it does for the engine. A value whose text is wider than its field is never
// written outside it: the dialogs refuse such values (CardFit in ddx.h),
// and a writer that still gets one fills the field with '*', which the
// engine refuses as unreadable instead of reading a wrong number.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "shell/cardline.h"

inline constexpr int kNewCardLength = 81;

// 81 blanks with kind in column 1.
CardLine NewCardLine(char kind);

// The text of columns col..col+width-1.
std::string FieldText(std::string_view line, int col, int width);

// From the field's first column: skip the leading blanks, then the
// non-blank characters after them, then turn the following blanks into
// '0' up to the next non-blank or the end ("  12  " gives "  1200"). An
// all-blank field stays blank.
std::string BlankToZero(std::string_view field);

double ReadNumber(std::string_view line, int col, int width, int decimals, bool blankToZero = false);
int ReadInteger(std::string_view line, int col, int width);
std::string ReadText(std::string_view line, int col, int width);  // blanks kept
char ReadLetter(std::string_view line, int col);                   // ' ' past the end

// Each writer returns false when the value does not fit (the field then
// holds '*'); the line is lengthened with blanks as needed.
bool WriteNumber(CardLine& line, int col, int width, int decimals, double value);
bool WriteInteger(CardLine& line, int col, int width, long long value);
bool WriteZeroPadded(CardLine& line, int col, int width, long long value);
// At most width characters of text, from the field's first column.
void WriteText(CardLine& line, int col, int width, std::string_view text);
// Packed angle digits: degrees right-aligned in 3 columns, minutes in 2
// and tenths of seconds (rounded) in 3, both zero-padded.
bool WritePackedAngle(CardLine& line, int col, int degrees, int minutes, double seconds);

// A whole number as the engine reads it: blanks anywhere are ignored, an
// all-blank field is 0; nothing when the field holds anything but a sign
// and digits (the engine stops the run on such a card).
std::optional<long long> ReadWholeNumber(std::string_view line, int col, int width);

// A card edited in a dialog: the card as it was, with the columns of each
// field the user changed taken from the card formatted afresh. Columns no
// field covers, and the fields left as they were, keep the card's own
// text, so confirming an unchanged dialog gives back a card the engine
// reads as before, whatever the dialog could show of it.
struct CardEdit {
  CardEdit(std::string_view card, const CardLine& fresh);
  // Columns col..col+width-1 from the fresh card when changed.
  void take(int col, int width, bool changed);
  CardLine line;

 private:
  const CardLine& fresh_;
};
