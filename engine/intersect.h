// Crossings of a transverse line (a bent or a T-line) with the alignment
// at an offset, with a longitudinal line or with a given circle, and the
// station and offset of a plan point.
//
// Every procedure leaves its result in the current point of the problem
// state: XPT, YPT, STA, DTML, KELEM, ISTREG, PHI, and (INTSCT only)
// SKANG, the crossing angle, not normalised. They also overwrite the
// work members XLP, YLP and ANGLN; a caller keeps what it needs.
//
// A crossing that does not exist raises ERNOIX (15); a case the geometry
// does not cover raises ERIMPS (16), among them an offset at or beyond
// the centre of a curve of the alignment.
//
// Of the two crossings with a circle the one meant is taken, whichever
// way the road heads in the plan: the one whose station lies within
// BACK STA. .. AHEAD STA.; of two alike, the one whose offset is nearer
// the circle's own offset from the alignment; then the one nearer the
// bent's station (a bent), the span's bents (a T-line) or, for a bent
// being built, the bent built before it in the problem.
//
// Angle mode KPHASE: 1 while a bent or T-line is built (its angle against
// the alignment's normal at the crossing); 2 for end points and crossings
// (the angle against the crossed line: its direction for a straight line,
// the radius through the point for a circle).
//
// Line kind LSLN: negative for a line that follows the alignment at an
// offset, 0 for a line of fixed form, positive for a spiral line; only
// its sign is read.
#pragma once

#include "state.h"

namespace dg {

// Transverse line J against the alignment at offset DR (positive along
// the alignment's normal: left of the direction of travel, away from the
// centre of a curve). The result is the crossing that lies in the element
// holding its own station; elements are tried in the order 2, 1, 3.
void INTSCT(Problem& p, int J, double DR, int KPHASE, int LSLN);

// The same for the back bent (J = 21, KEND := 1) and the ahead bent
// (J = 22, KEND := 2).
void INTSCT_BACK(Problem& p, double DR, int KPHASE, int LSLN);
void INTSCT_AHEAD(Problem& p, double DR, int KPHASE, int LSLN);

// Transverse line J against the current longitudinal line IL, in the form
// LLTT(IL): straight (1, 2) or circle (0).
void INTSCT_LINE(Problem& p, int J, int KPHASE, int LSLN);

// Transverse line J against the circle of centre (XC, YC) and radius
// squared RSQ.
void INTSCT_CIRCLE(Problem& p, int J, double XC, double YC, double RSQ, int KPHASE);

// Transverse line J against a curve about (XC, YC) whose crossings with
// it the caller has found: a and b, two points of line J (the same point
// twice for one). The one meant is taken as of a circle's two roots and
// left as the current point, with the crossing angle against the radius
// through it. ERNOIX when neither has a station.
struct PlanPoint {
    double x = 0, y = 0;
};
void INTSCT_FOUND(Problem& p, int J, double XC, double YC, PlanPoint a, PlanPoint b, int KPHASE);

// Station, offset, element and region of the point (XPT, YPT): sets STA,
// DTML (positive left of the direction of travel), KELEM, ISTREG and PHI.
void PTSTA(Problem& p);

}  // namespace dg
