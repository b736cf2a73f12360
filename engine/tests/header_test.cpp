/*
 * Checks that RAD_DGMNSEC splits an angle in radians into degrees, minutes and seconds, with
 * rounding carried upward on positive angles, and that it fails on angles too large, infinite or
 * NaN. Also checks that writeHeader prints its banner lines, with the run time and a unit word
 * taken from the Problem.
 */
#include <gtest/gtest.h>

#include <limits>
#include <sstream>

#include "header.h"

namespace dg {
namespace {

struct DmsCase { double degrees; int deg, min; double sec; };

TEST(RadDgMnSec, SplitsAndRounds) {
    // Expected values worked by hand from the decimal degrees.
    const DmsCase cases[] = {
        {5730.0 / (300 / 0.3048), 5, 49, 18.05},      // 5.82168 deg = 5 deg 49.3008' = 49' 18.048"
        {10 + 20.0 / 60 + 59.996 / 3600, 10, 21, 0.0},  // seconds carry into minutes
        {10 + 59.0 / 60 + 59.996 / 3600, 11, 0, 0.0},   // and on into degrees
        {-0.5, 0, -30, 0.0},
        {-(1 + 2.0 / 60 + 12.344 / 3600), -1, -2, -12.34},
        {0.0, 0, 0, 0.0},
        {45.0, 45, 0, 0.0},
    };
    for (const auto& c : cases) {
        // Seeded with 99 so a part the call leaves unwritten fails the check.
        int d = 99, m = 99;
        double s = 99;
        ASSERT_TRUE(RAD_DGMNSEC(c.degrees * 0.0174532925199433, d, m, s)) << c.degrees;
        EXPECT_EQ(d, c.deg) << c.degrees;
        EXPECT_EQ(m, c.min) << c.degrees;
        EXPECT_NEAR(s, c.sec, 1e-9) << c.degrees;
    }
}

TEST(RadDgMnSec, NegativeSecondsDoNotCarry) {
    int d, m;
    double s;
    // -(10 deg 20' 59.996"): the seconds round to -60.00 and stay there.
    ASSERT_TRUE(RAD_DGMNSEC(-(10 + 20.0 / 60 + 59.996 / 3600) * 0.0174532925199433, d, m, s));
    EXPECT_EQ(d, -10);
    EXPECT_EQ(m, -20);
    EXPECT_NEAR(s, -60.0, 1e-9);
}

TEST(RadDgMnSec, AnglesBeyondWholeDegrees) {
    int d = 1, m = 1;
    double s = 1;
    EXPECT_FALSE(RAD_DGMNSEC(1e300, d, m, s));
    // A failed call still sets the degrees to 0.
    EXPECT_EQ(d, 0);
    EXPECT_FALSE(RAD_DGMNSEC(std::numeric_limits<double>::infinity(), d, m, s));
    EXPECT_FALSE(RAD_DGMNSEC(std::numeric_limits<double>::quiet_NaN(), d, m, s));
}

TEST(Header, RecordsInBothUnits) {
    Problem p;
    p.runMonth = 3;
    p.runDay = 14;
    p.runYear = 2026;
    p.runHour = 9;
    p.runMinute = 5;
    std::ostringstream out;
    Report rep(out);
    writeHeader(p, rep);
    // Each line ends in CRLF, and the hour and minute are padded with spaces, as in " 9: 5".
    std::string want = " \r\n"
                       " MXTR004417" + std::string(32, ' ') + "NORVALE DEPARTMENT OF TRANSPORTATION\r\n"
                       "\r\n"
                       " " + std::string(40, ' ') + "WORKS BUREAU - STRUCTURAL PLANNING UNIT\r\n"
                       "\r\n"
                       " " + std::string(39, ' ') +
                       "THE GEOMETRIC SOLUTION OF HIGHWAY BRIDGES (ENGLISH)   DATE:  3/14/2026  TIME:  9: 5\r\n";
    EXPECT_EQ(out.str(), want);
    // UNITO 'M' swaps ENGLISH for METRIC in the title line.
    p.UNITO = 'M';
    std::ostringstream outM;
    Report repM(outM);
    writeHeader(p, repM);
    EXPECT_NE(outM.str().find("HIGHWAY BRIDGES (METRIC)   DATE:  3/14/2026  TIME:  9: 5\r\n"),
              std::string::npos);
}

}  // namespace
}  // namespace dg
