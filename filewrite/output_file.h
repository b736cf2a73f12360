// A file written whole or not at all, once its writer has its turn
// (file_turn.h). It is written into a new file in the target's own folder,
// which replaces the old one by one rename when the writing has ended, so a
// write that fails (a full disk) or is interrupted leaves the old file as
// it was. Where the file system allows, the new file has no name until
// that rename, so not even a killed process leaves it behind. The new file
// has exactly the old one's access: owner, group, permission bits and
// access ACL.
//
// The old file is written in place instead (emptied, then written from its
// start) where a new file could not stand for it; whyInPlace names each
// case.
#pragma once

#include <memory>
#include <streambuf>
#include <string>

#include "filewrite/file_turn.h"
#include "filewrite/made_name.h"
#include "filewrite/unique_fd.h"

namespace dg {

class OutputFile {
public:
    explicit OutputFile(FileTurn& turn);
    ~OutputFile();  // what was not committed is removed; the old file stays
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Makes the new file, or empties the old one to be written in place.
    // False when neither can be done (no room for the new file): nothing
    // changed, why() says what it was.
    bool begin();
    std::streambuf& buffer();

    // Ends the writing. When `written` holds and every byte has reached
    // the disk, the new file replaces the old one: true. Otherwise it is
    // dropped and the old file stays as it was: false, and why() says what
    // failed. Written in place, the file is as far as it got: cutOff() when
    // not every byte was written.
    bool commit(bool written);

    const std::string& why() const { return why_; }
    bool inPlace() const { return inPlace_; }
    bool cutOff() const { return cutOff_; }

private:
    class FileBuffer;
    const char* whyInPlace(int& error);
    int makeNew();
    int replaceOld();
    bool fail(int error);

    FileTurn& turn_;
    UniqueFd fresh_;
    bool unnamed_ = false;  // made without a name (O_TMPFILE), named at commit
    MadeName freshName_;    // its name in the folder, once it has one
    std::unique_ptr<FileBuffer> buf_;
    bool inPlace_ = false;
    bool cutOff_ = false;
    std::string why_;
};

}  // namespace dg
