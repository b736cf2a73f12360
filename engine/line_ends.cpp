#include "line_ends.h"

namespace dg {

void LNENDS(Problem&) { raise(ERIMPS); }

void ENDPTS(Problem&, int, Ends) { raise(ERIMPS); }

void STOREP(Problem&, int, int) { raise(ERIMPS); }

}  // namespace dg
