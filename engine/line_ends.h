// End points of the longitudinal lines on the two bents of an ordinary
// span, their stations, offsets, angles and lengths; lines whose shape
// depends on the bents get their geometry for the span here.
#pragma once

#include "state.h"

namespace dg {

// All lines 1..NLINES for the current span. Errors ERLLIN, ERNOIX.
void LNENDS(Problem& p);

enum class Ends { Both, BackOnly, AheadOnly };

// A line of fixed straight or circular geometry: the crossings of the
// back and/or ahead bent with line i, stored by STOREP; with the ahead
// end also LENGL(i).
void ENDPTS(Problem& p, int i, Ends ends);

// Stores the current point (XPT, YPT, SKANG, STA, DTML, KELEM, PHI) as
// end `end` (1 back, 2 ahead) of line i.
void STOREP(Problem& p, int i, int end);

// The point of railing line i at its offset RC(i) from a point (xr, yr)
// of its reference line, whose normal (or radius) there has direction phi
// and whose offset from the alignment is refOffset: moved along that
// normal to the side where the railing lies, then located by PTSTA (the
// current point: XPT, YPT, STA, DTML, KELEM, ISTREG, PHI). Error ERNOIX.
void placeRailingPoint(Problem& p, int i, double xr, double yr, double phi, double refOffset);

}  // namespace dg
