#include "profile.h"

namespace dg {

void setupProfile(Problem&) {}

}  // namespace dg
