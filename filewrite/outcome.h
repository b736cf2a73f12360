// What a step of a write came to, the one result of the writer's turn, its
// write and the input's read turn: done, or what failed and the errno that
// says why (for an outcome no call fails with, the nearest one).
#pragma once

#include <cerrno>
#include <string>
#include <system_error>

namespace dg {

struct Outcome {
    enum What : unsigned char {
        Done,
        Call,                          // a call failed: an open, a write, a rename
        Lock,                          // the lock call failed (noLocksKept)
        NewFile, Owner, Acl, Mode,     // the new file, its owner and group, ACL, mode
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

}  // namespace dg
