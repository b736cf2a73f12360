// SPAN OUTPUT DATA of an ordinary span: the bent rows, then a table for
// every longitudinal line that is not left out.
#pragma once

#include "record.h"
#include "state.h"

namespace dg {

void SPNOUT(Problem& p, Report& rep);

}  // namespace dg
