// Card fields: BlankToZero, the read-back of numbers, integers and texts,
// and the writing of numbers, integers, texts and packed angles, under a
// comma-decimal locale.
#include "editors/fieldcodec.h"

#include <gtest/gtest.h>

#include "framework/ddx.h"
#include "framework/numtext.h"
#include "german_locale.h"

namespace {

class FieldCodec : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(locale.active()) << "German locale missing (LOCPATH)"; }
  GermanLocale locale;
};

TEST_F(FieldCodec, BlankToZero) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"  12  ", "  1200"}, {"  1 2 ", "  102 "}, {"12.5  ", "12.500"}, {"      ", "      "},
      {"123456", "123456"}, {"1     ", "100000"}, {"  -5  ", "  -500"}, {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(BlankToZero(c.in), c.out) << '"' << c.in << '"';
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
  EXPECT_DOUBLE_EQ(ReadNumber("X12.     ", 2, 10, 4, true), 12.0);
  // The number ends at the first character that cannot continue it.
  EXPECT_DOUBLE_EQ(ReadNumber("X 12 34", 2, 6, 0), 12.0);
  EXPECT_EQ(ReadNumber("XABC", 2, 3, 2), 0.0);
  EXPECT_EQ(ReadInteger("X 7x", 2, 3), 7);
  EXPECT_EQ(ReadInteger("X -5", 2, 3), -5);
  // BlankToZero before reading: 12 left-aligned in six columns.
  EXPECT_DOUBLE_EQ(ReadNumber("612    ", 2, 6, 4, true), 12.0);
  EXPECT_EQ(ReadNumber("6      ", 2, 6, 4, true), 0.0);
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
