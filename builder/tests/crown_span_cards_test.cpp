// The crown, superelevation and span cards: parse and write.
#include <gtest/gtest.h>

#include "editors/crown/card5.h"
#include "editors/crown/card5par.h"
#include "editors/crown/card5se.h"
#include "editors/crown/card6.h"
#include "editors/span/card8.h"
#include "cards_helpers.h"

namespace {

// The engine compares the whole code of columns 2-4 with PAR and LVL;
// any other code is a crown by lanes.
TEST(CrownCard, FormsByTheCodeOfColumns2To4) {
  struct Case {
    const char* line;
    Card5Form form;
  };
  const Case cases[] = {
      {"5   ", kCard5Lanes},     {"5", kCard5Lanes},      {"5PAR", kCard5Parabolic},
      {"5PAR9", kCard5Parabolic}, {"5LVL", kCard5Level},  {"5LVL   1.", kCard5Level},
      {"5P", kCard5Lanes},       {"5PRA", kCard5Lanes},   {"5PAX", kCard5Lanes},
      {"5par", kCard5Lanes},     {"5lvl", kCard5Lanes},   {"5X", kCard5Lanes},
      {"5XYZ", kCard5Lanes},     {"5 PA", kCard5Lanes},   {"5 LVL", kCard5Lanes},
  };
  for (const Case& c : cases) EXPECT_EQ(Card5FormOfLine(c.line), c.form) << c.line;
  CardLine level = FormatCard5Level();
  EXPECT_EQ(Cols(level, 1, 81), "5LVL" + std::string(77, ' '));
}

TEST(CrownCard, LanesFillTheirColumns) {
  Card5LaneFields f;
  const double v[10] = {9999.9999, -999.9999, 12.5, 0, 1, 999.9999, -99.9999, 3.25, 0.0001, 24};
  for (int k = 0; k < 10; ++k) f.offset[k] = v[k];
  CardLine line = FormatCard5Lanes(f);
  EXPECT_EQ(Cols(line, 1, 4), "5   ");
  EXPECT_EQ(Cols(line, 5, 12), "99999999");
  EXPECT_EQ(Cols(line, 13, 20), "-9999999");
  EXPECT_EQ(Cols(line, 21, 28), "  125000");
  EXPECT_EQ(Cols(line, 29, 44), "       0   10000");
  EXPECT_EQ(Cols(line, 45, 51), "9999999");
  EXPECT_EQ(Cols(line, 52, 58), "-999999");
  EXPECT_EQ(Cols(line, 59, 65), "  32500");
  EXPECT_EQ(Cols(line, 66, 79), "      1 240000");
  EXPECT_EQ(Cols(line, 80, 81), "  ");
  Card5LaneFields back = ParseCard5Lanes(line);
  for (int k = 0; k < 10; ++k) EXPECT_DOUBLE_EQ(back.offset[k], v[k]) << k;
}

TEST(CrownCard, Parabolic) {
  Card5ParFields f;
  f.gutter = 24;
  f.apex = -1.5;
  f.controlPoint = 12;
  f.drop = 150;  // millimetres with metric input
  CardLine line = FormatCard5Par(f);
  EXPECT_EQ(Cols(line, 1, 12), "5PAR        ");
  EXPECT_EQ(Cols(line, 13, 44), "  240000  -15000  120000 1500000");
  Card5ParFields back = ParseCard5Par(line);
  EXPECT_DOUBLE_EQ(back.apex, -1.5);
  EXPECT_DOUBLE_EQ(back.drop, 150);
}

TEST(SuperelevationCard, TypesStationAndRates) {
  struct Case {
    int type;
    const char* text;
  };
  const Case types[] = {{0, "CONST"}, {1, "START"}, {2, "     "}, {3, "FINIS"}, {-1, "     "}};
  for (const Case& c : types) {
    Card6Fields f;
    f.type = c.type;
    f.station = 1050.25;
    f.rate[0] = 0.24;
    f.rate[1] = 99.9999;
    f.rate[5] = -9.9999;
    CardLine line = FormatCard6(f);
    EXPECT_EQ(Cols(line, 1, 6), std::string("6") + c.text);
    EXPECT_EQ(Cols(line, 7, 16), "  10502500");
    EXPECT_EQ(Cols(line, 17, 28), "  2400999999");
    EXPECT_EQ(Cols(line, 47, 52), "-99999");
    Card6Fields back = ParseCard6(line);
    EXPECT_EQ(back.type, c.type == -1 ? 2 : c.type);  // a blank is the intermediate card
    EXPECT_DOUBLE_EQ(back.rate[5], -9.9999);
  }
  EXPECT_EQ(ParseCard6("6X").type, -1);
  EXPECT_EQ(ParseCard6("6FINI").type, 3);
}

TEST(SuperelevationCard, RatesReadAsTheEngineReadsThem) {
  // 12 left-aligned in the six columns of S.E. 1 keeps its 4 implied decimals.
  Card6Fields f = ParseCard6(Laid().at(1, "6START").at(7, "   1000000").at(17, "12    ").at(29, "  2400"));
  EXPECT_DOUBLE_EQ(f.rate[0], 0.0012);
  EXPECT_DOUBLE_EQ(f.rate[1], 0.0);  // all blank: zero
  EXPECT_DOUBLE_EQ(f.rate[2], 0.24);
  EXPECT_DOUBLE_EQ(f.station, 100.0);
  // So is the station: "1" and blanks is 0.0001.
  EXPECT_DOUBLE_EQ(ParseCard6(Laid().at(1, "6").at(7, "1")).station, 0.0001);
}

TEST(SpanCard, Columns) {
  Card8Fields f;
  f.span = "3";
  f.tLines = 12;
  f.last = 1;
  f.remarks = "MAIN SPAN";
  CardLine line = FormatCard8(f);
  EXPECT_EQ(Cols(line, 1, 17), "8SPAN  3 12 LAST ");
  EXPECT_EQ(Cols(line, 18, 27), "MAIN SPAN ");
  EXPECT_EQ(Cols(line, 74, 76), "   ");
  f.newLines = 1;
  f.last = 0;
  f.remarks = std::string(56, 'R');
  f.span = "A1";
  line = FormatCard8(f);
  EXPECT_EQ(Cols(line, 7, 17), "A1 12      ");
  EXPECT_EQ(Cols(line, 18, 73), std::string(56, 'R'));
  EXPECT_EQ(Cols(line, 74, 76), "YES");
  // Ids are right-aligned without their blanks; an empty id is blank.
  const char* ids[][2] = {{"01", "01"}, {" 7", " 7"}, {"7 ", " 7"}, {"B", " B"}, {"", "  "}};
  for (auto& id : ids) {
    f.span = id[0];
    EXPECT_EQ(Cols(FormatCard8(f), 7, 8), id[1]) << id[0];
  }
}

TEST(SpanCard, ConfirmedUnchangedKeepsWhatTheEngineReads) {
  // The examples' span cards and hand-typed ones: a coordinate span keeps
  // its COOR, ids that are not whole numbers stay as written, a count in
  // columns 9-10 and words that are not LAST or YES are kept.
  const CardLine cards[] = {
      "8COOR  3  3 LAST SURVEY POINTS, PLAN FEET",
      "8SPAN 01  1 LAST SPAN OVER THE CURVE",
      "8SPAN A1  0      NO T-LINES, NEW LINES FOLLOW                            YES",
      "8COOR C1  2      CONTROL POINTS",
      "8SPAN R1  1 LAST ONE SPAN ON THE RAMP",
      Laid().at(1, "8SPANX3 12  LASX").at(74, "YE"),
  };
  for (const CardLine& card : cards) {
    CardLine back = FormatCard8(ParseCard8(card), card);
    EXPECT_EQ(Cols(back, 1, 81), Cols(card, 1, 81)) << card;
  }
  Card8Fields f = ParseCard8(cards[5]);
  EXPECT_EQ(f.span, "3");
  EXPECT_EQ(f.tLines, 12);  // columns 9-11 as the engine reads them
  EXPECT_EQ(f.last, 0);     // LASX is not LAST
  EXPECT_EQ(f.newLines, 0);
  EXPECT_EQ(ParseCard8(cards[1]).span, "01");
  EXPECT_EQ(ParseCard8(cards[2]).newLines, 1);

  // Edited, only the fields changed are written.
  f = ParseCard8(cards[0]);
  f.tLines = 4;
  EXPECT_EQ(Cols(FormatCard8(f, cards[0]), 1, 41), "8COOR  3  4 LAST SURVEY POINTS, PLAN FEET");
  f.span = "C2";
  f.last = 0;
  EXPECT_EQ(Cols(FormatCard8(f, cards[0]), 1, 17), "8COOR C2  4      ");
  f = ParseCard8(cards[5]);
  f.tLines = 5;
  EXPECT_EQ(Cols(FormatCard8(f, cards[5]), 1, 16), "8SPANX3   5 LASX");
}

}  // namespace
