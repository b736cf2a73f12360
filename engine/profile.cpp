#include "profile.h"

namespace dg {

void setupProfile(Problem&) {}
void VCURVE(Problem&, int) {}

}  // namespace dg
