// The line and alignment point procedures every geometric step leans on.
//
// A straight line is held as form 1, y = m x + b, or form 2, x = m y + b,
// whichever keeps |m| <= 1 (form 1 at exactly 45 degrees), with the sine
// and cosine of its direction and sqrt(1 + m^2).
#pragma once

#include "state.h"

namespace dg {

// A straight line in the engine's representation.
struct StraightLine {
    int form = 1;        // 1: y = m x + b, 2: x = m y + b
    double m = 0, b = 0;
    double sinA = 0, cosA = 1;  // of the direction angle
    double srm = 1;      // sqrt(1 + m^2)
};

// The straight line through (x0, y0) at direction theta.
StraightLine lineThrough(double x0, double y0, double theta);

// sqrt(1 + m^2) of line l, signed so that b + d * root is the parallel at
// distance d to the left of l's direction (along direction + pi/2),
// whichever way the line heads. Lines heading toward +x (form 1) or -y
// (form 2) keep the plain positive root.
double normalRoot(const StraightLine& l);

// LINEPA: the current line through (x0, y0) at direction theta. Sets
// XLP, YLP, ANGLN to the arguments and LTLN, MLN, BLN, SINLN, COSLN,
// SRMLN to the line.
void LINEPA(Problem& p, double x0, double y0, double theta);

// BEARNG: the direction from P to Q. lambda is the line angle in
// [-pi/2, pi/2], beta the polar angle of Q seen from P in [-pi/2, 3pi/2).
// A point straight above or below P (|dx| < 1e-6) gives +-pi/2 for both.
struct Bearing {
    double lambda = 0;
    double beta = 0;
};
Bearing BEARNG(double xp, double yp, double xq, double yq);

// Polar-angle difference a - b reduced to (-pi, pi], so that an arc whose
// ends straddle the +-180 degree direction from its centre keeps its true
// length.
double polarDiff(double a, double b);

// A line nearer a curve's centre than this (feet) is at the centre. An
// offset written as minus the radius to the card's last digit misses the
// centre by up to half a unit of it (0.00005 ft, or 0.00016 ft for
// 0.0001 m of metric input); such a line follows no curve, and its
// crossings, all within a hair of the centre, would place its ends
// anywhere round it. No deck line runs within 0.3 mm of a centre.
inline constexpr double kCentreMargin = 0.001;

// A radius formed as the radius `ref` of a curve or circle plus an offset
// (both signed: the sign tells on which side the centre lies). Below
// kCentreMargin, or of the other sign, the line would lie at or beyond
// that centre, where nothing follows the curve: ERIMPS (16).
void requireNearSideOfCentre(double rad, double ref);

// ALGNPT modes.
inline constexpr int kAlgnElement = 1;  // element and region only
inline constexpr int kAlgnFull = 2;     // also the point and the normal

// What ALGNPT builds after the full mode.
enum class AlgnLine {
    None,    // no line
    Skewed,  // LINEPA(point, PHI + SKANG)
    Given,   // LINEPA(point, ANGLN), ANGLN set by the caller
};

// ALGNPT: station s on the alignment. Sets STA := s, KELEM (1..3) and
// ISTREG (-1 before BKSTA, 0 inside, +1 after AHSTA); in full mode also
// the alignment point XLP, YLP and the normal direction PHI (the
// alignment runs toward PHI - pi/2; positive offsets lie along
// (cos PHI, sin PHI)). With a line (full mode only) the current line
// through that point follows, as LINEPA builds it.
// Error 16 if the element it chooses is absent (cannot happen after
// setupAlignment).
void ALGNPT(Problem& p, double s, int mode, AlgnLine line = AlgnLine::None);

}  // namespace dg
