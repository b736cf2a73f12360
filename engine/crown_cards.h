#pragma once

#include "card.h"
#include "record.h"
#include "state.h"

namespace dg {

// The crown card and, for a crown by lanes, the lane set-up and the
// superelevation cards: read, converted, checked and echoed.
void readCrownCards(Problem& p, CardSource& in, Report& rep);

}  // namespace dg
