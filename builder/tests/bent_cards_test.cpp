// The back and ahead bent cards: parse and write of the five types.
#include <gtest/gtest.h>

#include "cardb.h"
#include "cards_helpers.h"

namespace {

// The engine's unpacking of columns 19-26, truncating toward zero.
struct Unpacked {
  long long deg, min;
  double sec;
};
Unpacked EngineUnpack(const CardLine& line) {
  long long p = std::stoll(Cols(line, 19, 26));
  long long d = p / 100000, n = p / 1000 - 100 * d;
  return {d, n, static_cast<double>(p - 1000 * (100 * d + n)) / 10};
}

TEST(BentCard, SkewBackBent) {
  BentFields f;
  f.number = 2;
  f.station = 1000.0;
  f.deg = 5;
  f.min = 3;
  f.sec = 7.5;
  f.normalDistance = 77;  // not on a SKEW card
  f.remarks = "PIER 2";
  f.symbology = 1;
  f.skips[0] = f.skips[11] = 1;
  CardLine line = FormatBentCard('B', kBentSkew, f);
  EXPECT_EQ(Cols(line, 1, 18), "B  2SKEW  10000000");
  EXPECT_EQ(Cols(line, 19, 26), "  503075");
  EXPECT_EQ(Cols(line, 27, 36), std::string(10, ' '));
  EXPECT_EQ(Cols(line, 37, 50), "PIER 2       C");
  EXPECT_EQ(Cols(line, 51, 80), "1          1" + std::string(18, ' '));
  Unpacked u = EngineUnpack(line);
  EXPECT_EQ(u.deg, 5);
  EXPECT_EQ(u.min, 3);
  EXPECT_DOUBLE_EQ(u.sec, 7.5);

  BentFields back = ParseBentCard(line, 'B', BentTypeOfLine(line));
  EXPECT_EQ(back.number, 2);
  EXPECT_DOUBLE_EQ(back.station, 1000.0);
  EXPECT_EQ(back.deg, 5);
  EXPECT_EQ(back.min, 3);
  EXPECT_DOUBLE_EQ(back.sec, 7.5);
  EXPECT_EQ(back.remarks, "PIER 2       ");
  EXPECT_EQ(back.symbology, 1);
  EXPECT_EQ(back.skips[11], 1);
  EXPECT_EQ(back.skips[1], 0);
  EXPECT_EQ(FormatBentCard('B', kBentSkew, back), line);
}

TEST(BentCard, PackedAnglesAsTheEngineReadsThem) {
  struct Case {
    int deg, min;
    double sec;
    const char* cols;
    Unpacked engine;
  };
  const Case cases[] = {
      {-5, 3, 7.5, " -503075", {-5, -3, -7.5}},  // all three parts carry the sign
      {360, 0, 0, "36000000", {360, 0, 0}},
      {0, 30, 0, "  030000", {0, 30, 0}},
      {45, 30, 59.99, " 4530600", {45, 30, 60.0}},  // rounds to 600 tenths
      {-99, 59, 59.9, "-9959599", {-99, -59, -59.9}},
  };
  for (const Case& c : cases) {
    BentFields f;
    f.deg = c.deg;
    f.min = c.min;
    f.sec = c.sec;
    CardLine line = FormatBentCard('A', kBentParl, f);
    EXPECT_EQ(Cols(line, 19, 26), c.cols) << c.deg;
    Unpacked u = EngineUnpack(line);
    EXPECT_EQ(u.deg, c.engine.deg) << c.cols;
    EXPECT_EQ(u.min, c.engine.min) << c.cols;
    EXPECT_DOUBLE_EQ(u.sec, c.engine.sec) << c.cols;
  }
}

TEST(BentCard, SameAndPrevHoldOnlyTheirFields) {
  BentFields f;
  f.railing = 1;
  f.number = 7;
  f.station = 12.5;
  f.deg = 10;
  f.normalDistance = -3.25;
  f.remarks = "ABUT";
  f.symbology = 2;
  f.skips[29] = 1;
  CardLine same = FormatBentCard('B', kBentFourth, f);
  EXPECT_EQ(Cols(same, 1, 8), "B   SAME");
  EXPECT_EQ(Cols(same, 9, 49), std::string(41, ' '));
  EXPECT_EQ(Cols(same, 50, 50), "S");
  EXPECT_EQ(Cols(same, 80, 80), "1");

  CardLine prev = FormatBentCard('A', kBentFourth, f);
  EXPECT_EQ(Cols(prev, 1, 18), "A1 7PREV    125000");
  EXPECT_EQ(Cols(prev, 19, 26), std::string(8, ' '));
  EXPECT_EQ(Cols(prev, 27, 50), "    -32500ABUT         S");

  // Editing: SAME read by the back editor keeps nothing but symbology and skips.
  BentFields s = ParseBentCard(prev, 'B', kBentFourth);
  EXPECT_EQ(s.number, 0);
  EXPECT_EQ(s.railing, 0);
  EXPECT_EQ(s.remarks, "");
  EXPECT_EQ(s.symbology, 2);
  EXPECT_EQ(s.skips[29], 1);
  BentFields p = ParseBentCard(prev, 'A', kBentFourth);
  EXPECT_EQ(p.railing, 1);
  EXPECT_EQ(p.number, 7);
  EXPECT_DOUBLE_EQ(p.normalDistance, -3.25);
}

TEST(BentCard, TypeByKeyword) {
  struct Case {
    const char* word;
    BentType type;
  };
  const Case cases[] = {{"SKEW", kBentSkew}, {"PARL", kBentParl}, {"PSTA", kBentPsta},
                        {"SAME", kBentFourth}, {"PREV", kBentFourth}, {"skew", kBentFourth},
                        {"", kBentFourth}};
  for (const Case& c : cases)
    EXPECT_EQ(BentTypeOfLine(Laid().at(1, "A").at(5, c.word)), c.type) << c.word;
  // Editing a SAME card in the ahead editor writes PREV.
  CardLine line = Laid().at(1, "A").at(5, "SAME");
  BentType t = BentTypeOfLine(line);
  EXPECT_EQ(Cols(FormatBentCard('A', t, ParseBentCard(line, 'A', t)), 5, 8), "PREV");
}

TEST(BentCard, ReadBackRules) {
  // Hand-typed fields: station and distance left-aligned, a railing digit 3,
  // seconds "75 " in 24-26, remarks of 13 characters, a skip digit 2.
  CardLine line = Laid().at(1, "B3 4PARL").at(9, "12").at(19, " 1203").at(24, "75 ").at(27, "5")
                      .at(37, "ABCDEFGHIJKLM").at(50, "X").at(51, "2").at(52, "1");
  BentFields f = ParseBentCard(line, 'B', kBentParl);
  EXPECT_EQ(f.railing, 1);
  EXPECT_EQ(f.number, 4);
  EXPECT_DOUBLE_EQ(f.station, 120000.0);  // BlankToZero: 1200000000 / 10^4
  EXPECT_EQ(f.deg, 12);
  EXPECT_EQ(f.min, 3);
  EXPECT_DOUBLE_EQ(f.sec, 75.0);  // "75 " after BlankToZero is 750 tenths
  EXPECT_DOUBLE_EQ(f.normalDistance, 500000.0);
  EXPECT_EQ(f.remarks, "ABCDEFGHIJKLM");
  EXPECT_EQ(f.symbology, -1);
  EXPECT_EQ(f.skips[0], 1);  // the hand-typed 2 skips the line, as for the engine
  EXPECT_EQ(f.skips[1], 1);
  // A SKEW card read by the back bent editor takes its seconds as they stand.
  CardLine skew = line;
  skew.replace(4, 4, "SKEW");
  EXPECT_DOUBLE_EQ(ParseBentCard(skew, 'B', kBentSkew).sec, 7.5);
  EXPECT_DOUBLE_EQ(ParseBentCard(skew, 'A', kBentSkew).sec, 75.0);
  EXPECT_EQ(ParseBentCard(Laid().at(1, "B0"), 'B', kBentSkew).railing, 0);
  EXPECT_EQ(ParseBentCard(Laid().at(1, "BX"), 'B', kBentSkew).railing, 0);
}

}  // namespace
