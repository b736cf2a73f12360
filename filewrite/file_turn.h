// A writer's turn on a file (the report, a saved deck): an exclusive lock on
// the file at the name (a dangling link makes its target), or on an empty
// stand-in made where there is none, from before the writer reads what it
// writes from to its end. So the last to write is the last to read. A
// reader's turn (the engine's on its input) is shared.
//
// The name is resolved one component at a time as the kernel would, with
// its rules for links in shared folders applied whatever the machine's
// settings: in a sticky folder that others may write (as /tmp), a symbolic
// link is followed only when it belongs to the writer or to the folder's
// owner, else another user could send the write onto any file the writer
// may write. Every later step works from the folder descriptor and the last
// name found, so what is checked and what is written can never be two
// different files.
#pragma once

#include <sys/stat.h>

#include <functional>
#include <string>

#include "filewrite/made_name.h"
#include "filewrite/calls.h"
#include "filewrite/unique_fd.h"

namespace dg {

// An F_RDLCK or F_WRLCK lock on the whole file. Where another holds one that
// conflicts, `beforeWait` is called and the lock waited for; without it,
// HeldByReader or HeldByWriter.
Outcome lockWhole(int fd, short type, const std::function<void()>& beforeWait);

// The turn, and the target of the write (output_file.h). It lets go when it
// goes; a stand-in not written is removed.
struct FileTurn {
    UniqueFd folder;            // the folder that holds `name` (an O_PATH descriptor)
    std::string name;           // the last component of the name, in `folder`
    UniqueFd file;              // the file standing at the name, or the stand-in
    struct stat st {};          // of `file`
    // Opened through a link the kernel opens but that names no path
    // (/dev/stdout on a pipe, /proc/self/fd/N), as it stands.
    bool kernelLink = false;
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

// Whether two looks at files saw the same file, by any name.
inline bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace dg
