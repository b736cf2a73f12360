// Report rows of the span output: bent rows, and the crossing and end
// rows of a longitudinal line table, each followed by its sign line when
// the printed angle is negative with 0 whole degrees.
#pragma once

#include "record.h"
#include "state.h"

namespace dg {

// The row of bent k (1 back, 2 ahead) from BSTA(k), BSKEW(k).
void PRTBNT(Problem& p, Report& rep, int k);

// The crossing row of transverse line jt from the current point's values
// (STA, ELEV, ISTAR, DTML, DTBT, DTPP, SKANG, XPT, YPT).
void PRTCRS(Problem& p, Report& rep, int jt);

// The end row at bent k (1 back, 2 ahead) from the current point's values.
void PRTEND(Problem& p, Report& rep, int k);

}  // namespace dg
