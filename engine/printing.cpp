#include "printing.h"

#include <cmath>
#include <limits>

#include "fault_watch.h"
#include "state.h"

namespace dg {

namespace {

// Half a tenth of a second in degrees: added before the split so that the
// carry runs through seconds and minutes into the degrees by itself.
constexpr double kAngleRounding = 1.388888888888889e-05;

// Whole-number part of a finite double known to lie well inside int range.
int truncInt(double v) { return static_cast<int>(std::trunc(v)); }

// Nearest single-precision value; beyond the float range (where the
// conversion is undefined) infinity of the same sign.
double toSingle(double v) {
    if (!std::isfinite(v)) return v;
    if (std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max()))
        return std::copysign(std::numeric_limits<double>::infinity(), v);
    return static_cast<double>(static_cast<float>(v));
}

// Brings an angle into -90..+90 degrees by whole half turns. One step of
// PI is taken as it stands; an angle many turns out is first reduced
// exactly to less than a half turn.
double intoHalfTurn(double a) {
    if (std::fabs(a) > 64 * kPI) a = std::fmod(a, kPI);
    while (a > kPIO2) a -= kPI;
    while (a < -kPIO2) a += kPI;
    return a;
}

void splitAngle(double angle, AngleFields& f) {
    f = AngleFields{};
    if (!std::isfinite(angle)) {
        watchPrintedNonFinite();
        f.valid = false;
        return;
    }
    double a = intoHalfTurn(angle);
    if (a < 0) f.sign = -1;
    double d = a / kDEGRAD + f.sign * kAngleRounding;
    f.IDEG = truncInt(d);
    double m = std::fabs(d - f.IDEG) * 60;
    f.IMT = truncInt(m / 10);
    m = m - 10 * f.IMT;
    f.IMU = truncInt(m);
    int t = truncInt((m - f.IMU) * 600);
    f.IST = t / 100;
    f.SEC = (t - 100 * f.IST) / 10.0;
}

// Largest magnitude, in ten-thousandths, that the 64-bit count holds with
// room for the rounding offset.
constexpr double kCountLimit = 9.0e18;

void splitStation(double x, StationFields& f) {
    f = StationFields{};
    double s = x < 0 ? -1.0 : 1.0;
    double scaled = x * 10000 + s * 0.5;
    if (!std::isfinite(scaled) || std::fabs(scaled) >= kCountLimit) {
        if (!std::isfinite(x)) watchPrintedNonFinite();
        f.valid = false;
        return;
    }
    long long n = static_cast<long long>(std::trunc(scaled));
    f.count = n;
    f.negative = n < 0;
    f.ISTAH = n / 1000000;
    long long tens = n / 100000 - 10 * f.ISTAH;
    f.units = std::fabs(static_cast<double>(n) / 10000 -
                        10.0 * static_cast<double>(10 * f.ISTAH + tens));
    f.ISTAT = static_cast<int>(tens < 0 ? -tens : tens);
}

}  // namespace

void PRTSPL(double angle, double station, AngleFields& ang, StationFields& sta) {
    splitAngle(angle, ang);
    splitStation(station, sta);
}

void PRTSPL(double station, StationFields& sta) { splitStation(station, sta); }

StationFields stationInReportUnits(double stationFeet, char unito) {
    StationFields f;
    splitStation(stationFeet, f);
    if (unito != 'M' || !f.valid) return f;
    // The rounded feet and the metres each pass through single precision.
    double feet = toSingle(static_cast<double>(f.count) / 10000);
    double metres = toSingle(feet * kCMFT);
    splitStation(metres, f);
    return f;
}

double elevationInReportUnits(double elevFeet, char unito) {
    if (unito != 'M') return elevFeet;
    return toSingle(elevFeet * kCMFT);
}

Rec& stationText(Rec& r, const StationFields& s, int hundredsWidth) {
    if (!s.valid) return r.text(std::string(static_cast<std::size_t>(hundredsWidth + 8), '*'));
    if (s.negative && s.ISTAH == 0) r.A(std::string_view("-0"), hundredsWidth);
    else r.I(s.ISTAH, hundredsWidth);
    return r.text("+").I(s.ISTAT, 1).F(s.units, 6, 4);
}

Rec& angleText(Rec& r, const AngleFields& a) {
    if (!a.valid) return r.text(std::string(13, '*'));
    return r.I(a.IDEG, 5).text("-").I(a.IMT, 1).I(a.IMU, 1).text("-").I(a.IST, 1).F(a.SEC, 3, 1);
}

void signLine(Report& rep, int sign, int IDEG, int column) {
    if (sign != -1 || IDEG != 0) return;
    rep.put(Rec().text(" ").T(column).text("-"));
}

}  // namespace dg
