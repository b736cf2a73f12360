/*
 * Tests how PRTSPL splits angles and stations into printable fields, and how angleText,
 * stationText, Rec::F and signLine turn those fields into report text. Each helper splits or
 * converts a value, writes it into a fresh Rec and returns the first line, so tests can compare
 * whole fixed-width strings. Angles past plus or minus 90 degrees come back folded into that
 * range. Values that cannot be shown, such as NaN, infinity or overflowing stations, fill their
 * field with asterisks. Stations and elevations in metric ('M') report units pass through single
 * precision, which the expected digits show.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>

#include "printing.h"
#include "state.h"

namespace dg {
namespace {

// A negative degree pulls the minutes and seconds down with it: rad(-12, 34, 56.76) is -(12 +
// 34/60 + 56.76/3600) degrees. A zero degree cannot carry a sign, so an angle between 0 and -1
// degree is written -rad(0, 30).
double rad(double deg, double min = 0, double sec = 0) {
    double d = deg < 0 ? deg - min / 60 - sec / 3600 : deg + min / 60 + sec / 3600;
    return d * kDEGRAD;
}

// Splits with a station of 0 and prints only the angle fields; the station fields are filled but
// not read.
std::string angle(double a) {
    AngleFields f;
    StationFields s;
    PRTSPL(a, 0.0, f, s);
    Rec r;
    angleText(r, f);
    return r.lines()[0];
}

// Converts feet to report units first, so the metric cases print metres. The width goes straight
// to stationText.
std::string station(double feet, char unito = 'E', int width = 7) {
    Rec r;
    stationText(r, stationInReportUnits(feet, unito), width);
    return r.lines()[0];
}

// signLine is true where the split gives sign -1 with IDEG 0, the one case where the degree field
// alone cannot show the minus.
struct AngleCase { double a; const char* text; bool signLine; };

TEST(AngleSplit, PrintedForms) {
    const AngleCase cases[] = {
        {0.0, "    0-00-00.0", false},
        {rad(90), "   90-00-00.0", false},
        {rad(-90), "  -90-00-00.0", false},
        {rad(100), "  -80-00-00.0", false},
        {rad(-100), "   80-00-00.0", false},
        {rad(12, 34, 56.76), "   12-34-56.8", false},
        {rad(-12, 34, 56.76), "  -12-34-56.8", false},
        {rad(12, 34, 59.96), "   12-35-00.0", false},
        {rad(5, 3, 7.2), "    5-03-07.2", false},
        {-rad(0, 30), "    0-30-00.0", true},
        {-0.01 / 3600 * kDEGRAD, "    0-00-00.0", true},
        {rad(-1), "   -1-00-00.0", false},
        {rad(59, 59, 59.96), "   60-00-00.0", false},
        // Several half turns out: reduced until the angle lies in range.
        {rad(370), "   10-00-00.0", false},
        {rad(-545), "   -5-00-00.0", false},
        {rad(10) + 1000 * kPI, "   10-00-00.0", false},
    };
    for (const auto& c : cases) {
        AngleFields f;
        StationFields s;
        PRTSPL(c.a, 0.0, f, s);
        Rec r;
        angleText(r, f);
        EXPECT_EQ(r.lines()[0], c.text) << c.a / kDEGRAD;
        EXPECT_EQ(f.sign == -1 && f.IDEG == 0, c.signLine) << c.a / kDEGRAD;
    }
}

TEST(AngleSplit, FieldsAndBadValues) {
    AngleFields f;
    StationFields s;
    PRTSPL(rad(-12, 34, 56.76), 0.0, f, s);
    EXPECT_EQ(f.sign, -1);
    EXPECT_EQ(f.IDEG, -12);
    EXPECT_EQ(f.IMT, 3);
    EXPECT_EQ(f.IMU, 4);
    EXPECT_EQ(f.IST, 5);
    EXPECT_DOUBLE_EQ(f.SEC, 6.8);
    // Exactly +-90 degrees as the constants hold them are not moved.
    PRTSPL(kPIO2, 0.0, f, s);
    EXPECT_EQ(f.IDEG, 90);
    PRTSPL(-kPIO2, 0.0, f, s);
    EXPECT_EQ(f.IDEG, -90);
    // NaN and infinity fill the 13-character field with asterisks. 1e300 is not refused: it prints
    // the same as its remainder modulo pi.
    EXPECT_EQ(angle(std::numeric_limits<double>::quiet_NaN()), "*************");
    EXPECT_EQ(angle(std::numeric_limits<double>::infinity()), "*************");
    EXPECT_EQ(angle(1e300), angle(std::fmod(1e300, kPI)));
}

struct StationCase { double feet; char unito; const char* text; };

TEST(StationSplit, PrintedForms) {
    const StationCase cases[] = {
        {12345.67894, 'E', "    123+45.6789"},
        {12345.67896, 'E', "    123+45.6790"},
        {99.99996, 'E', "      1+00.0000"},
        {100.00004, 'E', "      1+00.0000"},
        {5.25, 'E', "      0+05.2500"},
        {0.5, 'E', "      0+00.5000"},
        {12300.0456, 'E', "    123+00.0456"},
        {0.0, 'E', "      0+00.0000"},
        {-123.4567, 'E', "     -1+23.4567"},
        // Between -100 and 0 the sign stays with the hundreds.
        {-50.0, 'E', "     -0+50.0000"},
        {-0.00004, 'E', "      0+00.0000"},
        {214748.3647, 'E', "   2147+48.3647"},
        // Past the 32-bit count of ten-thousandths: the 64-bit count holds it.
        {300000.12345, 'E', "   3000+00.1235"},
        {-300000.0, 'E', "  -3000+00.0000"},
        {1e12, 'E', "*******+00.0000"},
        {1e300, 'E', "***************"},
        {std::numeric_limits<double>::quiet_NaN(), 'E', "***************"},
        // Metric: 1000 ft = 304.8 m; 1673.2283 ft = 510.0000 m (to 4 decimals).
        {1000.0, 'M', "      3+04.8000"},
        {1673.2283, 'M', "      5+10.0000"},
        {-1000.0, 'M', "     -3+04.8000"},
        // Single precision: 164041.99 ft is 49999.99855 m exactly, but as a
        // float (steps of 1/64) it is 164041.984375 ft = 49999.99684 m, and
        // the nearest float to that (steps of 1/256) is 49999.99609375 m.
        {164041.99, 'M', "    499+99.9961"},
    };
    for (const auto& c : cases) EXPECT_EQ(station(c.feet, c.unito), c.text) << c.feet;
}

TEST(StationSplit, FieldsOfANegativeStation) {
    StationFields s;
    // The station-only overload: -123.4567 splits as hundreds -1, the next digit 2 and a remainder
    // of 3.4567, with the negative flag set.
    PRTSPL(-123.4567, s);
    EXPECT_EQ(s.ISTAH, -1);
    EXPECT_EQ(s.ISTAT, 2);
    EXPECT_NEAR(s.units, 3.4567, 1e-9);
    EXPECT_TRUE(s.negative);
    // The station is not changed by the split and a width of 6 is honoured.
    Rec r;
    stationText(r, stationInReportUnits(12345.6789, 'E'), 6);
    EXPECT_EQ(r.lines()[0], "   123+45.6789");
}

TEST(Elevation, ReportUnits) {
    EXPECT_EQ(elevationInReportUnits(4000.0001, 'E'), 4000.0001);
    // 4000.0001 ft = 1219.20003048 m; the nearest float is 1219.2000732...
    double m = elevationInReportUnits(4000.0001, 'M');
    EXPECT_EQ(m, static_cast<double>(1219.20003048f));
    Rec r;
    // Printed to 4 decimals in a field of 11, the float 1219.2000732 rounds to .2001, not the
    // .2000 the exact conversion would give.
    r.F(m, 11, 4);
    EXPECT_EQ(r.lines()[0], "  1219.2001");
    EXPECT_TRUE(std::isinf(elevationInReportUnits(1e300, 'M')));
}

TEST(SignLine, OnlyForNegativeZeroDegrees) {
    std::ostringstream out;
    Report rep(out);
    // Only the first and last calls print: sign -1 with zero degrees. The last argument is the
    // mark's column, counted from 1 after the leading blank. Each record ends in CR LF.
    signLine(rep, -1, 0, 25);
    signLine(rep, 1, 0, 25);
    signLine(rep, -1, -1, 25);
    signLine(rep, -1, 0, 67);
    EXPECT_EQ(out.str(), " " + std::string(23, ' ') + "-\r\n" + " " + std::string(65, ' ') + "-\r\n");
}

}  // namespace
}  // namespace dg
