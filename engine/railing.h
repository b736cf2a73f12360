// Spiral lines (curve tapers and railings on them) and the length along
// any longitudinal line from its back end.
#pragma once

#include "state.h"

namespace dg {

// Arc-length value of the spiral r = a*theta at signed radius rho (rho
// signed like a): the length from the spiral's origin, signed like a.
double spiralArcValue(double a, double rho);

// Crossing mode: transverse line j with spiral line i.
struct CrossingOf { int j; };
// Point mode: length L along spiral line i from its back end.
struct LengthAlong { double L; };

struct SpiralCrossing {
    double rho = 0;     // radius at the crossing, signed like the parameter
    double phi = 0;     // polar angle of the crossing about the centre
    double s = 0;       // arc-length value at rho
    double length = 0;  // s minus the base point's value
};

// Crossing of a transverse line with spiral line i, iterating on the
// radius from the line's base point; where that fails (a trial circle
// misses the line, or the passes do not settle), by bisection along the
// transverse line. Leaves the crossing as the current point (XPT, YPT,
// STA, DTML, KELEM, ISTREG, PHI, SKANG). Errors ERNOIX (the line does not
// cross the spiral), ERIMPS (non-finite values).
SpiralCrossing RLGLEN(Problem& p, int i, CrossingOf c);

struct SpiralPoint {
    double x = 0, y = 0;
    double r = 0;  // distance from the centre
};

// The point of spiral line i at length L ahead of its back end.
// Error ERIMPS (no convergence, non-finite values).
SpiralPoint RLGLEN(Problem& p, int i, LengthAlong at);

// A point of a longitudinal line, as a crossing delivered it.
struct LinePoint {
    double x = 0, y = 0;
    double sta = 0;
    int elem = 0;
    double phi = 0;  // polar angle
};

// The current point of the problem state as a LinePoint.
LinePoint currentLinePoint(const Problem& p);

// The offset handed to LINDST for line i: RC(i), plus RC of its
// reference line for a railing line.
double lineTotalOffset(const Problem& p, int i);

// Length along line i from its back end to P; d is the line's offset
// (lineTotalOffset). Straight: never negative; arcs and alignment-
// parallel lines: negative behind the back end.
double LINDST(const Problem& p, int i, const LinePoint& P, double d);

}  // namespace dg
