// The back and ahead bent cards: parse and write of the five types.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "editors/span/cardb.h"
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
  f.number = "2";
  f.station = 1000.0;
  f.angle = {false, 5, 3, 7.5};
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

  BentFields back = ParseBentCard(line, 'B', *BentTypeOfLine(line, 'B'));
  EXPECT_EQ(back.number, "2");
  EXPECT_DOUBLE_EQ(back.station, 1000.0);
  EXPECT_EQ(back.angle, f.angle);
  EXPECT_EQ(back.remarks, "PIER 2       ");
  EXPECT_EQ(back.symbology, 1);
  EXPECT_EQ(back.skips[11], 1);
  EXPECT_EQ(back.skips[1], 0);
  EXPECT_EQ(FormatBentCard('B', kBentSkew, back), line);
}

TEST(BentCard, PackedAnglesAsTheEngineReadsThem) {
  // The dialog's angle (sign on the degrees, minutes and seconds not
  // negative), its packed digits, and the engine's unpacking of them.
  struct Case {
    cards::SignedAngle angle;
    const char* cols;
    Unpacked engine;
  };
  const Case cases[] = {
      {{true, 5, 3, 7.5}, " -503075", {-5, -3, -7.5}},  // all three parts carry the sign
      {{true, 0, 30, 0}, " -030000", {0, -30, 0}},      // minus 30 minutes: degrees -0
      {{true, 0, 0, 12.5}, " -000125", {0, 0, -12.5}},
      {{true, 10, 0, 0}, "-1000000", {-10, 0, 0}},
      {{false, 360, 0, 0}, "36000000", {360, 0, 0}},
      {{false, 0, 30, 0}, "  030000", {0, 30, 0}},
      {{false, 45, 30, 59.99}, " 4530600", {45, 30, 60.0}},  // rounds to 600 tenths
      {{true, 99, 59, 59.9}, "-9959599", {-99, -59, -59.9}},
  };
  for (const Case& c : cases) {
    BentFields f;
    f.angle = c.angle;
    CardLine line = FormatBentCard('A', kBentParl, f);
    EXPECT_EQ(Cols(line, 19, 26), c.cols);
    Unpacked u = EngineUnpack(line);
    EXPECT_EQ(u.deg, c.engine.deg) << c.cols;
    EXPECT_EQ(u.min, c.engine.min) << c.cols;
    EXPECT_DOUBLE_EQ(u.sec, c.engine.sec) << c.cols;
    if (c.angle.sec != 59.99) {
      EXPECT_EQ(ParseBentCard(line, 'A', kBentParl).angle, c.angle) << c.cols;
    }
  }
}

TEST(BentCard, SameAndPrevHoldOnlyTheirFields) {
  BentFields f;
  f.railing = 1;
  f.number = "7";
  f.station = 12.5;
  f.angle.deg = 10;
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
  EXPECT_EQ(s.number, "");
  EXPECT_EQ(s.railing, 0);
  EXPECT_EQ(s.remarks, "");
  EXPECT_EQ(s.symbology, 2);
  EXPECT_EQ(s.skips[29], 1);
  BentFields p = ParseBentCard(prev, 'A', kBentFourth);
  EXPECT_EQ(p.railing, 1);
  EXPECT_EQ(p.number, "7");
  EXPECT_DOUBLE_EQ(p.normalDistance, -3.25);
}

TEST(BentCard, TypeByKeyword) {
  struct Case {
    char kind;
    const char* word;
    std::optional<BentType> type;  // nothing: no dialog offers the card
  };
  const Case cases[] = {{'B', "SKEW", kBentSkew},   {'A', "PARL", kBentParl}, {'B', "PSTA", kBentPsta},
                        {'B', "SAME", kBentFourth}, {'A', "PREV", kBentFourth},
                        {'B', "PREV", std::nullopt}, {'A', "SAME", std::nullopt},
                        {'A', "skew", std::nullopt}, {'B', "", std::nullopt}};
  for (const Case& c : cases)
    EXPECT_EQ(BentTypeOfLine(Laid().at(1, std::string(1, c.kind)).at(5, c.word), c.kind), c.type)
        << c.kind << c.word;
}

