// Test alignments for the bent and line-end tests, with the alignment
// point and normal at a station worked out here by plane geometry
// (a straight line from its reference point; a circle about the origin
// whose polar angle falls by 1/R per foot of station).
#pragma once

#include <cmath>

#include "alignment.h"
#include "state.h"

namespace dg::testgeo {

struct Pt {
    double x = 0, y = 0;
};
inline Pt operator+(Pt a, Pt b) { return {a.x + b.x, a.y + b.y}; }
inline Pt operator-(Pt a, Pt b) { return {a.x - b.x, a.y - b.y}; }
inline Pt operator*(double k, Pt a) { return {k * a.x, k * a.y}; }
inline Pt unit(double a) { return {std::cos(a), std::sin(a)}; }
inline double dot(Pt a, Pt b) { return a.x * b.x + a.y * b.y; }
inline double len(Pt a) { return std::hypot(a.x, a.y); }
inline double deg(double d) { return d * kDEGRAD; }

// a - b reduced to (-pi, pi].
inline double turn(double a, double b) {
    double d = std::remainder(a - b, 2 * kPI);
    if (d <= -kPI) d += 2 * kPI;
    return d;
}

constexpr double kRefSta = 10000.0;

// One alignment element over the whole project: a tangent at distance
// 1000 from the origin with normal direction `normal` at station 10000
// (radius 0), or a curve of radius `radius` about the origin.
struct Route {
    double normal = 0;   // normal direction at kRefSta
    double radius = 0;   // 0: tangent

    Pt point(double s) const {
        if (radius == 0) return 1000.0 * unit(normal) + (s - kRefSta) * unit(normal - kPIO2);
        return radius * unit(phi(s));
    }
    double phi(double s) const { return radius == 0 ? normal : normal - (s - kRefSta) / radius; }
};

inline Problem problemOn(const Route& r, double bk = 9000, double ah = 11000) {
    Problem p;
    initConstants(p);
    p.UNITI = p.UNITO = 'E';
    p.BKSTA = bk;
    p.AHSTA = ah;
    p.REFSTA(2) = kRefSta;
    p.REFDST = 1000;
    p.DC(2) = r.radius == 0 ? 0 : 100.0 / r.radius;
    p.DC(4) = r.normal;
    setupAlignment(p);
    p.IFIRST = 1;
    return p;
}

// Residual of a point on transverse line j, as a distance.
inline double offLine(const Problem& p, int j, Pt q) {
    const double m = p.MTL(j), b = p.BTL(j);
    const double r = p.ITLT(j) == 1 ? q.y - m * q.x - b : q.x - m * q.y - b;
    return std::fabs(r) / std::sqrt(1 + m * m);
}

// The direction of transverse line j as an undirected line, compared
// with angle a: 0 when they are the same line direction.
inline double lineAngleGap(const Problem& p, int j, double a) {
    return std::fabs(std::remainder(p.ANGLT(j) - a, kPI));
}

}  // namespace dg::testgeo
