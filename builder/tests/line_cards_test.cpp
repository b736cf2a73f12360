// The longitudinal line cards: parse and write of the eleven kinds.
#include <gtest/gtest.h>

#include "editors/lines/card7.h"
#include "cards_helpers.h"

namespace {

TEST(LineCard, ChordCard) {
  Card7Fields f;
  f.lineNumber = 3;
  f.value[0] = -12.5;
  f.value[1] = 99;  // a chord has one value
  f.skip = 1;
  f.remarks = "BEAM 1";
  f.symbology = 0;
  CardLine line = FormatCard7(kCard7Crd, f);
  EXPECT_EQ(Cols(line, 1, 8), "7 3CRD  ");
  EXPECT_EQ(Cols(line, 9, 18), "   -125000");
  EXPECT_EQ(Cols(line, 19, 48), std::string(30, ' '));
  EXPECT_EQ(Cols(line, 49, 80), "1BEAM 1" + std::string(24, ' ') + "B");
  auto [kind, back] = ParseCard7(line);
  EXPECT_EQ(kind, kCard7Crd);
  EXPECT_EQ(back.lineNumber, 3);
  EXPECT_DOUBLE_EQ(back.value[0], -12.5);
  EXPECT_EQ(back.skip, 1);
  EXPECT_EQ(back.symbology, 0);
  EXPECT_EQ(FormatCard7(kind, back), line);
}

TEST(LineCard, ValuesOfEachKind) {
  struct Case {
    int kind;
    const char* word;
    int values;  // how many of the four values the card holds
    bool skip;   // whether column 49 is written
  };
  const Case cases[] = {
      {kCard7Crd, "CRD", 1, true}, {kCard7Arc, "ARC", 1, true},  {kCard7Rlg, "RLG", 1, false},
      {kCard7Par, "PAR", 1, false}, {kCard7Pia, "PIA", 1, false}, {kCard7Pib, "PIB", 1, false},
      {kCard7Cos, "COS", 3, true}, {kCard7Stp, "STP", 3, true},  {kCard7Ctp, "CTP", 3, true},
      {kCard7Cor, "COR", 4, true},
  };
  const double v[4] = {12.5, 1050.25, 2, 999999.9999};
  const char* const cols[4] = {"    125000", "  10502500", "     20000", "9999999999"};
  for (const Case& c : cases) {
    Card7Fields f;
    f.lineNumber = 12;
    f.referenceLine = "5";
    for (int k = 0; k < 4; ++k) f.value[k] = v[k];
    f.skip = 1;
    CardLine line = FormatCard7(c.kind, f);
    EXPECT_EQ(line.size(), 81u) << c.word;
    EXPECT_EQ(Cols(line, 1, 6), std::string("712") + c.word);
    bool ref = !c.skip;
    EXPECT_EQ(Cols(line, 7, 8), ref ? "5 " : "  ") << c.word;
    for (int k = 0; k < 4; ++k)
      EXPECT_EQ(Cols(line, 9 + 10 * k, 18 + 10 * k), k < c.values ? cols[k] : "          ")
          << c.word << k;
    EXPECT_EQ(Cols(line, 49, 49), c.skip ? "1" : " ") << c.word;
    EXPECT_EQ(Cols(line, 80, 80), " ");  // no symbology chosen
    auto [kind, back] = ParseCard7(line);
    EXPECT_EQ(kind, c.kind);
    for (int k = 0; k < c.values; ++k) EXPECT_DOUBLE_EQ(back.value[k], v[k]) << c.word << k;
  }
}

TEST(LineCard, EndCardAndUnknownWords) {
  Card7Fields f;
  f.lineNumber = 6;
  f.remarks = "X";
  EXPECT_EQ(FormatCard7(kCard7End, f), "7 6END");
  for (const char* word : {"END", "arc", "XYZ", "   "}) {
    auto [kind, back] = ParseCard7(Laid().at(1, "7 4").at(4, word).at(9, "    125000"));
    EXPECT_EQ(kind, kCard7End) << word;
    EXPECT_EQ(back.lineNumber, 4);
    EXPECT_EQ(FormatCard7(kind, back), "7 4END");
  }
}

TEST(LineCard, TextsAndFlagsReadBack) {
  std::string full = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123";  // 30 characters, columns 50-79
  // PAR reads 29 remark characters and never a skip flag.
  CardLine par = Laid().at(1, "7 2PAR 1 ").at(9, "12").at(49, "1").at(50, full).at(80, "E");
  auto [kind, f] = ParseCard7(par);
  EXPECT_EQ(kind, kCard7Par);
  EXPECT_EQ(f.referenceLine, " 1");
  EXPECT_DOUBLE_EQ(f.value[0], 0.0012);  // "12" then blanks, which are no digits
  EXPECT_EQ(f.remarks, full.substr(0, 29));
  EXPECT_EQ(f.skip, 0);
  EXPECT_EQ(f.symbology, 2);
  CardLine again = FormatCard7(kind, f);
  EXPECT_EQ(Cols(again, 49, 80), " " + full.substr(0, 29) + " E");

  // An arc reads all 30; a skip digit 1 to 9 shows as set, 0 as clear.
  CardLine arc = Laid().at(1, "7 1ARC").at(49, "7").at(50, full).at(80, "Q");
  std::tie(kind, f) = ParseCard7(arc);
  EXPECT_EQ(f.remarks, full);
  EXPECT_EQ(f.skip, 1);
  EXPECT_EQ(f.symbology, -1);
  EXPECT_EQ(Cols(FormatCard7(kind, f), 49, 80), "1" + full + " ");
  EXPECT_EQ(ParseCard7(Laid().at(1, "7 1ARC").at(49, "0")).second.skip, 0);

  // A short reference line text and short remarks keep the columns after them.
  Card7Fields r;
  r.referenceLine = "5";
  r.remarks = "R";
  r.symbology = 3;
  CardLine rlg = FormatCard7(kCard7Rlg, r);
  EXPECT_EQ(Cols(rlg, 7, 8), "5 ");
  EXPECT_EQ(Cols(rlg, 50, 80), "R" + std::string(29, ' ') + "S");
}

}  // namespace
