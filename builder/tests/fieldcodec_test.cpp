// Card fields: the read-back of numbers, integers and texts as the engine
// reads them,
// and the writing of numbers, integers, texts and packed angles, under a
// comma-decimal locale.
#include "editors/fieldcodec.h"

#include <gtest/gtest.h>

#include <optional>

#include "framework/ddx.h"
#include "framework/numtext.h"
#include "german_locale.h"

namespace {

class FieldCodec : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(locale.active()) << "German locale missing (LOCPATH)"; }
  GermanLocale locale;
};

// Hand-typed fields read as the engine reads them: blanks anywhere are
// not digits, left-aligned digits keep their implied decimals, D and
// signed exponents; a field the engine refuses reads as nothing (0 for
// the dialogs).
TEST_F(FieldCodec, NumbersReadAsTheEngineReadsThem) {
  struct Case {
    const char* field;
    int decimals;
    std::optional<double> engine;
  };
  const Case cases[] = {
      {"      1 5 ", 4, 0.0015},   {"   1.5D2  ", 4, 150},      {"12        ", 4, 0.0012},
      {"0012  ", 4, 0.0012},       {"1234      ", 4, 0.1234},   {"  12  ", 4, 0.0012},
      {"1.5E+2", 4, 150},          {" 15-1", 2, 0.015},        {"1.5e2", 4, std::nullopt},
      {"  -5  ", 4, -0.0005},      {"12.5  ", 4, 12.5},         {"1 2 . 3 4", 0, 12.34},
      {"      ", 4, 0},            {"1X5   ", 4, std::nullopt}, {"1.2.3 ", 4, std::nullopt},
      {"  -   ", 4, std::nullopt}, {"****", 2, std::nullopt},   {"1.23456", 4, 1.23456},
  };
  for (const Case& c : cases) {
    const CardLine line = std::string("X") + c.field;
    const int width = static_cast<int>(std::string(c.field).size());
    EXPECT_EQ(EngineNumber(line, 2, width, c.decimals), c.engine) << '"' << c.field << '"';
    EXPECT_EQ(ReadNumber(line, 2, width, c.decimals), c.engine.value_or(0)) << '"' << c.field << '"';
  }
  EXPECT_EQ(EngineInteger("X 1 2", 2, 4), 12);
  EXPECT_EQ(EngineInteger("X 7x", 2, 3), std::nullopt);
  EXPECT_EQ(EngineInteger("X1.", 2, 2), std::nullopt);  // a point is no part of a whole number
  EXPECT_EQ(ReadInteger("X 7x", 2, 3), 0);
  // Degrees and minutes of the location and curve cards are numbers without
  // decimals: whole ones fill an integer, others give 0 (the dialog shows them as they are).
  EXPECT_EQ(ReadWholeNumber("X 1E1", 2, 4), 10);
  EXPECT_EQ(ReadWholeNumber("X 4.5", 2, 4), 0);
  EXPECT_EQ(ReadWholeNumber("X -0.", 2, 4), 0);
  EXPECT_EQ(ReadWholeNumber("X 4X", 2, 4), 0);
}

TEST_F(FieldCodec, ReadsFieldsBack) {
  CardLine line = "1 123456789   -12500";
  EXPECT_DOUBLE_EQ(ReadNumber(line, 2, 10, 4), 12345.6789);
  EXPECT_DOUBLE_EQ(ReadNumber(line, 12, 9, 4), -1.25);
  // Past the end of a short line: blanks, so 0.
  EXPECT_EQ(ReadNumber(line, 30, 10, 4), 0.0);
  EXPECT_EQ(ReadInteger(line, 30, 3), 0);
  EXPECT_EQ(ReadText(line, 19, 4), "00  ");
  EXPECT_EQ(ReadLetter(line, 81), ' ');
  // A hand-typed point overrides the implied decimals, as for the engine.
  EXPECT_DOUBLE_EQ(ReadNumber("X    12.5", 2, 10, 4), 12.5);
  EXPECT_DOUBLE_EQ(ReadNumber("X  -.5   ", 2, 10, 4), -0.5);
  EXPECT_DOUBLE_EQ(ReadNumber("X12.     ", 2, 10, 4), 12.0);
  // Blanks between digits are not part of the number.
  EXPECT_DOUBLE_EQ(ReadNumber("X 12 34", 2, 6, 0), 1234.0);
  EXPECT_EQ(ReadNumber("XABC", 2, 3, 2), 0.0);
  EXPECT_EQ(ReadInteger("X -5", 2, 3), -5);
  // 12 left-aligned in six columns keeps its 4 implied decimals.
  EXPECT_DOUBLE_EQ(ReadNumber("612    ", 2, 6, 4), 0.0012);
  EXPECT_EQ(ReadNumber("6      ", 2, 6, 4), 0.0);
}

