/*
 * Defines the hook table the fuzz build's watch calls read.
 */
#include "fault_watch.h"

namespace dg {

#ifdef DG_FAULT_WATCH
FaultWatch faultWatch;
#endif

}  // namespace dg
