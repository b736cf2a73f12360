// Reading and writing the input file: the cards, line ends, limits and
// the "not read whole" signal.
#include "shell/cardfile.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>

#include "card.h"

namespace {

std::string Pad(std::string s) {
  s.resize(80, ' ');
  return s;
}

std::string Full(char kind, int n) {
  std::string s(80, 'x');
  s[0] = kind;
  s[1] = static_cast<char>('0' + n % 10);
  return s;
}

// The file fed to a reader piece by piece, as it is read from disk.
CardsRead ReadInPieces(const std::string& bytes, size_t piece) {
  CardReader reader;
  for (size_t i = 0; i < bytes.size(); i += piece)
    if (!reader.Feed(std::string_view(bytes).substr(i, piece))) break;
  return reader.Finish();
}

// The bytes the engine reads from each line of the file: its cards,
// padded to 80 columns as the builder holds them.
std::vector<std::string> EngineCards(const std::string& bytes) {
  std::istringstream in(bytes);
  dg::CardSource source(in);
  std::vector<std::string> cards;
  while (std::optional<dg::Card> c = source.tryRead()) cards.push_back(Pad(c->bytes()));
  return cards;
}

std::string Bytes(const char* s, size_t n) { return std::string(s, n); }

// A line ends at LF or CR LF only; every other byte of it is a column of
// its card, as the engine reads it.
TEST(ReadCards, TakesTheLinesTheEngineReads) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> cards;
    bool whole = true;
    bool cut = false;  // columns past 80 not kept
  };
  const std::string a80(80, 'a');
  const std::vector<Case> cases = {
      {"empty file", "", {}},
      {"CR LF lines", "E1\r\n2 X\r\n", {Pad("E1"), Pad("2 X")}},
      {"no final line end", "E1\r\n9", {Pad("E1"), Pad("9")}},
      {"LF alone ends a line", "A\nB\n", {Pad("A"), Pad("B")}},
      {"an empty line is a blank card", "A\r\nB\r\n\r\nC\r\n", {Pad("A"), Pad("B"), Pad(""), Pad("C")}},
      {"empty lines first", "\r\n\nA\r\n", {Pad(""), Pad(""), Pad("A")}},
      {"empty lines at the end are blank cards", "A\r\n\r\n\n\r\n", {Pad("A"), Pad(""), Pad(""), Pad("")}},
      {"five empty lines", "\r\n\r\n\r\n\r\n\r\n", {Pad(""), Pad(""), Pad(""), Pad(""), Pad("")}},
      {"only line ends", "\r\n\n\r", {Pad(""), Pad(""), Pad("")}},
      {"a CR alone on the last line", "A\r\n\r", {Pad("A"), Pad("")}},
      {"empty lines after a last 9 card are nothing", "A\r\n9\r\n\r\n\n\r", {Pad("A"), Pad("9")}},
      {"empty lines after a 9 card, then a card", "9\r\n\r\n\nA\r\n\r\n",
       {Pad("9"), Pad(""), Pad(""), Pad("A"), Pad("")}},
      // Taken as the end of a list of 30 longitudinal lines, whatever its
      // column 1: the problem reads on.
      {"empty lines after a 9 card with END in columns 4-6", "9  END\r\n\r\n", {Pad("9  END"), Pad("")}},
      // Point 2 of a coordinate T card, whatever its column 1 holds: the
      // run goes on after it.
      {"empty lines after a 9-marked coordinate continuation card",
       "T 9PTPTCOOR      -140.     1870.\r\n9                -110.     1950.\r\n\r\n\n",
       {Pad("T 9PTPTCOOR      -140.     1870."), Pad("9                -110.     1950."), Pad(""), Pad("")}},
      {"a 9 card after a coordinate continuation card ends the run", "T 9PTPTCOOR\r\n9\r\n9\r\n\r\n",
       {Pad("T 9PTPTCOOR"), Pad("9"), Pad("9")}},
      {"a continuation card with the words of a coordinate T card", "T 9PTPTCOOR\r\nT10PTPTCOOR\r\n9\r\n\r\n",
       {Pad("T 9PTPTCOOR"), Pad("T10PTPTCOOR"), Pad("9")}},
      {"a 9 card after a T card by distances ends the run", "T 9PTPTDIST\r\n9\r\n\r\n",
       {Pad("T 9PTPTDIST"), Pad("9")}},
      {"TAB inside a title", "EE  1 BRIDGE\tOVER RIVER\r\n9\r\n",
       {Pad("EE  1 BRIDGE\tOVER RIVER"), Pad("9")}},
      {"line starting with TAB", "A\r\n\tB\r\nC\r\n", {Pad("A"), Pad("\tB"), Pad("C")}},
      {"NUL inside a keyword", Bytes("T 5S\0EWSTAT\r\n9\r\n", 15), {Pad(Bytes("T 5S\0EWSTAT", 11)), Pad("9")}},
      {"line starting with NUL", Bytes("A\r\n\0B\r\n", 7), {Pad("A"), Pad(Bytes("\0B", 2))}},
      {"a last line of one NUL", Bytes("A\r\n\0", 4), {Pad("A"), Pad(Bytes("\0", 1))}},
      {"lone CR inside a line", "A\rB\r\nC\r\n", {Pad("A\rB"), Pad("C")}},
      {"CR first on a line", "\rA\n", {Pad("\rA")}},
      {"CR before CR LF", "A\r\r\n", {Pad("A\r")}},
      {"CR CR between lines", "A\r\rB\n", {Pad("A\r\rB")}},
      {"CR as the file's last byte ends the line", "A\r\nB\r", {Pad("A"), Pad("B")}},
      {"80 columns", a80 + "\r\n", {a80}},
      {"a blank 81st column is padding", a80 + " \r\n", {a80}},
      {"blanks past column 80", a80 + "    \n", {a80}},
      {"an 81st column is not kept", a80 + "b\r\n", {a80}, true, true},
      {"text past column 81 is not kept", a80 + " cd\r\n", {a80}, true, true},
      {"a TAB past column 80 is not kept", a80 + "\t\n", {a80}, true, true},
      {"a CR past column 80 inside the line", a80 + "\rx\r\n", {a80}, true, true},
      {"Latin-1 bytes kept", "\xC4\xE9\xFF\r\n", {Pad("\xC4\xE9\xFF")}},
  };
  for (const Case& c : cases) {
    CardsRead r = ReadCards(c.bytes);
    EXPECT_EQ(r.cards, c.cards) << c.name;
    EXPECT_EQ(r.whole, c.whole) << c.name;
    EXPECT_EQ(r.cutPastColumn80, c.cut) << c.name;
    // The engine reads the same cards, and after them nothing but, after
    // a card that ends its run, the empty lines the builder leaves out.
    std::vector<std::string> engine = EngineCards(c.bytes);
    std::vector<std::string> taken = engine;
    const bool ends = !r.cards.empty() && r.cards.back()[0] == '9' && r.cards.back().substr(3, 3) != "END" &&
                      !IsContinuationCard(r.cards, static_cast<int>(r.cards.size()) - 1);
    while (ends && taken.size() > r.cards.size() && taken.back() == Pad("")) taken.pop_back();
    EXPECT_EQ(taken, r.cards) << c.name;
    // A CR LF pair or a line split between two reads changes nothing.
    for (size_t piece : {1, 2, 3}) {
      CardsRead p = ReadInPieces(c.bytes, piece);
      EXPECT_EQ(p.cards, c.cards) << c.name << " in pieces of " << piece;
      EXPECT_EQ(p.whole, c.whole) << c.name << " in pieces of " << piece;
      EXPECT_EQ(p.cutPastColumn80, c.cut) << c.name << " in pieces of " << piece;
    }
    // Saved and read again, the same cards, byte for byte.
    CardsRead again = ReadCards(WriteCards(r.cards));
    EXPECT_EQ(again.cards, r.cards) << c.name;
    EXPECT_TRUE(again.whole && !again.cutPastColumn80) << c.name;
  }
}

