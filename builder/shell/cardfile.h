// The input file as the builder reads and writes it: one card a line, as
// the engine reads it. Cards are opaque Latin-1 bytes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The document holds at most this many cards.
inline constexpr int kMaxCards = 300;
inline constexpr int kCardColumns = 80;

struct CardsRead {
  std::vector<std::string> cards;  // each exactly 80 columns
  // False when the file was not read whole: more than kMaxCards cards, or
  // more line ends after the last card than are looked at. Saving then
  // does not keep the rest.
  bool whole = true;
  // True when a line held something other than blanks past column 80:
  // the engine never reads those columns and the card does not keep them.
  bool cutPastColumn80 = false;
};

// Splits a file into cards as its bytes come in, holding no more than the
// cards kept and the line being read, and asking for no more bytes once
// it knows whether the file was read whole.
//
// A line ends at LF or CR LF, as the engine reads it; every other byte
// before that (a TAB, a NUL, a CR not followed by LF) is a column of the
// card. An empty line is a blank card when a card follows it; line ends
// after the last card are nothing, and at most kTailLimit bytes of them
// are looked at (more counts as a file not read whole). A CR that is the
// file's last byte ends its line, as the engine takes it.
class CardReader {
 public:
  static constexpr size_t kTailLimit = 4096;
  // The next bytes of the file; false once no more are needed.
  bool Feed(std::string_view bytes);
  // The cards, once the file has ended or Feed said it needs no more.
  CardsRead Finish();

 private:
  bool Take(char c);
  bool Column(char c);  // a byte of the line being read
  bool EndLine();
  bool StartCard();     // false when no more cards are taken
  bool CountTail();
  bool done_ = false;
  bool cr_ = false;      // a CR was read: a line end if LF follows, else a column
  std::string card_;     // the line being read, its first 80 columns
  size_t column_ = 0;    // bytes of that line so far
  size_t blanks_ = 0;    // empty lines since the last card, cards if one follows
  size_t tail_ = 0;      // bytes of line ends since the last card
  CardsRead result_;
};

// Splits a whole file's contents into cards, as CardReader does. Each card
// is the line's first 80 columns, padded with blanks.
CardsRead ReadCards(std::string_view bytes);

// Each card's bytes as stored (no padding, no trimming), then CR LF.
std::string WriteCards(const std::vector<std::string>& cards);
