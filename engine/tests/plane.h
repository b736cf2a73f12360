// Points and directions in the plan, for test geometry worked out
// independently of the engine.
#pragma once

#include <cmath>

#include "state.h"

namespace dg::testplane {

struct P2 {
    double x = 0, y = 0;
};
inline P2 operator+(P2 a, P2 b) { return {a.x + b.x, a.y + b.y}; }
inline P2 operator-(P2 a, P2 b) { return {a.x - b.x, a.y - b.y}; }
inline P2 operator*(double k, P2 a) { return {k * a.x, k * a.y}; }
inline P2 dir(double a) { return {std::cos(a), std::sin(a)}; }
inline double dot(P2 a, P2 b) { return a.x * b.x + a.y * b.y; }
inline double len(P2 a) { return std::hypot(a.x, a.y); }
inline double deg(double d) { return d * kDEGRAD; }

// a - b reduced to (-pi, pi].
inline double turn(double a, double b) {
    double d = std::remainder(a - b, 2 * kPI);
    if (d <= -kPI) d += 2 * kPI;
    return d;
}

}  // namespace dg::testplane