// A file of any size is read no further than the cards kept and what
// tells whether more follows.
TEST(CardReader, AsksForNoMoreThanItNeeds) {
  std::string many;
  for (int i = 0; i < 400; ++i) many += Full('7', i) + "\r\n";
  CardReader reader;
  size_t fed = 0;
  while (fed < many.size() && reader.Feed(std::string_view(many).substr(fed, 1))) ++fed;
  EXPECT_EQ(fed, 300u * 82u);  // stopped at the first byte of card 301
  CardsRead r = reader.Finish();
  EXPECT_EQ(r.cards.size(), 300u);
  EXPECT_FALSE(r.whole);
  EXPECT_EQ(r.stop, CardsRead::Stop::CardLimit);
  EXPECT_EQ(r.stopLine, 301u);

  // Empty lines are cards: a file of them stops at the first one past the
  // cards the document holds.
  std::string empty = "A\r\n" + std::string(1 << 20, '\n');
  CardReader blanks;
  fed = 0;
  while (fed < empty.size() && blanks.Feed(std::string_view(empty).substr(fed, 1))) ++fed;
  EXPECT_EQ(fed, 3u + 299u);
  r = blanks.Finish();
  EXPECT_EQ(r.cards.size(), 300u);
  EXPECT_EQ(r.stop, CardsRead::Stop::CardLimit);
  EXPECT_EQ(r.stopLine, 301u);

  // After a last 9 card, empty lines up to the limit leave the file whole;
  // past it the reader stops and the file counts as not read whole.
  std::string ends(CardReader::kTailLimit, '\n');
  EXPECT_TRUE(ReadCards("A\r\n9\r\n" + ends).whole);
  CardReader longTail;
  EXPECT_FALSE(longTail.Feed("A\r\n9\r\n" + ends + std::string(1 << 20, '\n')));
  CardsRead t = longTail.Finish();
  EXPECT_EQ(t.cards, (std::vector<std::string>{Pad("A"), Pad("9")}));
  EXPECT_FALSE(t.whole);
  EXPECT_EQ(t.stop, CardsRead::Stop::EmptyLines);
  EXPECT_EQ(t.stopLine, 2u + CardReader::kTailLimit + 1u);
  // The same counted in CR LF lines, with a lone CR ending the file.
  t = ReadCards("A\r\n9\r\n" + std::string(CardReader::kTailLimit - 1, '\n') + "\r\n\r");
  EXPECT_EQ(t.stop, CardsRead::Stop::EmptyLines);
  EXPECT_EQ(t.stopLine, 2u + CardReader::kTailLimit + 1u);
}

