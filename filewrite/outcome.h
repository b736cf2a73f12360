// What a step of a write came to, the one result of the writer's turn, its
// write and the input's read turn: done, or what failed and the errno that
// says why. Outcomes no call fails with are values of their own.
#pragma once

#include <cerrno>
#include <string>
#include <system_error>

namespace dg {

struct Outcome {
    enum What : unsigned char {
        Done,
        Call,          // a call failed (an open, a write, a rename)
        Lock,          // the lock call failed; see noLocksKept
        NewFile,       // the new file could not be made
        Owner,         // nor given the old one's owner and group,
        Acl,           // access ACL,
        Mode,          // or permission bits
        HeldByReader,  // another program holds the file and reads it
        HeldByWriter,  // another program holds the file to write it
        Replaced,      // the name came to stand for another file: again
        NotRegular,    // a pipe or a device where only a plain file will do
        IsTheReport,   // the input is the report's file
    };
    What what = Done;
    int error = 0;  // the errno; for a value of its own, the nearest one

    explicit operator bool() const { return what == Done; }
    std::string reason() const {
        return what == NotRegular ? "not a regular file" : std::generic_category().message(error);
    }
};

inline Outcome failed(Outcome::What what, int error = errno) { return {what, error}; }

// A lock the file system does not keep there (an NFS mount whose lock
// service is gone): writers are not kept apart, and the write goes on.
inline bool noLocksKept(const Outcome& o) {
    return o.what == Outcome::Lock && (o.error == ENOLCK || o.error == EINVAL || o.error == EOPNOTSUPP);
}

}  // namespace dg
