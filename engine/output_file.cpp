#include "output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <system_error>
#include <utility>

#include "interrupt_cleanup.h"
#include "write_path.h"

namespace dg {

// A buffer over the file descriptor: a write that fails (no space left)
// is remembered, and every later flush reports it.
class OutputFile::FileBuffer : public std::streambuf {
public:
    explicit FileBuffer(int fd) : fd_(fd) { setp(space_, space_ + sizeof space_); }
    bool failed() const { return failed_; }
    int error() const { return error_; }  // errno of the failed write

protected:
    int_type overflow(int_type ch) override {
        if (!drain()) return traits_type::eof();
        if (!traits_type::eq_int_type(ch, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(ch);
            pbump(1);
        }
        return traits_type::not_eof(ch);
    }
    int sync() override { return drain() ? 0 : -1; }

private:
    bool drain() {
        for (const char* at = pbase(); !failed_ && at < pptr();) {
            const ssize_t n = ::write(fd_, at, static_cast<std::size_t>(pptr() - at));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                failed_ = true;
                error_ = n < 0 ? errno : ENOSPC;
            } else {
                at += n;
            }
        }
        setp(space_, space_ + sizeof space_);
        return !failed_;
    }

    int fd_;
    bool failed_ = false;
    int error_ = 0;
    char space_[1 << 16];
};

// What a write holds between create and commit.
struct OutputFile::Held {
    WritePath where;          // the folder and the name written
    int old = -1;             // the old file, or the stand-in; locked
    struct stat oldStat {};
    bool standIn = false;     // `old` was made by this write: there was no file
    bool kernelLink = false;  // `old` was opened through a link of the kernel's
    int fresh = -1;           // the new file
    bool unnamed = false;     // made without a name (O_TMPFILE), named at commit
    std::string freshName;    // its name in the folder, once it has one
    bool syncs = true;        // a plain file; a device may not take fsync
};

namespace {

const char* const kNotPlain = "not a regular file";

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool matchesKeepOff(const struct stat& st, const OutputFile::Options& options) {
    return (options.keepOffDevice != 0 || options.keepOffInode != 0) && st.st_dev == options.keepOffDevice &&
           st.st_ino == options.keepOffInode;
}

// An exclusive lock on the whole file, waited for. A device is not locked
// (writers of a device do not take turns); a file system that keeps no
// locks is written unlocked.
bool lockWhole(int fd, const struct stat& st) {
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) || S_ISSOCK(st.st_mode)) return true;
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    while (::fcntl(fd, F_OFD_SETLKW, &lock) != 0) {
        if (errno == EINTR) continue;
        return errno == ENOLCK || errno == EINVAL || errno == EOPNOTSUPP;
    }
    return true;
}

// Whether a rename may put a new file over `st`. In a sticky folder only
// the file's owner, the folder's owner or root may; another writer who
// may write the file writes it in place.
bool mayReplace(const struct stat& folder, const struct stat& st) {
    if ((folder.st_mode & S_ISVTX) == 0) return true;
    const uid_t me = ::geteuid();
    return me == 0 || st.st_uid == me || folder.st_uid == me;
}

