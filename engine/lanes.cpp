#include "lanes.h"

namespace dg {

void parabolaConstants(Problem&) {}
void setupLanes(Problem&) {}
void LANEWD(Problem&, int) {}
void ratesOfChange(Problem&, int) {}
void constantSums(Problem&) {}

}  // namespace dg
