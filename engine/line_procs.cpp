#include "line_procs.h"

namespace dg {

StraightLine lineThrough(double, double, double) { return {}; }

void LINEPA(Problem&, double, double, double) {}

Bearing BEARNG(double, double, double, double) { return {}; }

void ALGNPT(Problem&, double, int, AlgnLine) {}

}  // namespace dg