TEST(ReadCards, TakesAtMost300Cards) {
  std::string many;
  for (int i = 0; i < 350; ++i) many += Full('7', i) + "\r\n";
  CardsRead r = ReadCards(many);
  ASSERT_EQ(r.cards.size(), 300u);
  EXPECT_EQ(r.cards[299], Full('7', 299));
  EXPECT_FALSE(r.whole);

  // Exactly 300 cards, as the builder itself saves a full deck: all taken.
  std::string full;
  for (int i = 0; i < 300; ++i) full += Full('7', i) + "\r\n";
  r = ReadCards(full);
  EXPECT_EQ(r.cards.size(), 300u);
  EXPECT_TRUE(r.whole);

  // Empty lines before a card are cards too: 297 cards, two empty lines
  // and a card fill the deck; one empty line more and the card is not taken.
  std::string blanks;
  for (int i = 0; i < 297; ++i) blanks += Full('7', i) + "\r\n";
  r = ReadCards(blanks + "\r\n\r\n9\r\n");
  ASSERT_EQ(r.cards.size(), 300u);
  EXPECT_EQ(r.cards[297], Pad(""));
  EXPECT_EQ(r.cards[299], Pad("9"));
  EXPECT_TRUE(r.whole);
  r = ReadCards(blanks + "\r\n\r\n\r\n9\r\n");
  ASSERT_EQ(r.cards.size(), 300u);
  EXPECT_EQ(r.cards[299], Pad(""));
  EXPECT_FALSE(r.whole);
  EXPECT_EQ(r.stopLine, 301u);

  // An empty line after 300 cards is a card the engine reads, and one too
  // many; after a 300th card that ends the run it is nothing.
  r = ReadCards(full + "\r\n");
  EXPECT_EQ(r.cards.size(), 300u);
  EXPECT_FALSE(r.whole);
  EXPECT_EQ(r.stopLine, 301u);
  std::string ended;
  for (int i = 0; i < 299; ++i) ended += Full('7', i) + "\r\n";
  r = ReadCards(ended + "9\r\n\r\n\r\n");
  EXPECT_EQ(r.cards.size(), 300u);
  EXPECT_TRUE(r.whole);
  // Those empty lines are cards once a card follows them.
  r = ReadCards(ended + "9\r\n\r\nX\r\n");
  EXPECT_EQ(r.cards.size(), 300u);
  EXPECT_FALSE(r.whole);
  EXPECT_EQ(r.stopLine, 301u);

  // 150 full cards are more than 12,000 bytes and are all read.
  std::string mid;
  for (int i = 0; i < 150; ++i) mid += Full('7', i) + "\r\n";
  ASSERT_GT(mid.size(), 12000u);
  EXPECT_EQ(ReadCards(mid).cards.size(), 150u);
}

// Open's message names the cards read and the line the reading stopped
// at, and why it stopped there.
TEST(NotReadWholeText, SaysWhereTheReadingStopped) {
  std::string blanks = "EE   1\r\n" + std::string(400, '\n') + "9\r\n";
  EXPECT_EQ(NotReadWholeText(ReadCards(blanks)),
            "Only the first 300 cards of the file were read: the reading stopped at its line 301, as "
            "a document holds no more than 300 cards. Saving it will not keep the rest.");
  std::string tail = "EE   1\r\n9\r\n" + std::string(CardReader::kTailLimit + 1, '\n') + "X\r\n";
  EXPECT_EQ(NotReadWholeText(ReadCards(tail)),
            "Only the first 2 cards of the file were read: the reading stopped at its line 4099, empty "
            "line 4097 after the 9 card of line 2; what comes after it is not known. Saving it will "
            "not keep the rest.");
  EXPECT_EQ(NotReadWholeText(ReadCards("9\r\n" + std::string(CardReader::kTailLimit + 1, '\n'))),
            "Only the first card of the file was read: the reading stopped at its line 4098, empty "
            "line 4097 after the 9 card of line 1; what comes after it is not known. Saving it will "
            "not keep the rest.");
  EXPECT_EQ(NotReadWholeText(ReadCards("EE   1\r\n\r\n")), "");
}

TEST(WriteCards, WritesCardsAsStoredWithCrLf) {
  EXPECT_EQ(WriteCards({}), "");
  std::string editorCard(81, ' ');
  editorCard[0] = 'E';
  EXPECT_EQ(WriteCards({"9", editorCard}), "9\r\n" + editorCard + "\r\n");
  // An 81-column editor card reads back as its first 80 columns.
  CardsRead r = ReadCards(WriteCards({editorCard}));
  ASSERT_EQ(r.cards.size(), 1u);
  EXPECT_EQ(r.cards[0], editorCard.substr(0, 80));
  EXPECT_TRUE(r.whole);
}

}  // namespace
