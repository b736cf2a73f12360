// A file written whole or not at all, once its writer has its turn
// (file_turn.h): into a new file in the target's folder, which replaces the
// old one by one rename when the writing has ended, so a write that fails
// (a full disk) or is interrupted leaves the old file as it was. Where the
// file system allows, the new file has no name until then, so not even a
// killed process leaves it behind. It has exactly the old one's access:
// owner, group, permission bits and access ACL. Where a new file cannot
// stand for the old one (whyInPlace), the old one is written in place.
#pragma once

#include <streambuf>
#include <string>

#include "filewrite/file_turn.h"
#include "filewrite/made_name.h"
#include "filewrite/unique_fd.h"

namespace dg {

// What is not committed is removed when it goes; the old file stays.
class OutputFile : private std::streambuf {
public:
    explicit OutputFile(FileTurn& turn);

    // Makes the new file, or empties the old one to be written in place.
    // False when neither can be done (no room for the new file): nothing
    // changed, why() says what it was.
    bool begin();
    std::streambuf& buffer() { return *this; }

    // Ends the writing. When `written` holds and every byte has reached
    // the disk, the new file replaces the old one: true. Otherwise it is
    // dropped and the old file stays as it was: false, and why() says what
    // failed. Written in place, the file is as far as it got: cutOff() when
    // not every byte was written.
    bool commit(bool written);

    const std::string& why() const { return why_; }
    bool cutOff() const { return cutOff_; }

private:
    bool drain();
    int_type overflow(int_type ch) override;
    int sync() override { return drain() ? 0 : -1; }
    const char* whyInPlace(int& error);
    int makeNew();
    int replaceOld();

    FileTurn& turn_;
    UniqueFd fresh_;      // made without a name where it can be (O_TMPFILE)
    MadeName freshName_;  // its name in the folder, once it has one
    int fd_ = -1;     // the file written: the new one, or the old one in place
    int error_ = 0;   // errno of a failed write
    bool inPlace_ = false;
    bool cutOff_ = false;
    std::string why_;
    char space_[1 << 16];
};

}  // namespace dg
