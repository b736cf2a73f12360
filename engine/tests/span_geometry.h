// Test alignments for the bent and line-end tests, with the alignment
// point and normal at a station worked out here by plane geometry
// (a straight line from its reference point; a circle about the origin
// whose polar angle falls by 1/R per foot of station).
#pragma once

#include <cmath>

#include "alignment.h"
#include "plane.h"
#include "state.h"

namespace dg::testgeo {

using namespace testplane;

constexpr double kRefSta = 10000.0;

// One alignment element over the whole project: a tangent at distance
// 1000 from the origin with normal direction `normal` at station 10000
// (radius 0), or a curve of radius `radius` about the origin.
struct Route {
    double normal = 0;   // normal direction at kRefSta
    double radius = 0;   // 0: tangent

    P2 point(double s) const {
        if (radius == 0) return 1000.0 * dir(normal) + (s - kRefSta) * dir(normal - kPIO2);
        return radius * dir(phi(s));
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
inline double offLine(const Problem& p, int j, P2 q) {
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
