// The name of a file about to be written, resolved one component at a
// time as the kernel would, with its rules for links in shared folders
// applied whatever the machine's settings: in a sticky folder that others
// may write (as /tmp), a symbolic link is followed only when it belongs to
// the writer or to the folder's owner, else another user could send the
// write onto any file the writer may write. Every later step works from
// the folder descriptor and the last name found here, so what is checked
// and what is written can never be two different files.
#pragma once

#include <sys/stat.h>

#include <string>

#include "filewrite/unique_fd.h"

namespace dg {

struct WritePath {
    UniqueFd folder;   // the folder that holds `name` (an O_PATH descriptor)
    std::string name;  // the last component, in `folder`; it may not exist
    // A link the kernel opens but that names no path (/dev/stdout on a
    // pipe, /proc/self/fd/N): opened for writing here, as it stands.
    UniqueFd opened;
};

// Resolves `path` into `out`: 0, or the errno of a link in a loop or past
// the kernel's count (ELOOP), a link another user planted in a shared
// sticky folder (EACCES), a folder that is missing or is no folder, a name
// that ends in a folder (EISDIR).
int resolveWritePath(const std::string& path, WritePath& out);

// Whether `folder` is sticky and others may write it (world- or
// group-writable): there, names may belong to users other than its owner.
bool isSharedSticky(const struct stat& folder);

// Whether two looks at files saw the same file, by any name.
inline bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace dg
