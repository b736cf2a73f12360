// Print fields of stations and angles for the span and coordinate output:
// a station as hundreds "+" tens digit and units with four decimals
// (123+45.6789), an angle as degrees-minutes-seconds with one decimal
// (12-34-56.8, the degrees right-aligned in five columns).
#pragma once

#include "record.h"

namespace dg {

// The angle split. A value that could not be split (not finite) has
// valid = false and prints as asterisks.
struct AngleFields {
    int sign = 1;     // -1 when the angle, brought into -90..+90 degrees, is below 0
    int IDEG = 0;     // whole degrees with the angle's sign
    int IMT = 0;      // tens digit of the minutes
    int IMU = 0;      // units digit of the minutes
    int IST = 0;      // tens digit of the seconds
    double SEC = 0;   // units of the seconds with the tenths, 0.0 .. 9.9
    bool valid = true;
};

// The station split of a station rounded half away from zero to a whole
// number of ten-thousandths (a 64-bit count). A station that is not finite
// or too large for the count has valid = false and prints as asterisks.
struct StationFields {
    long long ISTAH = 0;  // whole hundreds, truncated toward zero, with the sign
    int ISTAT = 0;        // tens digit
    double units = 0;     // the rest below ten, 0 .. 9.9999
    bool negative = false;  // the rounded station is below 0 (also when ISTAH is 0)
    bool valid = true;
    long long count = 0;  // the rounded station in ten-thousandths
};

// PRTSPL, angle-and-station form: splits the angle (radians) first, then
// the station (feet as given; no unit conversion).
void PRTSPL(double angle, double station, AngleFields& ang, StationFields& sta);
// PRTSPL, station-only form.
void PRTSPL(double station, StationFields& sta);

// The station print fields in the report's units: for 'M' the station in
// metres through single precision, for any other letter the feet.
StationFields stationInReportUnits(double stationFeet, char unito);

// The elevation in the report's units: for 'M' metres rounded to single
// precision, otherwise the feet unchanged.
double elevationInReportUnits(double elevFeet, char unito);

// The station text: hundreds right-aligned in hundredsWidth columns ("-0"
// for a station between -100 and 0), "+", the tens digit, the units in
// six columns. hundredsWidth + 8 columns in all.
Rec& stationText(Rec& r, const StationFields& s, int hundredsWidth);

// The angle text, 13 columns: I5 degrees, the minus sign over the blank
// first column of I2 tens of minutes, I1 units of minutes, the minus sign
// over the blank first column of I2 tens of seconds, F3.1 seconds. Written
// at the current position, so the signs fall 5 and 8 columns past it.
Rec& angleText(Rec& r, const AngleFields& a);

// The sign line: when sign is -1 and IDEG is 0, writes a record of " ",
// blanks up to column, "-" in column. Otherwise writes nothing.
void signLine(Report& rep, int sign, int IDEG, int column);

}  // namespace dg
