// The checks a dialog runs on OK and the prompts they show.
#include "framework/ddx.h"

#include <gtest/gtest.h>

#include "german_locale.h"

namespace {

TEST(DialogChecks, PromptsOfTheRangeChecks) {
  GermanLocale locale;
  ASSERT_TRUE(locale.active());
  double d = -1;
  fw::DoubleRule station = fw::Range(-99999.9999, 999999.9999, fw::CardFit{10, 4});
  EXPECT_EQ(fw::CheckDouble("12.5", station, d), std::nullopt);
  EXPECT_EQ(d, 12.5);
  EXPECT_EQ(fw::CheckDouble("1000000", station, d),
            "Enter a number between -99999.9999 and 999999.9999.");
  EXPECT_EQ(fw::CheckDouble("12,5", station, d), "Enter a number.");
  EXPECT_EQ(fw::CheckDouble("", station, d), "Enter a number.");
  EXPECT_EQ(d, 12.5);  // a refused text leaves the member alone

  // A dialog range wider than the columns: refused with the field's limits.
  fw::DoubleRule wide = fw::Range(-999999.9999, 999999.9999, fw::CardFit{10, 4});
  EXPECT_EQ(fw::CheckDouble("-100000", wide, d),
            "Enter a number between -99999.9999 and 999999.9999.");
  // Rounding decides: 9999.99995 would write 100000000 in 8 columns.
  fw::DoubleRule eight = fw::NoRange(fw::CardFit{8, 4});
  EXPECT_EQ(fw::CheckDouble("9999.9999", eight, d), std::nullopt);
  EXPECT_EQ(fw::CheckDouble("9999.99995", eight, d),
            "Enter a number between -999.9999 and 9999.9999.");
  // No range and no field: any finite number.
  EXPECT_EQ(fw::CheckDouble("-1e20", fw::NoRange(), d), std::nullopt);

  int i = 0;
  EXPECT_EQ(fw::CheckInt("360", fw::IntRange(-360, 360), i), std::nullopt);
  EXPECT_EQ(i, 360);
  EXPECT_EQ(fw::CheckInt("361", fw::IntRange(-360, 360), i), "Enter an integer between -360 and 360.");
  EXPECT_EQ(fw::CheckInt("-100", fw::IntRange(-360, 360, 3), i),
            "Enter an integer between -99 and 360.");
  EXPECT_EQ(fw::CheckInt("1.5", fw::IntRange(0, 59), i), "Enter an integer.");
  EXPECT_EQ(fw::CheckInt("100", fw::NoIntRange(2), i), "Enter an integer between -9 and 99.");

  EXPECT_EQ(fw::CheckText("1234", 4), std::nullopt);
  EXPECT_EQ(fw::CheckText("12345", 4), "Enter no more than 4 characters.");
  EXPECT_EQ(fw::CheckText("\xC4\xD6", 4), std::nullopt);  // Latin-1 letters take one column
  EXPECT_EQ(fw::CheckText("a\tb", 4), fw::kPromptOneColumn);
}

}  // namespace
