// The location, horizontal curve and profile cards: parse and write.
#include <gtest/gtest.h>

#include "editors/alignment/card1.h"
#include "editors/alignment/card2eng.h"
#include "editors/alignment/card2met.h"
#include "editors/alignment/card3.h"
#include "editors/alignment/card4.h"
#include "cards_helpers.h"
#include "german_locale.h"

namespace {

class AlignmentCards : public ::testing::Test {
 protected:
  GermanLocale locale;  // numbers must not go through the C locale
};

TEST_F(AlignmentCards, LocationCardColumns) {
  Card1Fields f;
  f.back = 999999.9999;
  f.ahead = -99999.9999;
  f.refStation = 12.3456;
  f.refDeg = 12;
  f.refMin = 5;
  f.refSec = 3.5;
  f.refDist = 0;
  CardLine line = FormatCard1(f);
  EXPECT_EQ(line.size(), 81u);
  EXPECT_EQ(Cols(line, 1, 11), "19999999999");
  EXPECT_EQ(Cols(line, 12, 21), "-999999999");
  EXPECT_EQ(Cols(line, 22, 31), "    123456");
  EXPECT_EQ(Cols(line, 32, 40), " 12 5 350");
  EXPECT_EQ(Cols(line, 41, 50), "         0");
  EXPECT_EQ(Cols(line, 51, 81), "R" + std::string(30, ' '));  // no direction: right
  f.direction = 0;
  EXPECT_EQ(Cols(FormatCard1(f), 51, 51), "L");
  f.direction = 1;
  EXPECT_EQ(Cols(FormatCard1(f), 51, 51), "R");
}

TEST_F(AlignmentCards, LocationCardReadBack) {
  // Laid out by the engine's table: F10.4 x3, F3.0, F2.0, F4.2, F10.4, A1, A4.
  CardLine card = Laid().at(1, "1").at(6, "100000").at(15, "2500000").at(23, "123456789")
                      .at(32, "-10").at(35, "30").at(37, "1500").at(45, "-12500").at(51, "L")
                      .at(52, "1:20");
  Card1Fields f = ParseCard1(card);
  EXPECT_DOUBLE_EQ(f.back, 10.0);
  EXPECT_DOUBLE_EQ(f.ahead, 250.0);
  EXPECT_DOUBLE_EQ(f.refStation, 12345.6789);
  EXPECT_EQ(f.refDeg, -10);
  EXPECT_EQ(f.refMin, 30);
  EXPECT_DOUBLE_EQ(f.refSec, 15.0);
  EXPECT_DOUBLE_EQ(f.refDist, -1.25);
  EXPECT_EQ(f.direction, 0);
  // A new card made of these fields has the same columns but no scale
  // text; the edited card keeps it, and only the fields changed are written.
  CardLine again = FormatCard1(f);
  EXPECT_EQ(Cols(again, 1, 51), Cols(card, 1, 51));
  EXPECT_EQ(Cols(again, 52, 55), "    ");
  EXPECT_EQ(Cols(FormatCard1(f, card), 1, 81), Cols(card, 1, 81));
  f.refMin = 45;
  f.direction = 1;
  again = FormatCard1(f, card);
  EXPECT_EQ(Cols(again, 32, 55), "-10451500    -12500R1:20");

  // A short card reads as zeros and no direction; 'X' is no direction.
  f = ParseCard1("1     5");
  EXPECT_DOUBLE_EQ(f.back, 0.0005);
  EXPECT_EQ(f.refDeg, 0);
  EXPECT_EQ(f.direction, -1);
  EXPECT_EQ(ParseCard1(Laid().at(1, "1").at(51, "X")).direction, -1);
  EXPECT_EQ(ParseCard1(Laid().at(1, "1").at(51, "R")).direction, 1);
}

TEST_F(AlignmentCards, EnglishCurveCard) {
  Card2EngFields f;
  f.deg[0] = 99;
  f.min[0] = 59;
  f.sec[0] = 59.99;
  f.pcStation = -99999.9999;
  f.deg[1] = -9;
  f.min[1] = 0;
  f.sec[1] = 12.35;
  f.ptStation = 999999.9999;
  f.deg[2] = 2;
  f.min[2] = 30;
  f.sec[2] = 0;
  CardLine line = FormatCard2Eng(f);
  EXPECT_EQ(Cols(line, 1, 9), "299595999");
  EXPECT_EQ(Cols(line, 10, 19), "-999999999");
  EXPECT_EQ(Cols(line, 20, 27), "-9 01235");
  EXPECT_EQ(Cols(line, 28, 37), "9999999999");
  EXPECT_EQ(Cols(line, 38, 46), " 230   0 ");

  Card2EngFields back = ParseCard2Eng(line);
  EXPECT_EQ(back.deg[0], 99);
  EXPECT_EQ(back.min[0], 59);
  EXPECT_DOUBLE_EQ(back.sec[0], 59.99);
  EXPECT_EQ(back.deg[1], -9);
  EXPECT_DOUBLE_EQ(back.pcStation, -99999.9999);
  EXPECT_DOUBLE_EQ(back.ptStation, 999999.9999);
  EXPECT_EQ(back.min[2], 30);
}

TEST_F(AlignmentCards, MetricCurveCard) {
  Card2MetFields f;
  f.radius[0] = 300;
  f.pcStation = 1050.25;
  f.radius[1] = 99999.999;
  f.ptStation = 1200;
  f.radius[2] = 0;
  CardLine line = FormatCard2Met(f);
  EXPECT_EQ(Cols(line, 1, 9), "2  300000");
  EXPECT_EQ(Cols(line, 10, 19), "  10502500");
  EXPECT_EQ(Cols(line, 20, 27), "99999999");
  EXPECT_EQ(Cols(line, 28, 37), "  12000000");
  EXPECT_EQ(Cols(line, 38, 45), "       0");
  // Whatever layout a card was written in, it is read as radii.
  Card2MetFields back = ParseCard2Met(Laid().at(1, "2").at(2, " 1 0 0  ").at(14, "123"));
  EXPECT_DOUBLE_EQ(back.radius[0], 0.1);  // blanks between digits are no digits: 100
  EXPECT_DOUBLE_EQ(back.pcStation, 0.0123);
}

TEST_F(AlignmentCards, ProfileCards) {
  Card3Fields s;
  s.pvi[0] = 0;
  s.pvi[1] = 12.3456;
  s.pvi[2] = -99999.9999;
  CardLine line = FormatCard3(s);
  EXPECT_EQ(Cols(line, 1, 31), "3         0    123456-999999999");
  Card3Fields s2 = ParseCard3(line);
  EXPECT_DOUBLE_EQ(s2.pvi[1], 12.3456);
  EXPECT_DOUBLE_EQ(s2.pvi[2], -99999.9999);

  Card4Fields g;
  g.elevation = 9999.9999;
  g.grade1 = -2.5;
  g.lvc1 = 400;
  g.grade2 = 999.999999;
  g.lvc2 = -999.999;
  g.grade3 = 0.000001;
  line = FormatCard4(g);
  EXPECT_EQ(Cols(line, 1, 9), "499999999");
  EXPECT_EQ(Cols(line, 10, 18), " -2500000");
  EXPECT_EQ(Cols(line, 19, 25), " 400000");
  EXPECT_EQ(Cols(line, 26, 34), "999999999");
  EXPECT_EQ(Cols(line, 35, 41), "-999999");
  EXPECT_EQ(Cols(line, 42, 50), "        1");
  Card4Fields g2 = ParseCard4(line);
  EXPECT_DOUBLE_EQ(g2.grade1, -2.5);
  EXPECT_DOUBLE_EQ(g2.lvc1, 400);
  EXPECT_DOUBLE_EQ(g2.lvc2, -999.999);
  EXPECT_DOUBLE_EQ(g2.grade3, 0.000001);
  // A hand-typed point overrides the implied decimals (F7.3 holding
  // "400.0" is 400, as the engine reads it).
  EXPECT_DOUBLE_EQ(ParseCard4(Laid().at(1, "4").at(19, "  400.0")).lvc1, 400);
}

}  // namespace
