// A writer's turn on a file (the report, a saved deck): an exclusive lock on
// the file at the name (resolved as write_path.h says; a dangling link makes
// its target), or on an empty stand-in made where there is none, from before
// the writer reads what it writes from to its end. So the last to write is
// the last to read. A reader's turn (the engine's on its input) is shared.
#pragma once

#include <sys/stat.h>

#include <functional>
#include <string>

#include "filewrite/made_name.h"
#include "filewrite/calls.h"
#include "filewrite/unique_fd.h"
#include "filewrite/write_path.h"

namespace dg {

// An F_RDLCK or F_WRLCK lock on the whole file. Where another holds one that
// conflicts, `beforeWait` is called and the lock waited for; without it,
// HeldByReader or HeldByWriter.
Outcome lockWhole(int fd, short type, const std::function<void()>& beforeWait);

// The turn, and the target of the write (output_file.h). It lets go when it
// goes; a stand-in not written is removed.
struct FileTurn {
    WritePath where;
    UniqueFd file;              // the file standing at the name, or the stand-in
    struct stat st {};          // of `file`
    bool kernelLink = false;    // opened through a link of the kernel's, as it stands
    bool notKeptApart = false;  // the file system keeps no locks there
    MadeName standIn;           // held while the file is a stand-in this turn made
};

struct TurnOptions {
    bool plainFilesOnly = false;       // refuse a pipe or a device at the name
    std::function<void()> beforeWait;  // see lockWhole; empty: never wait
};
Outcome takeTurn(const std::string& path, const TurnOptions& options, FileTurn& turn);

// The file at `name` opened to be read and looked at, where it is a
// regular file (a pipe is not waited on).
Outcome openToRead(const std::string& name, UniqueFd& fd, struct stat& st);

// The input as it stands now, held by a shared lock while it is read. After
// a wait for a writer the name may stand for a new file: that one is read.
// IsTheReport where it is the file of the report's turn, by any name.
Outcome takeReadTurn(const std::string& name, const struct stat& report, const std::function<void()>& beforeWait,
                     UniqueFd& fd);

}  // namespace dg
