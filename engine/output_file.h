// A file written whole or not at all: the engine's report, the builder's
// saved deck. It is written into a new file in the target's own folder,
// which replaces the old one by one rename when the writing has ended, so
// a write that fails (a full disk) or is interrupted leaves the old file
// as it was. Where the file system allows, the new file has no name until
// that rename, so not even a killed process leaves it behind.
//
// The name is resolved as the kernel would, with its rules for shared
// sticky folders (write_path.h); a symbolic link names its target, which
// is replaced, and a dangling one creates its target. The old file is
// written in place instead (emptied, then written from its start) where a
// new file could not stand for it: it has other names (hard links); it is
// no plain file (a device, a pipe); it is a mount point; its folder takes
// no new file, or the writer may not replace it there; the new file could
// not be given its owner and group.
//
// Writers of one file take turns: each holds an exclusive lock on the old
// file (or, where there was none, on an empty file made to stand for it)
// from before it empties or replaces it to its end, so the file that stays
// is whole and is the last writer's. What an interrupted write must
// remove is noted for the signal handler of interrupt_cleanup.h.
#pragma once

#include <sys/types.h>

#include <memory>
#include <streambuf>
#include <string>
#include <vector>

namespace dg {

class OutputFile {
public:
    struct Options {
        bool plainFilesOnly = false;  // refuse a pipe or a device at the name
        // A file that must not be written (the input the run reads): dev 0
        // and inode 0 for none.
        dev_t keepOffDevice = 0;
        ino_t keepOffInode = 0;
    };

    OutputFile();
    ~OutputFile();  // what was not committed is removed; the old file stays
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Opens the file for `path`, waiting while another writer holds it.
    // False when it cannot be written (a name its folder cannot hold, a
    // loop of links, no permission, no room for the new file): nothing
    // changed, why() says what it was; isKeptOff() when it is the file of
    // the options' keepOff.
    bool create(const std::string& path, const Options& options);

    const std::string& why() const { return why_; }
    bool isKeptOff() const { return keptOff_; }
    // The file is written in place: a failed write leaves it cut off.
    bool inPlace() const { return inPlace_; }

    std::streambuf& buffer();

    // Ends the writing. When `written` holds and every byte has reached
    // the disk, the new file replaces the old one: true. Otherwise it is
    // dropped and the old file stays as it was: false, and why() says what
    // failed. Written in place, the file is as far as it got.
    bool commit(bool written);

private:
    class FileBuffer;
    struct Held;
    bool fail(int error);
    bool failWith(const char* reason);
    bool openOld(int folder, const std::string& name, const Options& options, bool& retry);
    bool takeOver();
    bool openNew(int& error);
    bool startInPlace();
    void dropNew();
    void dropStandIn();
    void release();
    void closeInTurn();

    std::unique_ptr<Held> held_;
    // Locks of old files this write waited for and found replaced once it
    // had them; held to the end.
    std::vector<int> passed_;
    std::unique_ptr<FileBuffer> buf_;
    std::string why_;
    bool keptOff_ = false;
    bool inPlace_ = false;
};

}  // namespace dg
