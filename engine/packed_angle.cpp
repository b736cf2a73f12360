#include "packed_angle.h"

#include <cmath>

#include "constants.h"
#include "problem_error.h"

namespace dg {

PackedAngle unpackTAngle(double v) {
    // The card has room for eight digits; anything that does not fit the
    // whole-number steps below is not a packed angle.
    if (!std::isfinite(v) || std::fabs(v) >= 1e8) raise(ERTLIN);
    PackedAngle a;
    a.deg = static_cast<int>(std::trunc(v / 10));
    const double half = v < 0 ? -0.5 : 0.5;
    const int r = static_cast<int>(std::trunc((v - 10.0 * a.deg) * 10000 + half));
    a.min = r / 1000;
    a.sec = (r - 1000 * a.min) / 10.0;
    a.radians = (a.deg + (a.min + a.sec / 60) / 60) * kDEGRAD;
    return a;
}

}  // namespace dg
