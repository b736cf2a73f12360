// What a step of the writer (its turn, its write, the input's read turn) came
// to: done, or what failed and the errno that says why (for an outcome no
// call fails with, the nearest one); and the calls tests put faults in.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace dg {

struct Outcome {
    enum What : unsigned char {
        Done,
        Call,                          // a call failed: an open, a write, a rename
        Lock,                          // the lock call failed (noLocksKept)
        NewFile,                       // the new file could not be made
        Access,                        // nor given the old one's owner, group, ACL, mode
        HeldByReader, HeldByWriter,    // another program holds the file
        Replaced,                      // the name came to stand for another file
        NotRegular,                    // a pipe or a device where a plain file must be
        IsTheReport,                   // the input is the report's file
    };
    What what = Done;
    int error = 0;

    explicit operator bool() const { return what == Done; }
    std::string reason() const {
        return what == NotRegular ? "not a regular file" : std::generic_category().message(error);
    }
};

inline Outcome failed(Outcome::What what, int error = errno) { return {what, error}; }

// A lock the file system keeps not (an NFS mount whose lock service is
// gone): writers are not kept apart there, and the write goes on.
inline bool noLocksKept(const Outcome& o) {
    return o.what == Outcome::Lock && (o.error == ENOLCK || o.error == EINVAL || o.error == EOPNOTSUPP);
}

struct SysCalls {
    int (*lock)(int fd, int cmd, struct flock* lock);  // fcntl's record locks
    int (*fstat)(int fd, struct stat* st);             // of a name just made
    int (*fchown)(int fd, uid_t owner, gid_t group);
    int (*renameat)(int folder, const char* from, int toFolder, const char* to);
    int (*fsync)(int fd);
};
extern SysCalls sys;

}  // namespace dg
