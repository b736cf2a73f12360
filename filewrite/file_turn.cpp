#include "filewrite/file_turn.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace dg {

namespace {

// Rounds that find the name replaced without a wait: after a wait for
// another writer's turn, however many wait at once, a round is no loss.
constexpr int kTries = 100;

// An empty file where there is none, locked before it has its name, so no
// later writer can take it first. Where the file system has no files
// without a name, it is made by its name and locked at once: a writer that
// locked it in between has won it.
Outcome makeStandIn(FileTurn& t) {
    const int folder = t.where.folder.get();
    UniqueFd made(makeUnnamed(folder));
    const bool unnamed = static_cast<bool>(made);
    if (!unnamed && !noUnnamedFiles(errno)) return failed(Outcome::Call);
    if (!unnamed && (made.reset(makeNamed(folder, t.where.name, t.standIn)), !made))
        return failed(errno == EEXIST ? Outcome::Replaced : Outcome::Call);
    const Outcome locked = lockWhole(made.get(), F_WRLCK, nullptr);
    if (locked.what == Outcome::HeldByReader || locked.what == Outcome::HeldByWriter) {
        t.standIn.release();  // another writer's file now
        return failed(Outcome::Replaced, EBUSY);
    }
    if (!locked && !noLocksKept(locked)) return locked;
    if (int e = unnamed ? giveName(made.get(), folder, t.where.name, t.standIn) : 0)
        return failed(e == EEXIST ? Outcome::Replaced : Outcome::Call, e);
    t.file = std::move(made);
    t.notKeptApart = noLocksKept(locked);
    return ::fstat(t.file.get(), &t.st) == 0 ? Outcome{} : failed(Outcome::Call);
}

// Opens the file standing at the name, or makes a stand-in.
Outcome openAt(FileTurn& t, bool plainFilesOnly) {
    if (t.where.opened) {
        t.file = std::move(t.where.opened);
        t.kernelLink = true;
        if (::fstat(t.file.get(), &t.st) != 0) return failed(Outcome::Call);
        if (plainFilesOnly && !S_ISREG(t.st.st_mode)) return failed(Outcome::NotRegular, 0);
    } else {
        const int folder = t.where.folder.get();
        struct stat dir {}, opened {};
        if (::fstat(folder, &dir) != 0) return failed(Outcome::Call);
        if (::fstatat(folder, t.where.name.c_str(), &t.st, AT_SYMLINK_NOFOLLOW) != 0)
            return errno == ENOENT ? makeStandIn(t) : failed(Outcome::Call);
        // A link made since the name was resolved.
        if (S_ISLNK(t.st.st_mode)) return failed(Outcome::Replaced, EBUSY);
        if (S_ISDIR(t.st.st_mode)) return failed(Outcome::Call, EISDIR);
        if (plainFilesOnly && !S_ISREG(t.st.st_mode)) return failed(Outcome::NotRegular, 0);
        // Another user's file in a shared sticky folder is not written into,
        // as the kernel refuses to create over it there.
        const uid_t me = ::geteuid();
        if ((S_ISREG(t.st.st_mode) || S_ISFIFO(t.st.st_mode)) && isSharedSticky(dir) && t.st.st_uid != me &&
            t.st.st_uid != dir.st_uid)
            return failed(Outcome::Call, EACCES);
        // Not blocking: a pipe without a reader refuses rather than waits.
        t.file.reset(::openat(folder, t.where.name.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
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
    if (!t.kernelLink && (::fstatat(t.where.folder.get(), t.where.name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0 ||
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
    bool waited = false;
    std::function<void()> wait;
    if (options.beforeWait) wait = [&] { waited = true, options.beforeWait(); };
    // Each round resolves the name afresh: another writer may have put a
    // new file in its place while this one waited for its turn.
    for (int round = 0; round < kTries; round += !std::exchange(waited, false)) {
        t.file.reset();
        t.kernelLink = false;
        t.where = WritePath();
        if (int e = resolveWritePath(path, t.where)) return failed(Outcome::Call, e);
        Outcome o = openAt(t, options.plainFilesOnly);
        if (o && !t.standIn.held()) o = lockFile(t, wait);
        if (o.what != Outcome::Replaced) return o;
    }
    return failed(Outcome::Replaced, EBUSY);
}

Outcome openToRead(const std::string& name, UniqueFd& fd, struct stat& st) {
    fd.reset(::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd || ::fstat(fd.get(), &st) != 0) return failed(Outcome::Call);
    return S_ISREG(st.st_mode) ? Outcome{} : failed(Outcome::NotRegular, 0);
}

Outcome takeReadTurn(const std::string& name, const struct stat& report, const std::function<void()>& beforeWait,
                     UniqueFd& fd) {
    bool waited = false;
    const auto wait = [&] { waited = true, beforeWait(); };
    for (int round = 0; round < kTries; round += !std::exchange(waited, false)) {
        struct stat st {}, now {};
        if (Outcome o = openToRead(name, fd, st); !o) return o;
        // Checked on the file read, before it is locked.
        if (sameFile(st, report)) return failed(Outcome::IsTheReport, EEXIST);
        if (Outcome o = lockWhole(fd.get(), F_RDLCK, wait); !o && !noLocksKept(o)) return o;
        if (::stat(name.c_str(), &now) == 0 && sameFile(now, st)) return {};
    }
    return failed(Outcome::Replaced, EBUSY);
}

}  // namespace dg
