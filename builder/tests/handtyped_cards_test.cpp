// Hand-typed cards, as in the bundled examples, write their numbers with a
// point; the engine takes a written point over the implied decimals, so the
// editors must show (and write back) the same values, not the value divided
// by 10^d.
#include <gtest/gtest.h>

#include <functional>

#include "cards_helpers.h"
#include "editors/alignment/card1.h"
#include "editors/alignment/card2met.h"
#include "editors/alignment/card4.h"
#include "editors/crown/card5par.h"
#include "editors/crown/card5se.h"
#include "editors/crown/card6.h"
#include "editors/lines/card7.h"
#include "editors/span/cardb.h"
#include "editors/cardrules.h"
#include "editors/transverse/cardt.h"
#include "editors/fieldcodec.h"

namespace {

TEST(HandTypedCards, WrittenPointsReadAsTheEngineReadsThem) {
  struct Case {
    const char* card;
    double got;
    double engine;  // the field as the engine reads it: the written number
  };
  const CardLine c1 = "1     9000.    11000.    10000. 90                R1:50";
  const CardLine c2 = "2             1200.    450.     1400.    900.";
  const CardLine c4 = "4    500.       2.   300.      -1.   200.       .5";
  const CardLine c5 = "5       -26.    -14.      0.     -2.      0.     0.    12.     0.    24.    26.";
  const CardLine c5p = "5PAR             7.5      0.    3.75     75.";
  const CardLine c6 = "6START     9000.   .24   .24   .24  -.24  -.24  -.24";
  const CardLine c7 = "7 8STP          8.     9950.        1.           STRAIGHT TAPER";
  const CardLine cb = "B1 1PARL     9760. 1500000      -4.5 ABUTMENT 1   C";
  const CardLine ct = "T 7PTPTDISTB       20. 1     25.B10 JOINT                     1";
  const Case cases[] = {
      {"1 back", ParseCard1(c1).back, 9000},
      {"1 ahead", ParseCard1(c1).ahead, 11000},
      {"1 reference station", ParseCard1(c1).refStation, 10000},
      {"2 metric P.C.", ParseCard2Met(c2).pcStation, 1200},
      {"2 metric radius 2", ParseCard2Met(c2).radius[1], 450},
      {"4 elevation", ParseCard4(c4).elevation, 500},
      {"4 grade 1", ParseCard4(c4).grade1, 2},
      {"4 L.V.C. 1", ParseCard4(c4).lvc1, 300},
      {"4 grade 2", ParseCard4(c4).grade2, -1},
      {"4 grade 3", ParseCard4(c4).grade3, 0.5},
      {"5 S.R.INS.", ParseCard5Lanes(c5).offset[0], -26},
      {"5 S.R. 5", ParseCard5Lanes(c5).offset[8], 24},
      {"5 PAR gutter", ParseCard5Par(c5p).gutter, 7.5},
      {"5 PAR drop", ParseCard5Par(c5p).drop, 75},
      {"6 station", ParseCard6(c6).station, 9000},
      {"6 S.E. 1 (BlankToZero)", ParseCard6(c6).rate[0], 0.24},
      {"6 S.E. 4", ParseCard6(c6).rate[3], -0.24},
      {"7 STP distance", ParseCard7(c7).second.value[0], 8},
      {"7 STP station", ParseCard7(c7).second.value[1], 9950},
      {"7 STP taper rate", ParseCard7(c7).second.value[2], 1},
      {"B station", ParseBentCard(cb, 'B', kBentParl).station, 9760},
      {"B normal distance", ParseBentCard(cb, 'B', kBentParl).normalDistance, -4.5},
      {"T distance 1", ParseTCard(ct).second.value1, 20},
      {"T distance 2", ParseTCard(ct).second.value2, 25},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(c.got, c.engine) << c.card;
}

TEST(HandTypedCards, ConfirmingWritesTheSameValues) {
  // Edited and confirmed at once, a hand-typed card keeps its numbers, now
  // in the builder's own form.
  const CardLine c1 = "1     9000.    11000.    10000. 90                R1:50";
  Card1Fields f1 = ParseCard1(c1);
  CardLine back = FormatCard1(f1);
  EXPECT_EQ(back.substr(1, 30), "  90000000 110000000 100000000");
  // The edited card keeps its own text, scale included, but for the fields changed.
  EXPECT_EQ(FormatCard1(f1, c1).substr(0, 55), c1);
  f1.ahead = 11500;
  EXPECT_EQ(FormatCard1(f1, c1).substr(0, 55), "1     9000. 115000000    10000. 90                R1:50");
  const CardLine c4 = "4    500.       2.   300.      -1.   200.       .5";
  EXPECT_EQ(FormatCard4(ParseCard4(c4)).substr(1, 49),
            " 5000000  2000000 300000 -1000000 200000   500000");
}


// Editing a hand-typed card: the field the user changed is written whole
// in the builder's form, every other field and column keeps its own text
// (a number in a field the form does not use, a skip digit 7, column 79).
TEST(HandTypedCards, AnEditedCardKeepsTheFieldsLeftAlone) {
  auto laid = [](const char* station, const char* rate, const char* skip, const char* remark) {
    return CardLine(Laid().at(1, "7 8STP").at(9, "        8.").at(19, station).at(29, rate).at(48, "2")
                        .at(49, skip).at(50, remark).at(79, "*X"));
  };
  const CardLine card = laid("     9950.", "   1.23456", "7", "STRAIGHT TAPER");
  auto [kind, f] = ParseCard7(card);
  struct Case {
    const char* what;
    std::function<void(Card7Fields&)> edit;
    CardLine expected;
  };
  const Case cases[] = {
      {"nothing", [](Card7Fields&) {}, card},
      {"the station", [](Card7Fields& e) { e.value[1] = 9960; },
       laid("  99600000", "   1.23456", "7", "STRAIGHT TAPER")},
      {"the rate", [](Card7Fields& e) { e.value[2] = 2; }, laid("     9950.", "     20000", "7", "STRAIGHT TAPER")},
      {"one remark letter", [](Card7Fields& e) { e.remarks[0] = 'Z'; },
       laid("     9950.", "   1.23456", "7", "ZTRAIGHT TAPER")},
      {"the skip", [](Card7Fields& e) { e.skip = 0; }, laid("     9950.", "   1.23456", " ", "STRAIGHT TAPER")},
  };
  for (const Case& c : cases) {
    Card7Fields edited = f;
    c.edit(edited);
    CardLine got = cards::KeepUnchangedFields(card, FormatCard7(kind, f), FormatCard7(kind, edited),
                                              {{2, 2}, {4, 3}, {9, 10}, {19, 10}, {29, 10}, {39, 10}});
    CardLine want = c.expected;
    want.resize(got.size(), ' ');
    EXPECT_EQ(got, want) << c.what;
  }
}

}  // namespace
