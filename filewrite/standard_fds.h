// Descriptors 0-2 that a caller left closed (a cron wrapper, a careless
// daemon) are opened on /dev/null, before anything else is opened: else
// the next file opened would take one of them, and a message meant for the
// console would be written into it.
#pragma once

namespace dg {

void openClosedStandardFds();

}  // namespace dg
