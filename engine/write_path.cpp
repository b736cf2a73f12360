/*
 * Resolves a path for writing one component at a time, holding each folder as an O_PATH descriptor
 * and following symbolic links itself instead of letting the kernel do it. Components wait in a
 * queue, and the text of each followed link is pushed onto its front. On success the caller gets
 * the folder holding the last component, plus either its name (which may not exist yet) or, for a
 * /proc link, an already opened write descriptor.
 */
#include "write_path.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <deque>

namespace dg {

namespace {

// Links followed in one name before it counts as a loop, as the kernel.
constexpr int kMaxLinks = 40;

// Empty components are dropped and the rest go in front of `parts` in order, so "a//b/" becomes
// "a", "b" ahead of what was queued.
void splitInto(const std::string& text, std::deque<std::string>& parts) {
    std::deque<std::string> found;
    std::size_t at = 0;
    while (at <= text.size()) {
        std::size_t slash = text.find('/', at);
        if (slash == std::string::npos) slash = text.size();
        if (slash > at) found.push_back(text.substr(at, slash - at));
        at = slash + 1;
    }
    parts.insert(parts.begin(), found.begin(), found.end());
}

// Moves `dir` to a new descriptor, closing the old one.
void replaceFolder(int& dir, int next) {
    ::close(dir);
    dir = next;
}

// Links in a sticky folder that group or others can write are followed only if the link belongs to
// this user or to the folder's owner; a folder that cannot be stat'ed refuses every link.
bool mayFollow(int dir, const struct stat& link) {
    struct stat folder {};
    if (::fstat(dir, &folder) != 0) return false;
    if (!isSharedSticky(folder)) return true;
    return link.st_uid == ::geteuid() || link.st_uid == folder.st_uid;
}

// Links in /proc (what /dev/stdout and /dev/fd lead to) are the kernel's:
// their text may name no file ("pipe:[123]"), so the kernel follows them.
bool inProc(int dir) {
    struct statfs fs {};
    return ::fstatfs(dir, &fs) == 0 && fs.f_type == PROC_SUPER_MAGIC;
}

bool readLink(int dir, const std::string& name, std::string& text) {
    char buf[4096];
    const ssize_t n = ::readlinkat(dir, name.c_str(), buf, sizeof buf);
    if (n < 0) return false;
    // A reply that fills the buffer may have been cut short, so it is refused rather than used.
    if (static_cast<std::size_t>(n) == sizeof buf) {
        errno = ENAMETOOLONG;
        return false;
    }
    text.assign(buf, static_cast<std::size_t>(n));
    return true;
}

constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;

}  // namespace

// The WritePath owns both descriptors; -1 marks one not set.
WritePath::~WritePath() {
    if (folder >= 0) ::close(folder);
    if (opened >= 0) ::close(opened);
}

bool isSharedSticky(const struct stat& folder) {
    return (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & (S_IWOTH | S_IWGRP)) != 0;
}

bool resolveWritePath(const std::string& path, WritePath& out) {
    std::deque<std::string> rest;
    splitInto(path, rest);
    if (rest.empty()) {
        // A path made only of slashes names the root folder.
        errno = path.empty() ? ENOENT : EISDIR;
        return false;
    }
    // A relative path starts from the working folder.
    int dir = ::open(path[0] == '/' ? "/" : ".", kFolderFlags);
    if (dir < 0) return false;
    auto failWith = [&dir](int error) {
        ::close(dir);
        errno = error;
        return false;
    };
    int links = 0;
    for (;;) {
        // Reached when the name ends in "." or "..", as in "a/..".
        if (rest.empty()) return failWith(EISDIR);  // the name ends in a folder
        const std::string part = rest.front();
        rest.pop_front();
        const bool last = rest.empty();
        if (part == ".") continue;
        if (part == "..") {
            const int up = ::openat(dir, "..", kFolderFlags);
            if (up < 0) return failWith(errno);
            replaceFolder(dir, up);
            continue;
        }
        struct stat st {};
        if (::fstatat(dir, part.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT && last) {  // a new file of that name
                out.name = part;
                break;
            }
            return failWith(errno);
        }
        if (S_ISLNK(st.st_mode)) {
            if (++links > kMaxLinks) return failWith(ELOOP);
            if (!mayFollow(dir, st)) return failWith(EACCES);
            if (inProc(dir)) {
                if (last) {
                    // Nonblocking so opening a pipe or device does not wait; NOCTTY keeps a
                    // terminal from becoming the controlling one.
                    out.opened = ::openat(dir, part.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
                    if (out.opened < 0) return failWith(errno);
                    out.name = part;
                    break;
                }
                const int next = ::openat(dir, part.c_str(), kFolderFlags);
                if (next < 0) return failWith(errno);
                replaceFolder(dir, next);
                continue;
            }
            std::string text;
            if (!readLink(dir, part, text)) return failWith(errno);
            if (text.empty()) return failWith(ENOENT);
            // Absolute link text restarts the walk at the root; relative text continues in the
            // link's own folder.
            if (text[0] == '/') {
                const int root = ::open("/", kFolderFlags);
                if (root < 0) return failWith(errno);
                replaceFolder(dir, root);
            }
            // A link whose text ends in a slash names a folder.
            if (last && text.back() == '/') return failWith(EISDIR);
            splitInto(text, rest);
            continue;
        }
        if (last) {
            out.name = part;
            break;
        }
        if (!S_ISDIR(st.st_mode)) return failWith(ENOTDIR);
        // NOFOLLOW refuses a link put in place of the folder after the fstatat check.
        const int next = ::openat(dir, part.c_str(), kFolderFlags | O_NOFOLLOW);
        if (next < 0) return failWith(errno);
        replaceFolder(dir, next);
    }
    // Ownership of the folder descriptor passes to `out`.
    out.folder = dir;
    return true;
}

}  // namespace dg