// A file mounted over the name (a bind mount) cannot be renamed over.
bool isMountPoint(int folder, const std::string& name, const struct stat& st, const struct stat& dir) {
    if (st.st_dev != dir.st_dev) return true;
    struct statx sx {};
    return ::statx(folder, name.c_str(), AT_SYMLINK_NOFOLLOW, 0, &sx) == 0 &&
           (sx.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0 &&
           (sx.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
}

// Names for the new file. They need not be secret: an exclusive create
// or link never takes a name that exists, so a guessed or planted one
// only costs another try.
class NamePicker {
public:
    NamePicker() {
        const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
        std::uint64_t seed = static_cast<std::uint64_t>(::getpid()) ^ static_cast<std::uint64_t>(now);
        try {
            std::random_device device;
            seed ^= static_cast<std::uint64_t>(device()) << 32 | device();
        } catch (const std::exception&) {
            // No random device: the clock and the process id serve.
        }
        pick_.seed(seed);
    }
    std::string next() {
        std::string hex;
        for (std::uint64_t v = pick_(), k = 0; k < 16; ++k, v >>= 4) hex += "0123456789abcdef"[v & 15];
        return ".dgex-" + hex + ".tmp";
    }

private:
    std::mt19937_64 pick_;
};

constexpr int kNameTries = 100;

}  // namespace

OutputFile::OutputFile() = default;

OutputFile::~OutputFile() { release(); }

void OutputFile::release() {
    if (held_) {
        dropStandIn();
        closeInTurn();
        dropNew();
        held_.reset();
    }
    for (int fd : passed_) ::close(fd);
    passed_.clear();
}

// The locks go in the order they were taken: a writer waiting on one then
// finds the next still held and queues there, behind those that came first.
void OutputFile::closeInTurn() {
    for (int fd : passed_) ::close(fd);
    passed_.clear();
    Held& h = *held_;
    if (h.old >= 0) ::close(h.old);
    h.old = -1;
}

bool OutputFile::fail(int error) {
    why_ = std::generic_category().message(error);
    return false;
}

bool OutputFile::failWith(const char* reason) {
    why_ = reason;
    return false;
}

bool OutputFile::create(const std::string& path, const Options& options) {
    // Each round resolves the name afresh: another writer may have put a
    // new file in its place while this one waited for the lock.
    for (int round = 0; round < kNameTries; ++round) {
        if (held_) {
            dropStandIn();
            if (held_->old >= 0) ::close(held_->old);
            held_.reset();
        }
        held_ = std::make_unique<Held>();
        if (!resolveWritePath(path, held_->where)) return fail(errno);
        bool retry = false;
        if (openOld(held_->where.folder, held_->where.name, options, retry)) return takeOver();
        if (!retry) return false;
    }
    return fail(EBUSY);
}

// Opens and locks the old file, or a stand-in for it, as `held_->old`.
// False with `retry` when the name changed under the write.
bool OutputFile::openOld(int folder, const std::string& name, const Options& options, bool& retry) {
    Held& h = *held_;
    const uid_t me = ::geteuid();
    struct stat dir {};
    if (h.where.opened < 0 && ::fstat(folder, &dir) != 0) return fail(errno);
    struct stat st {};
    if (h.where.opened >= 0) {
        // No name: the kernel's own link, opened as it stands.
        std::swap(h.old, h.where.opened);
        h.kernelLink = true;
        if (::fstat(h.old, &st) != 0) return fail(errno);
        if (options.plainFilesOnly && !S_ISREG(st.st_mode)) return failWith(kNotPlain);
        if (matchesKeepOff(st, options)) {
            keptOff_ = true;
            return failWith("it is the input file");
        }
    } else if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT) return fail(errno);
        interrupt::SignalsHeld quiet;
        h.old = ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (h.old < 0) {
            retry = errno == EEXIST;
            return fail(errno);
        }
        if (::fstat(h.old, &st) != 0) return fail(errno);
        h.standIn = true;
        interrupt::noteStandIn(folder, name, st);
    } else {
        if (S_ISLNK(st.st_mode)) {  // made a link since the name was resolved
            retry = true;
            return false;
        }
        if (S_ISDIR(st.st_mode)) return fail(EISDIR);
        if (options.plainFilesOnly && !S_ISREG(st.st_mode)) return failWith(kNotPlain);
        if (matchesKeepOff(st, options)) {
            keptOff_ = true;
            return failWith("it is the input file");
        }
        // Another user's file in a shared sticky folder is not written into,
        // as the kernel refuses to create over it there.
        if ((S_ISREG(st.st_mode) || S_ISFIFO(st.st_mode)) && isSharedSticky(dir) && st.st_uid != me &&
            st.st_uid != dir.st_uid)
            return fail(EACCES);
        // Not blocking: a pipe without a reader refuses rather than waits.
        h.old = ::openat(folder, name.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (h.old < 0) {
            retry = errno == ELOOP || errno == ENOENT;
            return fail(errno);
        }
        struct stat opened {};
        if (::fstat(h.old, &opened) != 0) return fail(errno);
        if (!sameFile(opened, st)) {
            retry = true;
            return false;
        }
    }
    if (!h.standIn) {
        const int flags = ::fcntl(h.old, F_GETFL);
        if (flags < 0 || ::fcntl(h.old, F_SETFL, flags & ~O_NONBLOCK) != 0) return fail(errno);
    }
    if (!lockWhole(h.old, st)) return fail(errno);
    // After a wait the name may stand for another writer's file.
    if (!h.kernelLink) {
        struct stat now {};
        if (::fstatat(folder, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0 || !sameFile(now, st)) {
            // Its lock is kept to the end: writers that queued behind this
            // one on it stay behind it.
            if (!h.standIn) passed_.push_back(std::exchange(h.old, -1));
            retry = true;
            return false;
        }
    }
    if (::fstat(h.old, &h.oldStat) != 0) return fail(errno);
    return true;
}

bool OutputFile::takeOver() {
    Held& h = *held_;
    const struct stat& st = h.oldStat;
    if (h.kernelLink) return startInPlace();
    struct stat dir {};
    if (::fstat(h.where.folder, &dir) != 0) return fail(errno);
    if (!h.standIn) {
        // Every name of the file sees the new one only if it is written
        // where it is; a device or a mount has nothing to be renamed over.
        if (!S_ISREG(st.st_mode) || st.st_nlink > 1 || isMountPoint(h.where.folder, h.where.name, st, dir))
            return startInPlace();
        if (!mayReplace(dir, st)) return startInPlace();
    }
    int error = 0;
    if (!openNew(error)) {
        // A folder that takes no new file may still hold a file that may be
        // written: it is written in place, as it always could be. No room
        // for a new file keeps the old one whole instead.
        if (error == EACCES || error == EPERM) return startInPlace();
        dropStandIn();
        return fail(error);
    }
    // The new file keeps the old one's owner and group; where the writer
    // may not give them, the old file is written in place instead, as
    // editors do.
    if (::fchown(h.fresh, st.st_uid, st.st_gid) != 0) {
        error = errno;
        dropNew();
        if (error == EPERM || error == EINVAL) return startInPlace();
        dropStandIn();
        return fail(error);
    }
    // Locked too: a writer that finds it in the old one's place waits until
    // this one has ended.
    if (::fchmod(h.fresh, st.st_mode & 0777) != 0 || !lockWhole(h.fresh, st)) {
        error = errno;
        dropNew();
        dropStandIn();
        return fail(error);
    }
    buf_ = std::make_unique<FileBuffer>(h.fresh);
    return true;
}

bool OutputFile::openNew(int& error) {
    Held& h = *held_;
    // A file without a name needs /proc to be given one at the end.
    if (::access("/proc/self/fd", X_OK) == 0) {
        h.fresh = ::openat(h.where.folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (h.fresh >= 0) {
            h.unnamed = true;
            return true;
        }
        // Kept for a file system that has no such files.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
            error = errno;
            return false;
        }
    }
    NamePicker names;
    for (int attempt = 0; attempt < kNameTries; ++attempt) {
        const std::string name = names.next();
        interrupt::SignalsHeld quiet;
        h.fresh = ::openat(h.where.folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (h.fresh >= 0) {
            h.freshName = name;
            interrupt::noteFresh(h.where.folder, name);
            return true;
        }
        if (errno != EEXIST) break;
    }
    error = errno;
    return false;
}

bool OutputFile::startInPlace() {
    Held& h = *held_;
    const bool plain = S_ISREG(h.oldStat.st_mode);
    if (plain && ::ftruncate(h.old, 0) != 0) return fail(errno);
    h.syncs = plain;
    inPlace_ = true;
    buf_ = std::make_unique<FileBuffer>(h.old);
    return true;
}

void OutputFile::dropNew() {
    Held& h = *held_;
    if (h.fresh >= 0) ::close(h.fresh);
    h.fresh = -1;
    interrupt::SignalsHeld quiet;
    if (!h.freshName.empty()) ::unlinkat(h.where.folder, h.freshName.c_str(), 0);
    h.freshName.clear();
    interrupt::forgetFresh();
}

// A stand-in made where there was no file goes again, unless another
// writer's file stands there by now.
void OutputFile::dropStandIn() {
    Held& h = *held_;
    if (!h.standIn) return;
    h.standIn = false;
    interrupt::SignalsHeld quiet;
    interrupt::forgetStandIn();
    struct stat now {};
    if (::fstatat(h.where.folder, h.where.name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 &&
        sameFile(now, h.oldStat))
        ::unlinkat(h.where.folder, h.where.name.c_str(), 0);
}

std::streambuf& OutputFile::buffer() { return *buf_; }

bool OutputFile::commit(bool written) {
    if (!held_ || !buf_) return false;
    Held& h = *held_;
    const int fd = inPlace_ ? h.old : h.fresh;
    // Drained also after a failure: a file written in place then ends
    // where the writing got to.
    const bool drained = buf_->pubsync() == 0;
    bool ok = written && drained && !buf_->failed() && (!h.syncs || ::fsync(fd) == 0);
    // Why it failed: the write's own error, else the step's.
    if (!ok) fail(buf_->failed() ? buf_->error() : written ? errno : EIO);
    if (inPlace_) {
        for (int fd : passed_) ::close(fd);
        passed_.clear();
        if (::close(h.old) != 0 && ok) ok = fail(errno);
        h.old = -1;
        h.standIn = false;
        interrupt::SignalsHeld quiet;
        interrupt::forgetStandIn();
        return ok;
    }
    if (ok && h.unnamed) {
        char self[40];
        std::snprintf(self, sizeof self, "/proc/self/fd/%d", h.fresh);
        NamePicker names;
        ok = false;
        for (int attempt = 0; attempt < kNameTries && !ok; ++attempt) {
            const std::string name = names.next();
            interrupt::SignalsHeld quiet;
            ok = ::linkat(AT_FDCWD, self, h.where.folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
            if (ok) {
                h.freshName = name;
                interrupt::noteFresh(h.where.folder, name);
            } else if (errno != EEXIST) {
                break;
            }
        }
        if (!ok) fail(errno);
    }
    if (ok) {
        interrupt::SignalsHeld quiet;
        ok = ::renameat(h.where.folder, h.freshName.c_str(), h.where.folder, h.where.name.c_str()) == 0;
        if (!ok) fail(errno);
        if (ok) {
            // The stand-in and the old file are replaced.
            h.freshName.clear();
            interrupt::forgetFresh();
            h.standIn = false;
            interrupt::forgetStandIn();
        }
    }
    dropStandIn();
    closeInTurn();
    dropNew();
    return ok;
}

}  // namespace dg
