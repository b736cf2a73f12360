// The problem identification card: parse and write.
#include "editors/problem/comment.h"

#include <gtest/gtest.h>

#include "cards_helpers.h"

namespace {

TEST(ProblemCard, WritesUnitsNumberTitleAndCont) {
  ProblemCardFields f;
  f.inputUnits = 0;
  f.outputUnits = 1;
  f.number = "12";
  f.title = "TWIN BRIDGES";
  f.cont = 1;
  CardLine line = FormatProblemCard(f);
  EXPECT_EQ(Cols(line, 1, 8), "EM  12  ");
  EXPECT_EQ(Cols(line, 9, 21), "TWIN BRIDGES ");
  EXPECT_EQ(Cols(line, 77, 80), "CONT");
  EXPECT_EQ(line.size(), 81u);

  // A title of 68 characters fills 9-76 and CONT still follows.
  f.title = std::string(68, 'T');
  line = FormatProblemCard(f);
  EXPECT_EQ(Cols(line, 9, 76), std::string(68, 'T'));
  EXPECT_EQ(Cols(line, 77, 80), "CONT");
}

TEST(ProblemCard, CommentCardWithoutInputUnits) {
  ProblemCardFields f;
  f.title = "SECOND LINE OF THE TITLE";
  CardLine line = FormatProblemCard(f);
  EXPECT_EQ(Cols(line, 1, 8), "*       ");
  EXPECT_EQ(Cols(line, 9, 32), "SECOND LINE OF THE TITLE");
  EXPECT_EQ(Cols(line, 77, 80), "    ");
}

TEST(ProblemCard, ParsesWhatItWritesAndDropsWhatItMust) {
  std::string card = "EM  12  TWIN BRIDGES";
  card.resize(76, ' ');
  card += "CONT";
  ProblemCardFields f = ParseProblemCard(card);
  EXPECT_EQ(f.inputUnits, 0);
  EXPECT_EQ(f.outputUnits, 1);
  EXPECT_EQ(f.number, "12  ");
  EXPECT_EQ(f.title, ("TWIN BRIDGES" + std::string(56, ' ')));
  EXPECT_EQ(f.cont, 1);
  EXPECT_EQ(FormatProblemCard(f).substr(0, 80), card);

  // 'B' in column 2: no output units shown; a new card made of these
  // fields has column 2 blank (the edited card keeps it, below).
  f = ParseProblemCard("MB  7   X");
  EXPECT_EQ(f.inputUnits, 1);
  EXPECT_EQ(f.outputUnits, -1);
  EXPECT_EQ(Cols(FormatProblemCard(f), 1, 8), "M   7   ");

  // A '*' card is also the title card of every later problem: the engine
  // takes its number from columns 5-8, so editing keeps it.
  f = ParseProblemCard("*   0002 SECOND PROBLEM");
  EXPECT_EQ(f.inputUnits, -1);
  EXPECT_EQ(f.number, "0002");
  EXPECT_EQ(Cols(FormatProblemCard(f), 1, 23), "*   0002 SECOND PROBLEM");
  f = ParseProblemCard("*M   301FLAT CROSSING");
  f.number = " 302";
  EXPECT_EQ(Cols(FormatProblemCard(f), 1, 21), "*M   302FLAT CROSSING");

  // A blank line and a short line: nothing chosen, blank texts.
  f = ParseProblemCard("");
  EXPECT_EQ(f.inputUnits, -1);
  EXPECT_EQ(f.outputUnits, -1);
  EXPECT_EQ(f.title, std::string(68, ' '));
  EXPECT_EQ(f.cont, 0);
}

TEST(ProblemCard, ConfirmedUnchangedKeepsWhatTheEngineReads) {
  // The examples' title and continuation cards and hand-typed ones: a
  // continuation card's columns 2-4, 'B' in column 2, a title running into
  // columns 77-80, a 'C' there that is not CONT.
  const std::string longTitle = "EE   7  " + std::string(68, 'T') + "LAST";
  const CardLine cards[] = {
      "EE   101CURVED BRIDGE OVER MILL CREEK - TANGENT, 3 DEG CURVE, TANGENT       CONT",
      "*THREE SPANS, SKEWED BENTS, RAILINGS, SUPERELEVATION TRANSITION",
      "*M   301FLAT CROSSING - ONE TANGENT, LEVEL CROWN, TWO LINE BLOCKS",
      "ETHIS CONTINUATION CARD IS ECHOED, THEN REJECTED",
      "EB  A7  BOTH UNITS LETTER",
      longTitle,
      Laid().at(1, "MM  12  TITLE").at(77, "CX Z"),
  };
  for (const CardLine& card : cards) {
    CardLine back = FormatProblemCard(ParseProblemCard(card), card);
    EXPECT_EQ(Cols(back, 1, 81), Cols(card, 1, 81)) << card;
  }
  EXPECT_EQ(ParseProblemCard(cards[6]).cont, 0);  // only CONT continues the title

  // Edited, only the fields changed are written.
  ProblemCardFields f = ParseProblemCard(cards[4]);
  f.title = "NEW";
  CardLine back = FormatProblemCard(f, cards[4]);
  EXPECT_EQ(Cols(back, 1, 12), "EB  A7  NEW ");
  f.outputUnits = 1;
  f.cont = 1;
  back = FormatProblemCard(f, cards[4]);
  EXPECT_EQ(Cols(back, 1, 12), "EM  A7  NEW ");
  EXPECT_EQ(Cols(back, 77, 80), "CONT");
  f = ParseProblemCard(cards[0]);
  f.cont = 0;
  EXPECT_EQ(Cols(FormatProblemCard(f, cards[0]), 63, 80), "TANGENT           ");
  f = ParseProblemCard(cards[1]);
  f.title = "X";
  EXPECT_EQ(Cols(FormatProblemCard(f, cards[1]), 1, 10), "*THREE SX ");
}

}  // namespace
