// A coordinate span: the points of its 'c' cards with their station,
// elevation and offset, under COORDINATE OUTPUT DATA.
#pragma once

#include "card.h"
#include "record.h"
#include "state.h"

namespace dg {

// Errors 12, 13, 14, 15 and 17.
void COORSP(Problem& p, CardSource& in, Report& rep);

}  // namespace dg
