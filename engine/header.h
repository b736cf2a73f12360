// The report header of every problem and the angle split into whole
// degrees, whole minutes and seconds to hundredths.
#pragma once

#include "record.h"
#include "state.h"

namespace dg {

// The run's date and time as the local clock gave them once per run.
struct RunClock {
    int month = 0, day = 0, year = 0, hour = 0, minute = 0;
};

// The local clock, now.
RunClock readLocalClock();

// Writes the header records of the current problem: the office, the
// program and its units (UNITO), the run's date and time.
void writeHeader(const Problem& p, Report& rep);

// RAD_DGMNSEC: an angle in radians as whole degrees, whole minutes and
// seconds rounded to two decimals. Returns false (and zeros) when the
// angle is not finite or its whole degrees do not fit 32 bits.
bool RAD_DGMNSEC(double RAD, int& IDEG, int& IMIN, double& SEC);

}  // namespace dg
