#include "filewrite/file_turn.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <deque>
#include <utility>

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

// Whether `file`, in `folder`, may have been put there by another user: a
// sticky folder others may write (world- or group-writable), a file neither
// the writer's nor the folder owner's.
bool plantedByAnother(const struct stat& folder, const struct stat& file) {
    const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & (S_IWOTH | S_IWGRP)) != 0;
    return shared && file.st_uid != ::geteuid() && file.st_uid != folder.st_uid;
}

// Resolves `path` into the turn's folder and name, or for a link of the
// kernel's into its file: 0, or the errno of a link in a loop or past the
// kernel's count (ELOOP), a link another user planted in a shared sticky
// folder (EACCES), a folder that is missing or is no folder, a name that
// ends in a folder (EISDIR).
int resolve(const std::string& path, FileTurn& out) {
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
            struct stat folder {};
            if (::fstat(dir.get(), &folder) != 0 || plantedByAnother(folder, st)) return EACCES;
            if (inProc(dir.get())) {
                if (!last) {
                    if (int e = moveTo(dir, ::openat(dir.get(), part.c_str(), kFolderFlags))) return e;
                    continue;
                }
                out.file.reset(::openat(dir.get(), part.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
                if (!out.file) return errno;
                out.kernelLink = true;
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

// A turn is taken in rounds, each of which looks at the name afresh: another
// writer may have put a new file in its place while this one waited. Rounds
// that find it replaced without a wait count; after a wait for another
// writer's turn, however many wait at once, a round is no loss.
constexpr int kTries = 100;

template <class Round>
Outcome inRounds(const std::function<void()>& beforeWait, Round round) {
    bool waited = false;
    std::function<void()> wait;
    if (beforeWait) wait = [&] { waited = true, beforeWait(); };
    for (int lost = 0; lost < kTries; lost += !std::exchange(waited, false))
        if (Outcome o = round(wait); o.what != Outcome::Replaced) return o;
    return failed(Outcome::Replaced, EBUSY);
}

// An empty file where there is none, locked before it has its name, so no
// later writer can take it first. Where the file system has no files
// without a name, it is made by its name and locked at once: a writer that
// locked it in between has won it.
Outcome makeStandIn(FileTurn& t) {
    const int folder = t.folder.get();
    UniqueFd made(makeUnnamed(folder));
    const bool unnamed = static_cast<bool>(made);
    if (!unnamed) made.reset(noUnnamedFiles(errno) ? makeNamed(folder, t.name, t.standIn) : -1);
    if (!made) return failed(errno == EEXIST ? Outcome::Replaced : Outcome::Call);
    const Outcome locked = lockWhole(made.get(), F_WRLCK, nullptr);
    if (locked.what == Outcome::HeldByReader || locked.what == Outcome::HeldByWriter) {
        t.standIn.release();  // another writer's file now
        return failed(Outcome::Replaced, EBUSY);
    }
    if (!locked && !noLocksKept(locked)) return locked;
    if (int e = unnamed ? giveName(made.get(), folder, t.name, t.standIn) : 0)
        return failed(e == EEXIST ? Outcome::Replaced : Outcome::Call, e);
    t.file = std::move(made);
    t.notKeptApart = noLocksKept(locked);
    return ::fstat(t.file.get(), &t.st) == 0 ? Outcome{} : failed(Outcome::Call);
}

Outcome openAt(FileTurn& t, bool plainFilesOnly) {
    if (t.kernelLink) {
        if (::fstat(t.file.get(), &t.st) != 0) return failed(Outcome::Call);
        if (plainFilesOnly && !S_ISREG(t.st.st_mode)) return failed(Outcome::NotRegular, 0);
    } else {
        const int folder = t.folder.get();
        struct stat dir {}, opened {};
        if (::fstat(folder, &dir) != 0) return failed(Outcome::Call);
        if (::fstatat(folder, t.name.c_str(), &t.st, AT_SYMLINK_NOFOLLOW) != 0)
            return errno == ENOENT ? makeStandIn(t) : failed(Outcome::Call);
        // A link made since the name was resolved.
        if (S_ISLNK(t.st.st_mode)) return failed(Outcome::Replaced, EBUSY);
        if (S_ISDIR(t.st.st_mode)) return failed(Outcome::Call, EISDIR);
        if (plainFilesOnly && !S_ISREG(t.st.st_mode)) return failed(Outcome::NotRegular, 0);
        // Not written into, as the kernel refuses to create over it there.
        if ((S_ISREG(t.st.st_mode) || S_ISFIFO(t.st.st_mode)) && plantedByAnother(dir, t.st))
            return failed(Outcome::Call, EACCES);
        // Not blocking: a pipe without a reader refuses rather than waits.
        t.file.reset(::openat(folder, t.name.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        if (!t.file) return failed(errno == ELOOP || errno == ENOENT ? Outcome::Replaced : Outcome::Call);
        if (::fstat(t.file.get(), &opened) != 0) return failed(Outcome::Call);
        if (!sameFile(opened, t.st)) return failed(Outcome::Replaced, EBUSY);
    }
    const int flags = ::fcntl(t.file.get(), F_GETFL);
    if (flags < 0 || ::fcntl(t.file.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) return failed(Outcome::Call);
    return {};
}

// The turn on the file opened. A device is not locked: writers of a device
// do not take turns.
Outcome lockFile(FileTurn& t, const std::function<void()>& beforeWait) {
    if (S_ISCHR(t.st.st_mode) || S_ISBLK(t.st.st_mode) || S_ISSOCK(t.st.st_mode)) return {};
    const Outcome locked = lockWhole(t.file.get(), F_WRLCK, beforeWait);
    if (!locked && !noLocksKept(locked)) return locked;
    t.notKeptApart = noLocksKept(locked);
    // After a wait the name may stand for another writer's file.
    struct stat now {};
    if (!t.kernelLink && (::fstatat(t.folder.get(), t.name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0 ||
                          !sameFile(now, t.st)))
        return failed(Outcome::Replaced, EBUSY);
    return ::fstat(t.file.get(), &t.st) == 0 ? Outcome{} : failed(Outcome::Call);
}

int lockFcntl(int fd, int cmd, struct flock* lock) { return ::fcntl(fd, cmd, lock); }

}  // namespace

SysCalls sys = {lockFcntl, ::fstat, ::fchown, ::renameat, ::fsync};

Outcome lockWhole(int fd, short type, const std::function<void()>& beforeWait) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    for (;;) {
        if (sys.lock(fd, F_OFD_SETLK, &lock) == 0) return {};
        if (errno != EAGAIN && errno != EACCES) return failed(Outcome::Lock);
        struct flock holder = lock;  // asks for a lock that conflicts with this one
        if (sys.lock(fd, F_OFD_GETLK, &holder) != 0) return failed(Outcome::Lock);
        if (holder.l_type == F_UNLCK) continue;  // let go meanwhile
        if (!beforeWait) return failed(holder.l_type == F_RDLCK ? Outcome::HeldByReader : Outcome::HeldByWriter, EAGAIN);
        beforeWait();
        while (sys.lock(fd, F_OFD_SETLKW, &lock) != 0)
            if (errno != EINTR) return failed(Outcome::Lock);
        return {};
    }
}

Outcome takeTurn(const std::string& path, const TurnOptions& options, FileTurn& t) {
    return inRounds(options.beforeWait, [&](const std::function<void()>& wait) {
        t.file.reset();
        t.kernelLink = false;
        if (int e = resolve(path, t)) return failed(Outcome::Call, e);
        const Outcome o = openAt(t, options.plainFilesOnly);
        return o && !t.standIn.held() ? lockFile(t, wait) : o;
    });
}

Outcome openToRead(const std::string& name, UniqueFd& fd, struct stat& st) {
    fd.reset(::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd || ::fstat(fd.get(), &st) != 0) return failed(Outcome::Call);
    return S_ISREG(st.st_mode) ? Outcome{} : failed(Outcome::NotRegular, 0);
}

Outcome takeReadTurn(const std::string& name, const struct stat& report, const std::function<void()>& beforeWait,
                     UniqueFd& fd) {
    return inRounds(beforeWait, [&](const std::function<void()>& wait) {
        struct stat st {}, now {};
        if (Outcome o = openToRead(name, fd, st); !o) return o;
        // Checked on the file read, before it is locked.
        if (sameFile(st, report)) return failed(Outcome::IsTheReport, EEXIST);
        if (Outcome o = lockWhole(fd.get(), F_RDLCK, wait); !o && !noLocksKept(o)) return o;
        return ::stat(name.c_str(), &now) == 0 && sameFile(now, st) ? Outcome{} : failed(Outcome::Replaced, EBUSY);
    });
}

}  // namespace dg
