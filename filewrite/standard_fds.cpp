#include "filewrite/standard_fds.h"

#include <fcntl.h>
#include <unistd.h>

namespace dg {

void openClosedStandardFds() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1) continue;
        // The lowest free descriptor: this one.
        const int null = ::open("/dev/null", O_RDWR);
        if (null >= 0 && null != fd) ::close(null);
    }
}

}  // namespace dg
