#include "span_cards.h"

namespace dg {

SpanKind SPCARD(Problem&, CardSource&, Report&) { raise(ERIMPS); }

BentCard BTCARD(Problem&, CardSource&, Report&, int) { raise(ERIMPS); }

}  // namespace dg
