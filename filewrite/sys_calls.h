// The writer's calls that tests put faults in; the system's own otherwise.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>

namespace dg {

struct SysCalls {
    int (*lock)(int fd, int cmd, struct flock* lock);  // fcntl's record locks
    int (*fstat)(int fd, struct stat* st);             // of a name just made
    int (*fchown)(int fd, uid_t owner, gid_t group);
    int (*renameat)(int folder, const char* from, int toFolder, const char* to);
    int (*fsync)(int fd);
};
extern SysCalls sys;

}  // namespace dg
