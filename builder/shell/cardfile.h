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

// Splits a file into cards as its bytes come in, holding no more than the
// cards kept and the line being read, and asking for no more bytes once
// it knows whether the file was read whole: after the last card kept, at
// most kTailLimit bytes of line ends are looked at (more of them counts
// as a file not read whole).
class CardReader {
 public:
  static constexpr size_t kTailLimit = 4096;
  // The next bytes of the file; false once no more are needed.
  bool Feed(std::string_view bytes);
  // The cards, once the file has ended or Feed said it needs no more.
  CardsRead Finish();

 private:
  enum class State { LineStart, InLine, AfterLineEnd, Tail, Done };
  bool Take(char c);
  State state_ = State::LineStart;
  std::string card_;   // the line being read, its first 80 columns
  size_t column_ = 0;  // bytes of that line so far
  size_t tail_ = 0;    // line ends looked at after the last card
  CardsRead result_;
};

// Splits a file's contents into cards. A line ends at CR, LF, TAB or NUL
// (a CR, TAB or NUL followed by LF ends it with the LF); an empty line,
// or a line that starts with TAB or NUL, ends the file. Each card is the
// line's first 80 columns, padded with blanks.
CardsRead ReadCards(std::string_view bytes);

// Each card's bytes as stored (no padding, no trimming), then CR LF.
std::string WriteCards(const std::vector<std::string>& cards);
