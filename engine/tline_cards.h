// Transverse line (T) cards and the coordinate continuation card that
// follows a PTPT / COOR card: reading, metric conversion, checks and the
// T-LINE DATA echo.
#pragma once

#include "card.h"
#include "packed_angle.h"
#include "record.h"
#include "state.h"

namespace dg {

// The T-LINE DATA heading, written once per span before its first T card.
void writeTLineHeading(Report& rep);

// Reads T card j of the span (JT = j), converts it, checks it, stores its
// railing flag, remarks and skip flags, and echoes it. Leaves KLINE,
// KCODE, IBLC, DTBT, IL, VAL2, IBL2, IREF and, for SKEW and ANGL, the
// unpacked angle in SKANG for TLGEOM. Error 11.
void TLCARD(Problem& p, CardSource& in, Report& rep, int j);

// Point 2 of a PTPT / COOR line.
struct CoordPoint {
    double x = 0;
    double y = 0;
};
// Reads the coordinate continuation card and writes its echo row;
// coordinates are taken as they stand in either unit system. Any card that
// reads is the continuation card; one that cannot be read with '*' in
// column 1 is the next title card: error 11, and the card goes back to the
// input.
CoordPoint readCoordContinuation(CardSource& in, Report& rep);

}  // namespace dg