TEST(BentCard, ConfirmedUnchangedKeepsWhatTheEngineReads) {
  // Hand-typed cards and the examples' bent cards: confirmed at once, each
  // comes back as it was (padded), also where the dialog cannot show it:
  // a railing digit 3, bent numbers 01 and A1, column 50 '0', skip digits
  // 2 and 0, SAME cards with their columns 2-4 and remarks, negative and
  // left-aligned angles, a distance on a SKEW card.
  const CardLine cards[] = {
      "B1 1SKEW     9760. 1500000          ABUTMENT 1   C",
      "A1 2SKEW     9900.-1000000          PIER 2       C",
      "A1 3PSTA     9980.  500000    10000.PIER 3       C",
      "A1 4PREV                        120.ABUTMENT 4   C",
      "B1  SAME                                          0000000000001",
      "B   SAME",
      "A  2PARL     4450. 2000000       60.BENT 2",
      "A  2SKEW    1200.0  -30000",
      "A  2PARL    1200.0-1000000",
      Laid().at(1, "A  2SKEW    1200.0").at(19, "       0").at(37, "SKEW +15 FLAG0"),
      Laid().at(1, "B301SKEW").at(9, "12").at(19, "4530125").at(27, "5.").at(51, "20 1"),
      Laid().at(1, "A A1PSTA").at(19, " -  3000").at(37, "FULL WIDTH RM").at(50, "X"),
      Laid().at(1, "B7 2SAME").at(9, "1000.").at(37, "OLD REMARKS").at(50, "C").at(80, "1"),
  };
  for (const CardLine& card : cards) {
    char kind = card[0];
    std::optional<BentType> type = BentTypeOfLine(card, kind);
    ASSERT_TRUE(type) << card;
    CardLine back = FormatBentCard(kind, *type, ParseBentCard(card, kind, *type), card);
    EXPECT_EQ(Cols(back, 1, 81), Cols(card, 1, 81)) << card;
    if (*type == kBentFourth) continue;
    // The dialog shows the angle the engine unpacks from the card.
    Unpacked engine = EngineUnpack(Cols(card, 1, 18) + [&] {
      std::string p = Cols(card, 19, 26);
      p.erase(std::remove(p.begin(), p.end(), ' '), p.end());
      return p.empty() ? std::string("0") : p;
    }());
    cards::SignedAngle a = ParseBentCard(card, kind, *type).angle;
    EXPECT_EQ(a.negative ? -a.deg : a.deg, engine.deg) << card;
    EXPECT_EQ(a.negative ? -a.min : a.min, engine.min) << card;
    EXPECT_DOUBLE_EQ(a.negative ? -a.sec : a.sec, engine.sec) << card;
  }
}

TEST(BentCard, AngleColumnsReadAsTheEngineReadsThem) {
  // Blanks anywhere are ignored; anything but a sign and digits is
  // unreadable (the engine ends the run on it), and such a card is kept.
  struct Case {
    const char* cols;  // 19-26
    std::optional<long long> value;
  };
  const Case cases[] = {{"  -30000", -30000}, {"4530125 ", 4530125}, {" - 3 0  ", -30}, {"        ", 0},
                        {"+  1    ", 1},      {"45X30125", std::nullopt}, {"  --3   ", std::nullopt},
                        {"    3-  ", std::nullopt}, {"   -    ", std::nullopt}};
  for (const Case& c : cases) {
    CardLine card = Laid().at(1, "B  1SKEW").at(19, c.cols).at(37, "R");
    EXPECT_EQ(EngineInteger(card, 19, 8), c.value) << c.cols;
    EXPECT_EQ(Cols(FormatBentCard('B', kBentSkew, ParseBentCard(card, 'B', kBentSkew), card), 1, 80), card)
        << c.cols;
  }
}

TEST(BentCard, EditingRewritesOnlyTheFieldsChanged) {
  const CardLine card = Laid().at(1, "B301SKEW").at(9, "1200.").at(19, "4530125").at(37, "KEEP ME").at(50, "0")
                            .at(51, "20 1");
  BentFields f = ParseBentCard(card, 'B', kBentSkew);
  f.angle = {true, 0, 30, 0};  // minus 30 minutes
  f.skips[2] = 1;
  f.skips[0] = 0;
  CardLine back = FormatBentCard('B', kBentSkew, f, card);
  EXPECT_EQ(Cols(back, 1, 18), Cols(card, 1, 18));
  EXPECT_EQ(Cols(back, 19, 26), " -030000");
  EXPECT_EQ(Cols(back, 27, 50), Cols(card, 27, 50));
  EXPECT_EQ(Cols(back, 51, 54), " 011");  // line 1 cleared, line 3 set, the rest as typed
  f.railing = 0;
  f.number = "4";
  f.remarks = "NEW";
  back = FormatBentCard('B', kBentSkew, f, card);
  EXPECT_EQ(Cols(back, 1, 8), "B  4SKEW");
  EXPECT_EQ(Cols(back, 37, 50), "NEW          0");
}

TEST(BentCard, ReadBackRules) {
  // Hand-typed fields: station and distance left-aligned, a railing digit 3,
  // seconds "75 " in 24-26, remarks of 13 characters, a skip digit 2.
  CardLine line = Laid().at(1, "B3 4PARL").at(9, "12").at(19, " 1203").at(24, "75 ").at(27, "5")
                      .at(37, "ABCDEFGHIJKLM").at(50, "X").at(51, "2").at(52, "1");
  BentFields f = ParseBentCard(line, 'B', kBentParl);
  EXPECT_EQ(f.railing, 1);
  EXPECT_EQ(f.number, "4");
  EXPECT_DOUBLE_EQ(f.station, 0.0012);  // "12" left-aligned: blanks are no digits
  // The angle is the whole number of columns 19-26, " 120375 ", as the
  // engine reads it: 1 degree, 20 minutes, 37.5 seconds.
  EXPECT_EQ(f.angle, (cards::SignedAngle{false, 1, 20, 37.5}));
  EXPECT_DOUBLE_EQ(f.normalDistance, 0.0005);
  EXPECT_EQ(f.remarks, "ABCDEFGHIJKLM");
  EXPECT_EQ(f.symbology, -1);
  EXPECT_EQ(f.skips[0], 1);  // the hand-typed 2 skips the line, as for the engine
  EXPECT_EQ(f.skips[1], 1);
  EXPECT_EQ(ParseBentCard(Laid().at(1, "B0"), 'B', kBentSkew).railing, 0);
  EXPECT_EQ(ParseBentCard(Laid().at(1, "BX"), 'B', kBentSkew).railing, 0);
}

}  // namespace
