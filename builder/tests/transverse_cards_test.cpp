// The transverse line cards: parse and write of the eleven forms.
#include <gtest/gtest.h>

#include <cmath>

#include "cards_helpers.h"
#include "editors/span/cardb.h"
#include "editors/transverse/cardt.h"

namespace {

// The engine's unpacking of a T card's packed angle (columns 25-32 read
// with 4 implied decimals).
struct Angle {
  long long deg, min;
  double sec;
};
Angle EngineUnpack(const CardLine& line) {
  std::string field = Cols(line, 25, 32);
  double v = field.find('.') != std::string::npos ? std::stod(field)  // a written point
                                                  : static_cast<double>(std::stoll(field)) / 10000;
  long long d = static_cast<long long>(std::trunc(v / 10));
  long long r = static_cast<long long>(std::trunc((v - 10 * d) * 10000 + (v < 0 ? -0.5 : 0.5)));
  long long m = r / 1000;
  return {d, m, static_cast<double>(r - 1000 * m) / 10};
}

TEST(TCard, ParallelNormal) {
  TCardFields f;
  f.lineNumber = 1;
  f.bent1 = 0;
  f.value1 = 10.5;
  f.refLine1 = "7";  // not on this form
  f.railingFlag = 1;
  f.remarks = "TL1";
  f.skips[1] = f.skips[29] = 1;
  CardLine line = FormatTCard(kTParlNorm, f);
  EXPECT_EQ(Cols(line, 1, 12), "T 1PARLNORMA");
  EXPECT_EQ(Cols(line, 13, 22), "    105000");
  EXPECT_EQ(Cols(line, 23, 35), std::string(13, ' '));
  EXPECT_EQ(Cols(line, 36, 50), "1TL1           ");
  EXPECT_EQ(Cols(line, 51, 80), " 1" + std::string(27, ' ') + "1");
  auto [kind, back] = ParseTCard(line);
  EXPECT_EQ(kind, kTParlNorm);
  EXPECT_EQ(back.bent1, 0);
  EXPECT_EQ(FormatTCard(kind, back), line);
  f.bent1 = -1;  // no bent chosen: 'B'
  EXPECT_EQ(Cols(FormatTCard(kTParlNorm, f), 12, 12), "B");
}

TEST(TCard, FieldsOfEachForm) {
  struct Case {
    int kind;
    const char* keywords;
    const char* cols12to35;  // bent, value1, refLine1, value2 or angle, bent2, refLine2
  };
  const Case cases[] = {
      {kTParlNorm, "PARLNORM", "A    125000             "},
      {kTParlDist, "PARLDIST", "A    1250003            "},
      {kTParlProp, "PARLPROP", "A    1250003            "},
      {kTAnglDist, "ANGLDIST", "A    1250003  4530155   "},
      {kTAnglProp, "ANGLPROP", "A    1250003  4530155   "},
      {kTPtptDist, "PTPTDIST", "A    1250003    20000B12"},
      {kTPtptProp, "PTPTPROP", "A    1250003    20000B12"},
      {kTPtptCoor, "PTPTCOOR", "     125000     20000   "},
      {kTSkewStat, "SKEWSTAT", "     125000   4530155   "},
      {kTConsDist, "CONSDIST", "A    125000             "},
      {kTConsProp, "CONSPROP", "A    125000             "},
  };
  for (const Case& c : cases) {
    TCardFields f;
    f.lineNumber = 20;
    f.bent1 = 0;
    f.value1 = 12.5;
    f.refLine1 = "3";
    f.value2 = 2;
    f.angle = {false, 45, 30, 15.5};
    f.bent2 = 1;
    f.refLine2 = "12";
    CardLine line = FormatTCard(c.kind, f);
    EXPECT_EQ(Cols(line, 1, 11), std::string("T20") + c.keywords);
    EXPECT_EQ(Cols(line, 12, 35), c.cols12to35) << c.keywords;
    auto [kind, back] = ParseTCard(line);
    EXPECT_EQ(kind, c.kind);
    EXPECT_EQ(FormatTCard(kind, back), line) << c.keywords;
  }
}

TEST(TCard, PackedAnglesAsTheEngineReadsThem) {
  struct Case {
    int deg, min;
    double sec;
    const char* cols;
    Angle engine;
  };
  const Case cases[] = {
      {45, 30, 15.5, " 4530155", {45, 30, 15.5}},
      {12, 5, 7.5, " 1205075", {12, 5, 7.5}},
      {0, 0, 0, "  000000", {0, 0, 0}},
      {0, 0, 59.99, "  000600", {0, 0, 60.0}},  // 600 tenths: the engine reads 60.0 seconds
      {359, 59, 59.9, "35959599", {359, 59, 59.9}},
  };
  for (const Case& c : cases) {
    TCardFields f;
    f.angle = {false, c.deg, c.min, c.sec};
    CardLine line = FormatTCard(kTSkewStat, f);
    EXPECT_EQ(Cols(line, 25, 32), c.cols);
    Angle a = EngineUnpack(line);
    EXPECT_EQ(a.deg, c.engine.deg) << c.cols;
    EXPECT_EQ(a.min, c.engine.min) << c.cols;
    EXPECT_NEAR(a.sec, c.engine.sec, 1e-9) << c.cols;
    auto [kind, back] = ParseTCard(line);
    EXPECT_EQ(back.angle.deg, c.deg);
    EXPECT_EQ(back.angle.min, c.min);
  }
}

// The engine takes 'A' (ahead) and 'B' (back) in columns 12 and 33 and
// refuses any other letter: no bent is chosen for it. A new card with no
// bent chosen gets 'B'; a card written from the dialog opened on a card
// writes a blank there, so the kept-card step keeps the card's letter.
TEST(TCard, BentLettersAsTheEngineReadsThem) {
  struct Case {
    char letter;
    int bent;
    char written, edited;
  };
  const Case cases[] = {{'A', 0, 'A', 'A'}, {'B', 1, 'B', 'B'}, {' ', -1, 'B', ' '},
                        {'X', -1, 'B', ' '}, {'a', -1, 'B', ' '}, {'b', -1, 'B', ' '}};
  for (const Case& c : cases) {
    const std::string l(1, c.letter);
    for (const char* words : {"PARLNORM", "ANGLDIST", "CONSPROP", "PTPTDIST", "PTPTPROP"}) {
      SCOPED_TRACE(std::string(words) + " '" + l + "'");
      auto [kind, f] = ParseTCard(Laid().at(1, "T 1").at(4, words).at(12, l).at(33, l));
      EXPECT_EQ(f.bent1, c.bent);
      EXPECT_EQ(Cols(FormatTCard(kind, f), 12, 12), std::string(1, c.written));
      EXPECT_EQ(Cols(FormatEditedTCard(kind, f), 12, 12), std::string(1, c.edited));
      if (kind != kTPtptDist && kind != kTPtptProp) continue;
      EXPECT_EQ(f.bent2, c.bent);
      EXPECT_EQ(Cols(FormatTCard(kind, f), 33, 33), std::string(1, c.written));
      EXPECT_EQ(Cols(FormatEditedTCard(kind, f), 33, 33), std::string(1, c.edited));
    }
  }
}

TEST(TCard, FormByWords) {
  struct Case {
    const char* words;
    int kind;
  };
  const Case cases[] = {
      {"PARLNORM", kTParlNorm}, {"PARLDIST", kTParlDist}, {"PARLPROP", kTParlProp},
      {"PARLXXXX", kTParlProp}, {"ANGLDIST", kTAnglDist}, {"ANGL    ", kTAnglProp},
      {"PTPTDIST", kTPtptDist}, {"PTPTPROP", kTPtptProp}, {"PTPTABCD", kTPtptCoor},
      {"SKEWSTAT", kTSkewStat}, {"SKEW    ", kTSkewStat}, {"SKEWXXXX", kTSkewStat},
      {"CONSDIST", kTConsDist}, {"CONSPROP", kTConsProp}, {"CONS    ", kTConsProp},
      {"PARANORM", -1},         {"parlnorm", -1},         {"        ", -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ParseTCard(Laid().at(1, "T 1").at(4, c.words)).first, c.kind) << c.words;
}

TEST(TCard, ReadBackRules) {
  std::string rem14 = "ABCDEFGHIJKLMN";
  CardLine line = Laid().at(1, "T 2PTPTDIST ").at(13, "12").at(23, "4 ").at(25, "5").at(33, "X")
                      .at(34, " 9").at(36, "2").at(37, rem14).at(51, "2").at(52, "1");
  auto [kind, f] = ParseTCard(line);
  EXPECT_EQ(kind, kTPtptDist);
  EXPECT_EQ(f.bent1, -1);  // a blank is no bent: the engine refuses it
  EXPECT_DOUBLE_EQ(f.value1, 0.0012);  // "12" and blanks: the blanks are no digits
  EXPECT_EQ(f.refLine1, "4 ");
  EXPECT_DOUBLE_EQ(f.value2, 0.0005);  // "5" and blanks over 8 columns
  EXPECT_EQ(f.bent2, -1);  // so is an 'X'
  EXPECT_EQ(f.refLine2, " 9");
  EXPECT_EQ(f.railingFlag, 1);  // any digit 1 to 9 sets it, as for the engine
  EXPECT_EQ(f.remarks, rem14);
  EXPECT_EQ(f.skips[0], 1);  // a hand-typed 2 skips the line, as 1 does
  EXPECT_EQ(f.skips[1], 1);
  CardLine again = FormatTCard(kind, f);
  EXPECT_EQ(Cols(again, 33, 52), "B 91" + rem14 + "11");
  // CONS/DIST reads and writes 13 remark characters.
  CardLine cons = Laid().at(1, "T 3CONSDISTA").at(37, rem14);
  std::tie(kind, f) = ParseTCard(cons);
  EXPECT_EQ(f.remarks, rem14.substr(0, 13));
  EXPECT_EQ(Cols(FormatTCard(kind, f), 37, 50), rem14.substr(0, 13) + " ");
}

// The engine takes any digit 1 to 9 in a flag column as set: editing a
// card must not clear a hand-typed 2 (which would bring back a skipped
// line), and writes it as 1.
TEST(TCard, FlagColumnsAsTheEngineReadsThem) {
  struct Case {
    char c;
    int set;
  };
  const Case cases[] = {{' ', 0}, {'0', 0}, {'1', 1}, {'2', 1}, {'9', 1}, {'X', 0}};
  for (const Case& c : cases) {
    std::string flag(1, c.c);
    CardLine t = Laid().at(1, "T 1PARLNORMA").at(36, flag).at(51, flag).at(80, flag);
    auto [kind, f] = ParseTCard(t);
    EXPECT_EQ(f.railingFlag, c.set) << c.c;
    EXPECT_EQ(f.skips[0], c.set) << c.c;
    EXPECT_EQ(f.skips[29], c.set) << c.c;
    std::string written(1, c.set ? '1' : ' ');
    CardLine again = FormatTCard(kind, f);
    EXPECT_EQ(Cols(again, 36, 36) + Cols(again, 51, 51) + Cols(again, 80, 80), written + written + written)
        << c.c;
    CardLine b = Laid().at(1, "B 1SKEW").at(51, flag).at(80, flag);
    BentFields bf = ParseBentCard(b, 'B', kBentSkew);
    EXPECT_EQ(bf.skips[0], c.set) << c.c;
    EXPECT_EQ(bf.skips[29], c.set) << c.c;
    CardLine bAgain = FormatBentCard('B', kBentSkew, bf);
    EXPECT_EQ(Cols(bAgain, 51, 51) + Cols(bAgain, 80, 80), written + written) << c.c;
  }
}

// Negative angles, as the engine unpacks them (all parts negative): the
// dialog shows the sign on the degrees (-0 under one degree), and the
// card written back is read by the engine as the same angle.
TEST(TCard, NegativeAnglesKeepTheirSign) {
  struct Case {
    const char* packed;  // 8 columns
    int deg, min;        // shown with the minus sign on the degrees
    double sec;
    const char* written;
  };
  const Case cases[] = {
      {"  -30000", 0, 30, 0, " -030000"},      // minus 30 minutes
      {"-0030000", 0, 30, 0, " -030000"},      // the same with its leading zeros
      {"    -300", 0, 0, 30, " -000300"},      // minus 30 seconds
      {"  -30155", 0, 30, 15.5, " -030155"},  // minus 30 minutes 15.5 seconds
      {" -530000", 5, 30, 0, " -530000"},      // minus 5 degrees 30 minutes
      {"-2000000", 20, 0, 0, "-2000000"},
      {"  030000", 0, 30, 0, "  030000"},
      {"   -3.25", 0, 32, 50, " -032500"},    // hand-typed with its point
  };
  for (const Case& c : cases) {
    CardLine card = Laid().at(1, "T 1SKEWSTAT").at(25, c.packed);
    auto [kind, t] = ParseTCard(card);
    EXPECT_EQ(t.angle.negative, c.packed[std::string(c.packed).find_first_not_of(' ')] == '-') << c.packed;
    EXPECT_EQ(t.angle.deg, c.deg) << c.packed;
    EXPECT_EQ(t.angle.min, c.min) << c.packed;
    EXPECT_DOUBLE_EQ(t.angle.sec, c.sec) << c.packed;
    CardLine again = FormatTCard(kind, t);
    EXPECT_EQ(Cols(again, 25, 32), c.written) << c.packed;
    Angle was = EngineUnpack(card), now = EngineUnpack(again);
    EXPECT_EQ(now.deg, was.deg);
    EXPECT_EQ(now.min, was.min);
    EXPECT_DOUBLE_EQ(now.sec, was.sec);
  }
}

TEST(TCard, CoordinatePoint) {
  TCardFields f;
  f.lineNumber = 4;
  f.value1 = 1234.5;
  f.value2 = 1234.5678;
  f.bent1 = 0;  // no bents on this form
  CardLine line = FormatTCard(kTPtptCoor, f);
  EXPECT_EQ(Cols(line, 1, 33), "T 4PTPTCOOR   12345000  12345678 ");
  // A hand-typed Y with blanks after its digits: as for the engine, those blanks are no digits.
  EXPECT_DOUBLE_EQ(ParseTCard(Laid().at(1, "T 4PTPTCOOR").at(25, "123")).second.value2, 0.0123);
}

}  // namespace
