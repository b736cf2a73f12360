// A file written whole or not at all, once its writer has its turn
// (file_turn.h): into a new file in the target's folder, which replaces the
// old one by one rename when the writing has ended, so a write that fails
// (a full disk) or is interrupted leaves the old file as it was. Where the
// file system allows, the new file has no name until then, so not even a
// killed process leaves it behind. It has exactly the old one's access:
// owner, group, permission bits and access ACL. Where a new file cannot
// stand for the old one, the old one is written in place.
#pragma once

#include <sys/stat.h>

#include <streambuf>

#include "filewrite/file_turn.h"

namespace dg {

// Whether no new file can stand for the old one, from what the write looks
// up: a link of the kernel's has no name to put a file at, a device or a pipe
// nothing to rename over; other names see the new text only if it is written
// where it is; a mount point (as the kernel says, not a device number) cannot
// be renamed over, nor, in a sticky folder, a file of another than the
// runner, the folder's owner or root.
bool inPlace(const struct stat& file, const struct stat& folder, bool mountPoint, bool kernelLink, uid_t runner);

// And where the new file failed as `made` says because the folder takes no
// new file, or its access may not be given (EPERM, EACCES; EOPNOTSUPP, an
// ACL the file system keeps not). Anything else (no room, an I/O error)
// fails the write.
bool inPlaceAfter(const Outcome& made);

// What is not committed is removed when it goes; the old file stays.
class OutputFile : private std::streambuf {
public:
    explicit OutputFile(FileTurn& turn) : turn_(turn) {}

    // Makes the new file, or empties the old one to be written in place.
    // Failed: nothing changed.
    Outcome begin();
    std::streambuf& buffer() { return *this; }

    // Ends the writing. When `written` holds and every byte has reached
    // the disk, the new file replaces the old one; else it is dropped and
    // the old file stays as it was. Written in place, the file is as far as
    // it got: cutOff() when not every byte was written.
    Outcome commit(bool written);
    bool cutOff() const { return cutOff_; }

private:
    bool drain();
    int_type overflow(int_type ch) override;
    int sync() override { return drain() ? 0 : -1; }
    Outcome makeNew();
    int nameFresh();
    Outcome replaceOld();

    FileTurn& turn_;
    UniqueFd fresh_;      // made without a name where it can be (O_TMPFILE)
    MadeName freshName_;  // its name in the folder, once it has one
    int fd_ = -1;         // the file written: the new one, or the old one in place
    int error_ = 0;       // errno of a failed write
    bool inPlace_ = false;
    bool cutOff_ = false;
    char space_[1 << 16];
};

}  // namespace dg
