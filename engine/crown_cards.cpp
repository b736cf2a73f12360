#include "crown_cards.h"

namespace dg {

void readCrownCards(Problem&, CardSource&, Report&) {}

}  // namespace dg
