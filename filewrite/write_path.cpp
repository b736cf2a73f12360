#include "filewrite/write_path.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <deque>

namespace dg {

namespace {

// Links followed in one name before it counts as a loop, as the kernel.
constexpr int kMaxLinks = 40;
constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;

// The components of `text` put before those of `parts`.
void splitInto(const std::string& text, std::deque<std::string>& parts) {
    std::deque<std::string> found;
    for (std::size_t at = 0, end; at <= text.size(); at = end + 1) {
        end = std::min(text.find('/', at), text.size());
        if (end > at) found.push_back(text.substr(at, end - at));
    }
    parts.insert(parts.begin(), found.begin(), found.end());
}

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

// Moves `dir` on to what `fd` opened: 0, or the open's errno.
int moveTo(UniqueFd& dir, int fd) {
    if (fd < 0) return errno;
    dir.reset(fd);
    return 0;
}

}  // namespace

bool isSharedSticky(const struct stat& folder) {
    return (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & (S_IWOTH | S_IWGRP)) != 0;
}

int resolveWritePath(const std::string& path, WritePath& out) {
    std::deque<std::string> rest;
    splitInto(path, rest);
    if (rest.empty()) return path.empty() ? ENOENT : EISDIR;
    UniqueFd dir;
    if (int e = moveTo(dir, ::open(path[0] == '/' ? "/" : ".", kFolderFlags))) return e;
    int links = 0;
    for (;;) {
        if (rest.empty()) return EISDIR;  // the name ends in a folder
        const std::string part = rest.front();
        rest.pop_front();
        const bool last = rest.empty();
        if (last) out.name = part;
        if (part == ".") continue;
        if (part == "..") {
            if (int e = moveTo(dir, ::openat(dir.get(), "..", kFolderFlags))) return e;
            continue;
        }
        struct stat st {};
        if (::fstatat(dir.get(), part.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT && last) break;  // a new file of that name
            return errno;
        }
        if (S_ISLNK(st.st_mode)) {
            if (++links > kMaxLinks) return ELOOP;
            if (!mayFollow(dir.get(), st)) return EACCES;
            if (inProc(dir.get())) {
                if (!last) {
                    if (int e = moveTo(dir, ::openat(dir.get(), part.c_str(), kFolderFlags))) return e;
                    continue;
                }
                out.opened.reset(::openat(dir.get(), part.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
                if (!out.opened) return errno;
                break;
            }
            char buf[4096];
            const ssize_t n = ::readlinkat(dir.get(), part.c_str(), buf, sizeof buf);
            if (n <= 0 || static_cast<std::size_t>(n) == sizeof buf) return n < 0 ? errno : n == 0 ? ENOENT : ENAMETOOLONG;
            const std::string text(buf, static_cast<std::size_t>(n));
            if (text[0] == '/')
                if (int e = moveTo(dir, ::open("/", kFolderFlags))) return e;
            // A link whose text ends in a slash names a folder.
            if (last && text.back() == '/') return EISDIR;
            splitInto(text, rest);
            continue;
        }
        if (last) break;
        if (!S_ISDIR(st.st_mode)) return ENOTDIR;
        if (int e = moveTo(dir, ::openat(dir.get(), part.c_str(), kFolderFlags | O_NOFOLLOW))) return e;
    }
    out.folder = std::move(dir);
    return 0;
}

}  // namespace dg
