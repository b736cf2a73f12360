// A writer's turn on a file (the report, a saved deck): an exclusive lock
// on the file at the name, or on an empty stand-in made where there is
// none, from before the writer reads what it writes from to its end. So the
// last to write is the last to read, whatever order waiting writers get
// their turns in. The name is resolved as the kernel would, with its rules
// for shared sticky folders (write_path.h); a dangling link makes its target.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>

#include <functional>
#include <string>

#include "filewrite/made_name.h"
#include "filewrite/unique_fd.h"
#include "filewrite/write_path.h"

namespace dg {

// The lock call; tests put a fault in its place.
extern int (*lockCall)(int fd, int cmd, struct flock* lock);

enum class Locked {
    Yes,
    Held,     // another program holds it, and the caller does not wait
    NotKept,  // the file system keeps no locks there: not kept apart
    Failed,   // errno says why
};

// An F_RDLCK or F_WRLCK lock on the whole file. Where another holds one that
// conflicts, `beforeWait` is called and the lock waited for; without it,
// Held, and `byReader` says whether the holder only reads.
Locked lockWhole(int fd, short type, const std::function<void()>& beforeWait, bool* byReader = nullptr);

// Let go when it goes; a stand-in not written is removed.
class FileTurn {
public:
    struct Options {
        bool plainFilesOnly = false;  // refuse a pipe or a device at the name
        std::function<void()> beforeWait;  // see lockWhole; empty: never wait
    };
    enum class Result { Taken, HeldByReader, HeldByWriter, Failed };

    Result take(const std::string& path, const Options& options);
    const std::string& why() const { return why_; }  // of Failed
    // The file system keeps no locks there: writers are not kept apart.
    bool notKeptApart() const { return notKept_; }
    // The file of the turn: the one standing at the name, or the stand-in.
    const struct stat& file() const { return st_; }

private:
    friend class OutputFile;
    enum class Step { Done, Retry, Fail };
    Step open(const Options& options);
    Step makeStandIn();
    Step lock(const Options& options, Result& held);
    Result fail(int error);

    WritePath where_;
    UniqueFd file_;
    struct stat st_ {};
    bool kernelLink_ = false;  // opened through a link of the kernel's, as it stands
    MadeName standIn_;         // held while the file is a stand-in this turn made
    bool notKept_ = false;
    int error_ = 0;
    std::string why_;
};

}  // namespace dg