TEST_F(FieldCodec, RoundsNotTruncates) {
  // 12.3456 x 10^4 computes as 123455.99999999999.
  ASSERT_LT(12.3456 * 10000, 123456.0);
  CardLine line = NewCardLine('1');
  ASSERT_TRUE(WriteNumber(line, 2, 10, 4, 12.3456));
  EXPECT_EQ(line.substr(1, 10), "    123456");
  EXPECT_EQ(ReadNumber(line, 2, 10, 4), 12.3456);
  // Halves away from zero.
  ASSERT_TRUE(WriteNumber(line, 2, 4, 1, 2.25));
  EXPECT_EQ(line.substr(1, 4), "  23");
  ASSERT_TRUE(WriteNumber(line, 2, 4, 1, -2.25));
  EXPECT_EQ(line.substr(1, 4), " -23");
  EXPECT_EQ(line.size(), 81u);
}

TEST_F(FieldCodec, WidestValuesFillTheirColumnsExactly) {
  CardLine line = NewCardLine('1');
  ASSERT_TRUE(WriteNumber(line, 2, 10, 4, 999999.9999));
  EXPECT_EQ(line.substr(1, 10), "9999999999");
  ASSERT_TRUE(WriteNumber(line, 2, 10, 4, -99999.9999));
  EXPECT_EQ(line.substr(1, 10), "-999999999");
  EXPECT_EQ(line[0], '1');
  EXPECT_EQ(line[11], ' ');
  // One step wider does not fit and is never written beside the field.
  EXPECT_FALSE(WriteNumber(line, 2, 10, 4, 1000000.0));
  EXPECT_EQ(line.substr(0, 12), "1********** ");
  EXPECT_FALSE(WriteNumber(line, 2, 10, 4, -100000.0));
  EXPECT_FALSE(WriteInteger(line, 32, 3, -100));
  EXPECT_EQ(line.substr(31, 3), "***");
  EXPECT_EQ(line[34], ' ');
  EXPECT_DOUBLE_EQ(fw::FieldMax({10, 4}), 999999.9999);
  EXPECT_DOUBLE_EQ(fw::FieldMin({10, 4}), -99999.9999);
  EXPECT_DOUBLE_EQ(fw::FieldMax({7, 3}), 9999.999);
}

TEST_F(FieldCodec, WritesIntegersTextsAndPackedAngles) {
  CardLine line = NewCardLine('B');
  WriteInteger(line, 32, 3, 12);
  WriteInteger(line, 35, 2, 5);
  WriteNumber(line, 37, 4, 2, 3.5);
  EXPECT_EQ(line.substr(31, 9), " 12 5 350");
  WriteText(line, 5, 4, "PROBLEM");  // never past its columns
  EXPECT_EQ(line.substr(4, 5), "PROB ");
  WriteText(line, 9, 3, "a");
  EXPECT_EQ(line.substr(8, 3), "a  ");
  CardLine angle = NewCardLine('B');
  ASSERT_TRUE(WritePackedAngle(angle, 19, 5, 3, 7.5));
  EXPECT_EQ(angle.substr(18, 8), "  503075");
  ASSERT_TRUE(WritePackedAngle(angle, 19, -5, 0, 0));
  EXPECT_EQ(angle.substr(18, 8), " -500000");
  ASSERT_TRUE(WritePackedAngle(angle, 19, 45, 30, 59.99));
  EXPECT_EQ(angle.substr(18, 8), " 4530600");
  // The writers lengthen a short line as needed.
  CardLine shortLine = "7";
  WriteText(shortLine, 4, 3, "END");
  EXPECT_EQ(shortLine, "7  END");
}

TEST_F(FieldCodec, DialogNumbersIgnoreTheLocale) {
  EXPECT_EQ(fw::ParseDouble("12.5"), 12.5);
  EXPECT_EQ(fw::ParseDouble(" -0.25 "), -0.25);
  EXPECT_EQ(fw::ParseDouble("+3"), 3.0);
  EXPECT_EQ(fw::ParseDouble("1e3"), 1000.0);
  EXPECT_EQ(fw::ParseDouble(".5"), 0.5);
  for (const char* bad : {"12,5", "", " ", "abc", "1.2.3", "inf", "nan", "1e999", "12 5", "-"})
    EXPECT_FALSE(fw::ParseDouble(bad)) << bad;
  EXPECT_EQ(fw::ParseInt(" 42 "), 42);
  EXPECT_EQ(fw::ParseInt("-360"), -360);
  for (const char* bad : {"4.0", "", "x", "99999999999"}) EXPECT_FALSE(fw::ParseInt(bad)) << bad;
  EXPECT_EQ(fw::FormatDouble(12.3456), "12.3456");
  EXPECT_EQ(fw::FormatDouble(-99999.9999), "-99999.9999");
  EXPECT_EQ(fw::FormatDouble(0.00125), "0.00125");
  EXPECT_EQ(fw::FormatDouble(-0.0), "0");
  EXPECT_EQ(fw::FormatDouble(1000000), "1000000");
}

}  // namespace
