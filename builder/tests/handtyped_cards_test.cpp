// Hand-typed cards, as in the bundled examples, write their numbers with a
// point; the engine takes a written point over the implied decimals, so the
// editors must show (and write back) the same values, not the value divided
// by 10^d.
#include <gtest/gtest.h>

#include <functional>

#include "cards_helpers.h"
#include "editors/alignment/card1.h"
#include "editors/alignment/card2met.h"
#include "editors/alignment/card3.h"
#include "editors/alignment/card4.h"
#include "editors/crown/card5par.h"
#include "editors/crown/card5se.h"
#include "editors/crown/card6.h"
#include "editors/lines/card7.h"
#include "editors/span/cardb.h"
#include "editors/cardrules.h"
#include "editors/transverse/cardt.h"
#include "editors/fieldcodec.h"
#include "framework/numtext.h"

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
      {"6 S.E. 1", ParseCard6(c6).rate[0], 0.24},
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

namespace {

// What a dialog shows for a field: the field's own text where its member
// cannot hold what the engine reads, else the member's value.
std::string Shown(std::string_view card, const cards::CardField& field, double value) {
  return cards::ShownInstead(card, field).value_or(fw::FormatDouble(value));
}

// Hand-typed fields show the value the engine reads from their columns:
// blanks are no digits, left-aligned digits keep their implied decimals,
// D and signed exponents count, a bent number is text; a field the engine
// refuses shows its text as it stands.
TEST(HandTypedCards, DialogsShowWhatTheEngineReads) {
  const CardLine c3a = "3       1 5", c3b = "3    1.5D2", c3c = "3  1X5", c4 = "4  1000.01.2345678";
  const CardLine c7 = "7 1CRD  12", c6 = "6START     1000.0012  24.-2", c1 = Laid().at(1, "1   1.5D2").at(12, "  1.1E+3").at(22, "      500.").at(32, "4.5");
  const CardLine cb = "B A2SKEW1234      4530000";
  const CardLine cbBad = "B  2SKEW      100.45X30125";
  const CardLine ct = "T 1SKEWSTAT      1000.  4530000";
  const CardLine ctBad = "T 1SKEWSTAT      1000.    1E12";
  struct Case {
    const char* what;
    std::string shown;
    const char* engine;
  };
  const Case cases[] = {
      {"3: blank inside", Shown(c3a, kCard3Fields[0], ParseCard3(c3a).pvi[0]), "0.0015"},
      {"3: D exponent", Shown(c3b, kCard3Fields[0], ParseCard3(c3b).pvi[0]), "150"},
      {"3: a letter", Shown(c3c, kCard3Fields[0], ParseCard3(c3c).pvi[0]), "1X5"},
      {"4: more decimals", Shown(c4, kCard4Fields[1], ParseCard4(c4).grade1), "1.2345678"},
      {"7: left-aligned", Shown(c7, kCard7Fields[2], ParseCard7(c7).second.value[0]), "0.0012"},
      {"6: left-aligned rate", Shown(c6, kCard6Fields[2], ParseCard6(c6).rate[0]), "0.0012"},
      {"6: signed exponent", Shown(c6, kCard6Fields[3], ParseCard6(c6).rate[1]), "0.24"},
      {"1: D exponent", Shown(c1, kCard1Fields[0], ParseCard1(c1).back), "150"},
      {"1: E and sign", Shown(c1, kCard1Fields[1], ParseCard1(c1).ahead), "1100"},
      {"1: degrees with a fraction", Shown(c1, kCard1Fields[3], ParseCard1(c1).refDeg), "4.5"},
      {"B: left-aligned station", Shown(cb, kBentFields[1], ParseBentCard(cb, 'B', kBentSkew).station), "0.1234"},
      {"B: letter number", ParseBentCard(cb, 'B', kBentSkew).number, "A2"},
      {"B: a letter in the angle", cards::ShownInstead(cbBad, kBentFields[2]).value_or(""), "45X30125"},
      {"T: an exponent no angle takes", cards::ShownInstead(ctBad, kTCardFields[5]).value_or(""), "1E12"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.shown, c.engine) << c.what;
  EXPECT_FALSE(cards::ShownInstead(cb, kBentFields[2]));
  EXPECT_FALSE(cards::ShownInstead(ct, kTCardFields[5]));

  // Packed angles left-aligned in their columns: the bent card reads its
  // eight columns as one whole number, the T card with 4 implied decimals.
  EXPECT_EQ(ParseBentCard(cb, 'B', kBentSkew).angle, (cards::SignedAngle{false, 45, 30, 0}));
  EXPECT_EQ(ParseTCard(ct).second.angle, (cards::SignedAngle{false, 45, 30, 0}));
  // A negative number under a tenth of a second is the angle 0; its card,
  // written, opens as the same angle.
  const CardLine tiny = "T 1SKEWSTAT      1000.  -35959-9";
  EXPECT_EQ(ParseTCard(tiny).second.angle, cards::SignedAngle{});
  EXPECT_EQ(ParseTCard(FormatTCard(kTSkewStat, ParseTCard(tiny).second)).second.angle, cards::SignedAngle{});
  // Written with its point: 45 degrees, 99 minutes 99.9 seconds, as the engine unpacks it.
  EXPECT_EQ(ParseTCard("T 1SKEWSTAT      1000.  459.9999").second.angle, (cards::SignedAngle{false, 45, 99, 99.9}));
  // One part edited starts from the angle the engine reads.
  TCardFields t = ParseTCard(ct).second;
  t.angle.sec = 10;
  EXPECT_EQ(cards::ReadTAngle(FormatTCard(kTSkewStat, t), 25), (cards::SignedAngle{false, 45, 30, 10}));
}

}  // namespace
