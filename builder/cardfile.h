// The input file as the builder reads and writes it: one card a line,
// each line ended by CR LF, no header. Cards are opaque Latin-1 bytes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The document holds at most this many cards.
inline constexpr int kMaxCards = 300;
inline constexpr int kCardColumns = 80;

struct CardsRead {
  std::vector<std::string> cards;  // each exactly 80 columns
  // False when the file was not read whole: more than kMaxCards cards,
  // reading stopped at an empty line, a TAB or a NUL with data after it,
  // or a line had text past column 81. Saving then does not keep the rest.
  bool whole = true;
};

// Splits a file's contents into cards. A line ends at CR, LF, TAB or NUL
// (a CR, TAB or NUL followed by LF ends it with the LF); an empty line,
// or a line that starts with TAB or NUL, ends the file. Each card is the
// line's first 80 columns, padded with blanks.
CardsRead ReadCards(std::string_view bytes);

// Each card's bytes as stored (no padding, no trimming), then CR LF.
std::string WriteCards(const std::vector<std::string>& cards);
