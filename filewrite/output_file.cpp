#include "filewrite/output_file.h"

#include <fcntl.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace dg {

namespace {

constexpr const char* kAcl = "system.posix_acl_access";

bool noAcl(int error) { return error == ENODATA || error == ENOTSUP || error == EOPNOTSUPP; }

// A file mounted over the name (a bind mount) cannot be renamed over. The
// kernel says which; a device number of its own does not (an overlay's).
bool isMountPoint(int folder, const std::string& name) {
    struct statx sx {};
    return ::statx(folder, name.c_str(), AT_SYMLINK_NOFOLLOW, 0, &sx) == 0 &&
           (sx.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) && (sx.stx_attributes & STATX_ATTR_MOUNT_ROOT);
}

// Names for the new file. They need not be secret: an exclusive create or
// link never takes a name that exists, so a guessed one only costs a try.
std::string nextName() {
    static std::uint64_t n = static_cast<std::uint64_t>(::getpid()) << 32 ^
                             static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    n = n * 6364136223846793005u + 1442695040888963407u;
    char name[40];
    std::snprintf(name, sizeof name, ".dgex-%016llx.tmp", static_cast<unsigned long long>(n));
    return name;
}

constexpr int kNameTries = 100;

}  // namespace

bool inPlace(const struct stat& file, const struct stat& folder, bool mountPoint, bool kernelLink, uid_t runner) {
    const bool mayReplace =
        (folder.st_mode & S_ISVTX) == 0 || runner == 0 || file.st_uid == runner || folder.st_uid == runner;
    return kernelLink || !S_ISREG(file.st_mode) || file.st_nlink > 1 || mountPoint || !mayReplace;
}

bool inPlaceAfter(const Outcome& made) {
    const bool refused = made.error == EPERM || made.error == EACCES;
    return (made.what == Outcome::NewFile && refused) ||
           (made.what == Outcome::Access && (refused || made.error == EOPNOTSUPP));
}

// A write that fails (no space left) is remembered; every later flush fails.
bool OutputFile::drain() {
    for (const char* at = pbase(); error_ == 0 && at < pptr();) {
        const ssize_t n = ::write(fd_, at, static_cast<std::size_t>(pptr() - at));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) error_ = n < 0 ? errno : ENOSPC;
        else at += n;
    }
    setp(space_, space_ + sizeof space_);
    return error_ == 0;
}

OutputFile::int_type OutputFile::overflow(int_type ch) {
    if (!drain()) return traits_type::eof();
    if (!traits_type::eq_int_type(ch, traits_type::eof())) sputc(traits_type::to_char_type(ch));
    return traits_type::not_eof(ch);
}

// Tries names until one is free for the new file: it is made by it, or,
// made unnamed, linked in by it. 0 or the errno.
int OutputFile::nameFresh() {
    const int folder = turn_.folder.get();
    for (int attempt = 0; attempt < kNameTries; ++attempt) {
        int e = 0;
        if (fresh_) e = giveName(fresh_.get(), folder, nextName(), freshName_);
        else if (fresh_.reset(makeNamed(folder, nextName(), freshName_)); !fresh_) e = errno;
        if (e != EEXIST) return e;
    }
    return EEXIST;
}

// The new file in the old one's folder, with the old one's access: owner
// and group, access ACL (or none, where it had none), then the permission
// bits.
Outcome OutputFile::makeNew() {
    fresh_.reset(makeUnnamed(turn_.folder.get()));
    if (int e = fresh_ ? 0 : noUnnamedFiles(errno) ? nameFresh() : errno) return failed(Outcome::NewFile, e);
    const int fresh = fresh_.get();
    // Only an ACL may be unsupported and the file still written in place;
    // an owner or mode that cannot be given for want of support fails.
    const auto notGiven = [] { return failed(errno == EOPNOTSUPP ? Outcome::Call : Outcome::Access); };
    if (sys.fchown(fresh, turn_.st.st_uid, turn_.st.st_gid) != 0) return notGiven();
    std::vector<char> acl(65536);  // the most an attribute holds
    const ssize_t n = ::fgetxattr(turn_.file.get(), kAcl, acl.data(), acl.size());
    if (n < 0 && !noAcl(errno)) return failed(Outcome::Access);
    if (n >= 0 ? ::fsetxattr(fresh, kAcl, acl.data(), static_cast<std::size_t>(n), 0) != 0
               : ::fremovexattr(fresh, kAcl) != 0 && !noAcl(errno))
        return failed(Outcome::Access);
    return ::fchmod(fresh, turn_.st.st_mode & 0777) == 0 ? Outcome{} : notGiven();
}

Outcome OutputFile::begin() {
    const int folder = turn_.folder.get();
    struct stat dir {};
    if (::fstat(folder, &dir) != 0) return failed(Outcome::Call);
    if (!(inPlace_ = inPlace(turn_.st, dir, isMountPoint(folder, turn_.name), turn_.kernelLink, ::geteuid()))) {
        const Outcome made = makeNew();
        if (!made && !inPlaceAfter(made)) return made;
        inPlace_ = !made;
    }
    if (inPlace_) {
        fresh_.reset();
        freshName_.remove();
        if (S_ISREG(turn_.st.st_mode) && ::ftruncate(turn_.file.get(), 0) != 0) return failed(Outcome::Call);
    }
    fd_ = inPlace_ ? turn_.file.get() : fresh_.get();
    setp(space_, space_ + sizeof space_);
    return {};
}

// The new file, written and closed, named and renamed over the old one;
// then the folder is synced, so the rename survives a power cut. A folder
// that cannot be synced (opened) does not undo a rename that is done.
Outcome OutputFile::replaceOld() {
    const int folder = turn_.folder.get();
    if (int e = freshName_.held() ? 0 : nameFresh()) return failed(Outcome::Call, e);
    // A close may report a failed write.
    if (::close(fresh_.release()) != 0) return failed(Outcome::Call);
    SignalsHeld quiet;
    if (sys.renameat(folder, freshName_.name(), folder, turn_.name.c_str()) != 0)
        return failed(Outcome::Call);
    freshName_.release();
    turn_.standIn.release();
    markWritten();
    UniqueFd dir(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir) sys.fsync(dir.get());
    return {};
}

Outcome OutputFile::commit(bool written) {
    if (fd_ < 0) return failed(Outcome::Call, EBADF);
    // Drained also after a failure: a file written in place then ends
    // where the writing got to.
    const bool complete = drain() && written;
    int error = error_ != 0 ? error_ : complete ? 0 : EIO;
    // A device may not take fsync.
    if (error == 0 && S_ISREG(turn_.st.st_mode) && sys.fsync(fd_) != 0) error = errno;
    Outcome done = error != 0 ? failed(Outcome::Call, error) : Outcome{};
    if (inPlace_) {
        cutOff_ = !complete;
        if (::close(turn_.file.release()) != 0 && done) done = failed(Outcome::Call);
        if (done) {
            turn_.standIn.release();
            markWritten();
        }
    } else if (done) {
        done = replaceOld();
    }
    fresh_.reset();
    freshName_.remove();
    return done;
}

}  // namespace dg
