#include "filewrite/file_turn.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace dg {

namespace {

int callFcntl(int fd, int cmd, struct flock* lock) { return ::fcntl(fd, cmd, lock); }

constexpr int kTries = 100;
constexpr int kNotPlain = -1;  // an error of our own: no errno says it

}  // namespace

int (*lockCall)(int, int, struct flock*) = callFcntl;

Locked lockWhole(int fd, short type, const std::function<void()>& beforeWait, bool* byReader) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    for (;;) {
        if (lockCall(fd, F_OFD_SETLK, &lock) == 0) return Locked::Yes;
        if (errno == ENOLCK || errno == EINVAL || errno == EOPNOTSUPP) return Locked::NotKept;
        if (errno != EAGAIN && errno != EACCES) return Locked::Failed;
        struct flock holder = lock;  // asks for a lock that conflicts with this one
        if (lockCall(fd, F_OFD_GETLK, &holder) != 0) return Locked::Failed;
        if (holder.l_type == F_UNLCK) continue;  // let go meanwhile
        if (byReader) *byReader = holder.l_type == F_RDLCK;
        if (!beforeWait) return Locked::Held;
        beforeWait();
        while (lockCall(fd, F_OFD_SETLKW, &lock) != 0)
            if (errno != EINTR) return Locked::Failed;
        return Locked::Yes;
    }
}

FileTurn::Result FileTurn::fail(int error) {
    why_ = error == kNotPlain ? "not a regular file" : std::generic_category().message(error);
    return Result::Failed;
}

FileTurn::Result FileTurn::take(const std::string& path, const Options& options) {
    // Each round resolves the name afresh: another writer may have put a
    // new file in its place while this one waited for its turn.
    for (int round = 0; round < kTries; ++round) {
        file_.reset();
        kernelLink_ = false;
        where_ = WritePath();
        if (int e = resolveWritePath(path, where_)) return fail(e);
        Step step = open(options);
        if (step == Step::Fail) return fail(error_);
        if (step == Step::Retry) continue;
        Result held = Result::Taken;
        if (!standIn_.held()) step = lock(options, held);
        if (step == Step::Fail) return held == Result::Taken ? fail(error_) : held;
        if (step == Step::Retry) continue;
        return Result::Taken;
    }
    return fail(EBUSY);
}

// Opens the file standing at the name as `file_`, or makes a stand-in.
FileTurn::Step FileTurn::open(const Options& options) {
    const auto failWith = [this](int error) {
        error_ = error;
        return Step::Fail;
    };
    if (where_.opened) {
        file_ = std::move(where_.opened);
        kernelLink_ = true;
        if (::fstat(file_.get(), &st_) != 0) return failWith(errno);
        if (options.plainFilesOnly && !S_ISREG(st_.st_mode)) return failWith(kNotPlain);
    } else {
        const int folder = where_.folder.get();
        struct stat dir {};
        if (::fstat(folder, &dir) != 0) return failWith(errno);
        if (::fstatat(folder, where_.name.c_str(), &st_, AT_SYMLINK_NOFOLLOW) != 0)
            return errno == ENOENT ? makeStandIn() : failWith(errno);
        if (S_ISLNK(st_.st_mode)) return Step::Retry;  // made a link since the name was resolved
        if (S_ISDIR(st_.st_mode)) return failWith(EISDIR);
        if (options.plainFilesOnly && !S_ISREG(st_.st_mode)) return failWith(kNotPlain);
        // Another user's file in a shared sticky folder is not written into,
        // as the kernel refuses to create over it there.
        const uid_t me = ::geteuid();
        if ((S_ISREG(st_.st_mode) || S_ISFIFO(st_.st_mode)) && isSharedSticky(dir) && st_.st_uid != me &&
            st_.st_uid != dir.st_uid)
            return failWith(EACCES);
        // Not blocking: a pipe without a reader refuses rather than waits.
        file_.reset(::openat(folder, where_.name.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        if (!file_) return errno == ELOOP || errno == ENOENT ? Step::Retry : failWith(errno);
        struct stat opened {};
        if (::fstat(file_.get(), &opened) != 0) return failWith(errno);
        if (!sameFile(opened, st_)) return Step::Retry;
    }
    const int flags = ::fcntl(file_.get(), F_GETFL);
    if (flags < 0 || ::fcntl(file_.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) return failWith(errno);
    return Step::Done;
}

// An empty file where there is none, locked before it has its name, so no
// later writer can take it first. Where the file system has no files
// without a name, it is made by its name and locked at once: a writer that
// locked it in between has won it.
FileTurn::Step FileTurn::makeStandIn() {
    const int folder = where_.folder.get();
    const auto failed = [this] { return error_ = errno, Step::Fail; };
    UniqueFd made(makeUnnamed(folder));
    Locked locked = Locked::Yes;
    if (made) {
        if ((locked = lockWhole(made.get(), F_WRLCK, nullptr)) == Locked::Failed) return failed();
        if (int e = giveName(made.get(), folder, where_.name, standIn_))
            return e == EEXIST ? Step::Retry : (error_ = e, Step::Fail);
        file_ = std::move(made);
    } else {
        if (!noUnnamedFiles(errno)) return failed();
        file_.reset(makeNamed(folder, where_.name, standIn_));
        if (!file_) return errno == EEXIST ? Step::Retry : failed();
        if ((locked = lockWhole(file_.get(), F_WRLCK, nullptr)) == Locked::Failed) return failed();
        if (locked == Locked::Held) {
            standIn_.release();  // another writer's file now
            return Step::Retry;
        }
    }
    notKept_ = locked == Locked::NotKept;
    return ::fstat(file_.get(), &st_) == 0 ? Step::Done : failed();
}

// The turn on the file opened. A device is not locked: writers of a device
// do not take turns.
FileTurn::Step FileTurn::lock(const Options& options, Result& held) {
    if (S_ISCHR(st_.st_mode) || S_ISBLK(st_.st_mode) || S_ISSOCK(st_.st_mode)) return Step::Done;
    bool byReader = false;
    switch (lockWhole(file_.get(), F_WRLCK, options.beforeWait, &byReader)) {
    case Locked::Yes: break;
    case Locked::NotKept: notKept_ = true; break;
    case Locked::Held: held = byReader ? Result::HeldByReader : Result::HeldByWriter; return Step::Fail;
    case Locked::Failed: error_ = errno; return Step::Fail;
    }
    // After a wait the name may stand for another writer's file.
    struct stat now {};
    if (!kernelLink_ && (::fstatat(where_.folder.get(), where_.name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0 ||
                         !sameFile(now, st_)))
        return Step::Retry;
    return ::fstat(file_.get(), &st_) == 0 ? Step::Done : (error_ = errno, Step::Fail);
}

}  // namespace dg
