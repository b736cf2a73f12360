// Card fields as the card editors read and write them. A card line is
// Latin-1 bytes, column 1 first; a card made by an editor starts as 81
// blanks. Columns are 1-based; a field past the end of a shorter line
// reads as blanks.
//
// Numbers with d implied decimals hold round(value x 10^d), halves away
// from zero, right-aligned. Read back, every field is read by the engine's
// own card reader, so a dialog shows what the engine reads: blanks
// anywhere ignored (a left-aligned 12 in a 4-decimal field is 0.0012), a
// written point over the implied decimals, exponents with E, D or a bare
// sign. A value whose text is wider than its field is never written
// outside it: the dialogs refuse such values (CardFit in ddx.h),
// and a writer that still gets one fills the field with '*', which the
// engine refuses as unreadable instead of reading a wrong number.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "editors/cardline.h"

inline constexpr int kNewCardLength = 81;

// 81 blanks with kind in column 1.
CardLine NewCardLine(char kind);

// The text of columns col..col+width-1.
std::string FieldText(std::string_view line, int col, int width);

// A number field (Fw.d) and a whole-number field (Iw) as the engine reads
// them; nothing where the engine refuses the field (a letter, a second
// point: the run stops at the card).
std::optional<double> EngineNumber(std::string_view line, int col, int width, int decimals);
std::optional<int> EngineInteger(std::string_view line, int col, int width);

// The same, 0 where the engine refuses the field (the dialogs then show
// the field's text instead: cards::ShowUnreadable).
double ReadNumber(std::string_view line, int col, int width, int decimals);
int ReadInteger(std::string_view line, int col, int width);
// A number field without decimals (Fw.0: degrees and minutes of the
// location and curve cards) in an integer: the engine's number when it is
// whole, else 0 (the dialogs then show the number itself).
int ReadWholeNumber(std::string_view line, int col, int width);
std::string ReadText(std::string_view line, int col, int width);  // blanks kept
std::string Unpadded(std::string_view text);                       // blanks around it dropped
char ReadLetter(std::string_view line, int col);                   // ' ' past the end

// Each writer returns false when the value does not fit (the field then
// holds '*'); the line is lengthened with blanks as needed.
bool WriteNumber(CardLine& line, int col, int width, int decimals, double value);
bool WriteInteger(CardLine& line, int col, int width, long long value);
bool WriteZeroPadded(CardLine& line, int col, int width, long long value);
// At most width characters of text, from the field's first column.
void WriteText(CardLine& line, int col, int width, std::string_view text);
// Text right-aligned in the field, as a number is.
bool WriteRight(CardLine& line, int col, int width, std::string_view text);
// Packed angle digits: degrees right-aligned in 3 columns, minutes in 2
// and tenths of seconds (rounded) in 3, both zero-padded.
bool WritePackedAngle(CardLine& line, int col, int degrees, int minutes, double seconds);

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
