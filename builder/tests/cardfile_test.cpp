// Reading and writing the input file: the cards, line ends, limits and
// the "not read whole" signal.
#include "shell/cardfile.h"

#include <gtest/gtest.h>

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

TEST(ReadCards, SplitsLinesAndPadsTo80) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> cards;
    bool whole;
  };
  const std::vector<Case> cases = {
      {"empty file", "", {}, true},
      {"CR LF lines", "E1\r\n2 X\r\n", {Pad("E1"), Pad("2 X")}, true},
      {"no final line end", "E1\r\n9", {Pad("E1"), Pad("9")}, true},
      {"third line empty ends the file", "A\r\nB\r\n\r\nC\r\n", {Pad("A"), Pad("B")}, false},
      {"empty line at the very end", "A\r\n\r\n", {Pad("A")}, true},
      {"TAB after first character: two cards", "A\tBC\r\n", {Pad("A"), Pad("BC")}, true},
      {"line starting with TAB ends the file", "A\r\n\tB\r\n", {Pad("A")}, false},
      {"NUL inside a line splits it", std::string("AB\0CD\r\n", 7), {Pad("AB"), Pad("CD")}, true},
      {"NUL at line start ends the file", std::string("A\r\n\0B", 5), {Pad("A")}, false},
      {"trailing NUL only", std::string("A\r\n\0", 4), {Pad("A")}, true},
      {"LF alone ends a line", "A\nB\n", {Pad("A"), Pad("B")}, true},
      {"CR alone ends a line", "A\rB\r", {Pad("A"), Pad("B")}, true},
      {"81st column dropped", std::string(80, 'a') + "b\r\n", {std::string(80, 'a')}, true},
      {"text past column 81 is lost and told",
       std::string(80, 'a') + " cd\r\n",
       {std::string(80, 'a')},
       false},
      {"blanks past column 81 carry nothing", std::string(80, 'a') + "   \r\n",
       {std::string(80, 'a')}, true},
      {"Latin-1 bytes kept", "\xC4\xE9\xFF\r\n", {Pad("\xC4\xE9\xFF")}, true},
  };
  for (const Case& c : cases) {
    CardsRead r = ReadCards(c.bytes);
    EXPECT_EQ(r.cards, c.cards) << c.name;
    EXPECT_EQ(r.whole, c.whole) << c.name;
    // A CR LF pair or a line split between two reads changes nothing.
    for (size_t piece : {1, 2, 3}) {
      CardsRead p = ReadInPieces(c.bytes, piece);
      EXPECT_EQ(p.cards, c.cards) << c.name << " in pieces of " << piece;
      EXPECT_EQ(p.whole, c.whole) << c.name << " in pieces of " << piece;
    }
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

  // After the last card, line ends up to the limit leave the file whole;
  // past it the reader stops and the file counts as not read whole.
  std::string ends(CardReader::kTailLimit, '\n');
  EXPECT_TRUE(ReadCards("A\r\n" + ends).whole);
  EXPECT_FALSE(ReadCards("A\r\n" + ends + "\n").whole);
  CardReader longTail;
  EXPECT_FALSE(longTail.Feed("A\r\n" + ends + std::string(1 << 20, '\0')));
  CardsRead t = longTail.Finish();
  EXPECT_EQ(t.cards, std::vector<std::string>{Pad("A")});
  EXPECT_FALSE(t.whole);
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

  // 150 full cards are more than 12,000 bytes and are all read.
  std::string mid;
  for (int i = 0; i < 150; ++i) mid += Full('7', i) + "\r\n";
  ASSERT_GT(mid.size(), 12000u);
  EXPECT_EQ(ReadCards(mid).cards.size(), 150u);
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
