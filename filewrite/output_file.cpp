#include "filewrite/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <system_error>
#include <vector>

namespace dg {

namespace {

constexpr const char* kAcl = "system.posix_acl_access";

bool noAcl(int error) { return error == ENODATA || error == ENOTSUP || error == EOPNOTSUPP; }

// Whether a rename may put a new file over `st`. In a sticky folder only
// the file's owner, the folder's owner or root may.
bool mayReplace(const struct stat& folder, const struct stat& st) {
    if ((folder.st_mode & S_ISVTX) == 0) return true;
    const uid_t me = ::geteuid();
    return me == 0 || st.st_uid == me || folder.st_uid == me;
}

// A file mounted over the name (a bind mount) cannot be renamed over. The
// kernel says which; a device number of its own does not (an overlay's).
bool isMountPoint(int folder, const std::string& name) {
    struct statx sx {};
    return ::statx(folder, name.c_str(), AT_SYMLINK_NOFOLLOW, 0, &sx) == 0 &&
           (sx.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) && (sx.stx_attributes & STATX_ATTR_MOUNT_ROOT);
}

// The old file's access given to the new one: owner and group, access ACL
// (or none, where it had none), then the permission bits. 0 or an errno.
int giveAccess(int fresh, int old, const struct stat& st) {
    if (::fchown(fresh, st.st_uid, st.st_gid) != 0) return errno;
    std::vector<char> acl(65536);  // the most an attribute holds
    const ssize_t n = ::fgetxattr(old, kAcl, acl.data(), acl.size());
    if (n < 0 && !noAcl(errno)) return errno;
    if (n >= 0 ? ::fsetxattr(fresh, kAcl, acl.data(), static_cast<std::size_t>(n), 0) != 0
               : ::fremovexattr(fresh, kAcl) != 0 && !noAcl(errno))
        return errno;
    return ::fchmod(fresh, st.st_mode & 0777) == 0 ? 0 : errno;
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

OutputFile::OutputFile(FileTurn& turn) : turn_(turn) {}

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
    if (!traits_type::eq_int_type(ch, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(ch);
        pbump(1);
    }
    return traits_type::not_eof(ch);
}

// Why the old file is written in place, or nullptr when the new file is
// made and has the old one's access. `error`: a failure that lets neither.
const char* OutputFile::whyInPlace(int& error) {
    const FileTurn& t = turn_;
    const struct stat& st = t.st_;
    struct stat dir {};
    if (t.kernelLink_) return "a link of the kernel's own, with no name to put a file at";
    if (!S_ISREG(st.st_mode)) return "no plain file: a device or a pipe has nothing to be renamed over";
    if (st.st_nlink > 1) return "other names see the new text only if it is written where it is";
    if (isMountPoint(t.where_.folder.get(), t.where_.name)) return "a mount point cannot be renamed over";
    if (::fstat(t.where_.folder.get(), &dir) != 0) return error = errno, nullptr;
    if (!mayReplace(dir, st)) return "another user's file in a sticky folder may not be replaced";
    error = makeNew();
    // A folder that takes no new file may hold one that may be written, as
    // it always could be. No room for a new file keeps the old one whole.
    if (error == EACCES || error == EPERM) return error = 0, "the folder takes no new file";
    if (error != 0) return nullptr;
    if (giveAccess(fresh_.get(), t.file_.get(), st) != 0) {
        fresh_.reset();
        freshName_.remove();
        return "the new file cannot be given the old one's owner, group or ACL";
    }
    return nullptr;
}

int OutputFile::makeNew() {
    const int folder = turn_.where_.folder.get();
    fresh_.reset(makeUnnamed(folder));
    if (fresh_) return 0;
    if (!noUnnamedFiles(errno)) return errno;
    for (int attempt = 0; attempt < kNameTries; ++attempt) {
        fresh_.reset(makeNamed(folder, nextName(), freshName_));
        if (fresh_ || errno != EEXIST) return fresh_ ? 0 : errno;
    }
    return EEXIST;
}

bool OutputFile::begin() {
    int error = 0;
    const char* inPlace = whyInPlace(error);
    if (error == 0 && inPlace && S_ISREG(turn_.st_.st_mode) && ::ftruncate(turn_.file_.get(), 0) != 0) error = errno;
    if (error != 0) return why_ = std::generic_category().message(error), false;
    inPlace_ = inPlace != nullptr;
    fd_ = inPlace_ ? turn_.file_.get() : fresh_.get();
    setp(space_, space_ + sizeof space_);
    return true;
}

// The new file, written and closed, named and renamed over the old one;
// then the folder is synced, so the rename survives a power cut. A folder
// that cannot be synced (opened) does not undo a rename that is done.
int OutputFile::replaceOld() {
    const int folder = turn_.where_.folder.get();
    for (int attempt = 0; !freshName_.held(); ++attempt) {
        if (attempt == kNameTries) return EEXIST;
        if (int e = giveName(fresh_.get(), folder, nextName(), freshName_); e != 0 && e != EEXIST) return e;
    }
    if (int e = fresh_.close()) return e;
    {
        SignalsHeld quiet;
        if (::renameat(folder, freshName_.name().c_str(), folder, turn_.where_.name.c_str()) != 0) return errno;
        freshName_.release();
        turn_.standIn_.release();
    }
    UniqueFd dir(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir) ::fsync(dir.get());
    return 0;
}

bool OutputFile::commit(bool written) {
    if (fd_ < 0) return false;
    // Drained also after a failure: a file written in place then ends
    // where the writing got to.
    const bool complete = drain() && written;
    int error = error_ != 0 ? error_ : complete ? 0 : EIO;
    // A device may not take fsync.
    if (error == 0 && S_ISREG(turn_.st_.st_mode) && ::fsync(fd_) != 0) error = errno;
    if (inPlace_) {
        cutOff_ = !complete;
        if (int e = turn_.file_.close(); error == 0) error = e;
        if (error == 0) turn_.standIn_.release();
    } else if (error == 0) {
        error = replaceOld();
    }
    fresh_.reset();
    freshName_.remove();
    if (error != 0) why_ = std::generic_category().message(error);
    return error == 0;
}

}  // namespace dg
