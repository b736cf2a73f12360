#include "line_cards.h"

namespace dg {

void LLHEAD(Report&) {}
bool LLCARD(Problem&, CardSource&, Report&, int, LineCard&) { raise(ERIMPS); }

}  // namespace dg
