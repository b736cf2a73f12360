// The input file as the builder reads and writes it: one card a line, as
// the engine reads it. Cards are opaque Latin-1 bytes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shell/coordcont.h"

// The document holds at most this many cards.
inline constexpr int kMaxCards = 300;
inline constexpr int kCardColumns = 80;

struct CardsRead {
  std::vector<std::string> cards;  // each exactly 80 columns
  // False when the file was not read whole; saving it then does not keep
  // the rest. stop says why, and stopLine (1 onward) is the line the
  // reading stopped at, the first one not read.
  bool whole = true;
  enum class Stop {
    None,
    CardLimit,   // a card past the kMaxCards the document holds
    EmptyLines,  // more empty lines after a last 9 card than are looked at
  };
  Stop stop = Stop::None;
  size_t stopLine = 0;
  // True when a line held something other than blanks past column 80:
  // the engine never reads those columns and the card does not keep them.
  bool cutPastColumn80 = false;
};

// True when the engine's run ends at this card (80 columns), so that it
// reads no line after it: a card with 9 in column 1, where the engine
// looks for the next problem's title card or skips a failed one's cards,
// and wherever else it looks at a card's kind, that card then being given
// back to the skip. It takes two cards without looking: the one after a
// 30th longitudinal line, which ends the line list by its END in columns
// 4 to 6 alone, so a "9  END" card lets the problem read on; and a
// coordinate continuation card (`continuation`), point 2 of its T line
// whatever its column 1 holds.
bool EndsTheRun(const std::string& card, bool continuation);

// Splits a file into cards as its bytes come in, holding no more than the
// cards kept and the line being read, and asking for no more bytes once
// it knows whether the file was read whole.
//
// A line ends at LF or CR LF, as the engine reads it; every other byte
// before that (a TAB, a NUL, a CR not followed by LF) is a column of the
// card. An empty line is a blank card: the engine reads it as the card
// its place asks for, or passes over it where it looks for a title card,
// and which it is depends on how the problem before it ended. Only the
// empty lines after a last card that ends the run (EndsTheRun) are
// nothing, the engine never reading them; at most kTailLimit of them are
// looked at (more counts as a file not read whole). A CR that is the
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
  bool EmptyLine();
  bool StartCard();     // false when no more cards are taken
  bool AddCard(const std::string& card);  // false (the reading stops) past kMaxCards
  bool StopAt(CardsRead::Stop why, size_t line);  // false: no more is read
  bool done_ = false;
  bool cr_ = false;      // a CR was read: a line end if LF follows, else a column
  bool afterNine_ = false;  // the last card ends the engine's run
  ContinuationPlace place_;  // where a coordinate continuation card stands
  std::string card_;     // the line being read, its first 80 columns
  size_t column_ = 0;    // bytes of that line so far
  size_t lines_ = 0;     // lines ended so far
  size_t blanks_ = 0;    // empty lines after a 9 card, cards if one follows
  CardsRead result_;
};

// Splits a whole file's contents into cards, as CardReader does. Each card
// is the line's first 80 columns, padded with blanks.
CardsRead ReadCards(std::string_view bytes);

// What Open tells of a file not read whole: how many cards were read,
// where the reading stopped and why; "" for a file read whole.
std::string NotReadWholeText(const CardsRead& read);

// Each card's bytes as stored (no padding, no trimming), then CR LF.
std::string WriteCards(const std::vector<std::string>& cards);
