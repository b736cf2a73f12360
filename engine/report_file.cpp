#include "report_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <random>
#include <system_error>

namespace dg {

// A buffer over the file descriptor: a write that fails (no space left)
// is remembered, and every later flush reports it.
class ReportFile::FileBuffer : public std::streambuf {
public:
    explicit FileBuffer(int fd) : fd_(fd) { setp(space_, space_ + sizeof space_); }
    bool failed() const { return failed_; }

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
            if (n <= 0) failed_ = true;
            else at += n;
        }
        setp(space_, space_ + sizeof space_);
        return !failed_;
    }

    int fd_;
    bool failed_ = false;
    char space_[1 << 16];
};

namespace {

namespace fs = std::filesystem;

// Links followed from the report's name before it counts as a loop; the
// kernel allows as many in one path.
constexpr int kMaxLinks = 40;

// The file the report's name stands for: symbolic links followed to the
// end, a relative one from its own folder. A dangling link gives the
// name it points to, which the report then creates. False, with errno
// set, when the links loop or cannot be read.
bool followLinks(const std::string& path, std::string& target) {
    target = path;
    for (int hops = 0;; ++hops) {
        struct stat st {};
        if (::lstat(target.c_str(), &st) != 0) return errno == ENOENT;
        if (!S_ISLNK(st.st_mode)) return true;
        if (hops == kMaxLinks) {
            errno = ELOOP;
            return false;
        }
        std::error_code ec;
        const fs::path to = fs::read_symlink(target, ec);
        if (ec) {
            errno = ec.value();
            return false;
        }
        target = to.is_absolute() ? to.string() : (fs::path(target).parent_path() / to).string();
    }
}

std::string folderOf(const std::string& path) {
    const fs::path dir = fs::path(path).parent_path();
    return dir.empty() ? "." : dir.string();
}

// Whether the folder can hold a file of this name: the report is created
// only by the rename at the end, so a name too long for its file system
// must be refused before the run.
bool nameFits(const std::string& path) {
    const std::size_t length = fs::path(path).filename().string().size();
    const long limit = ::pathconf(folderOf(path).c_str(), _PC_NAME_MAX);
    return limit <= 0 || length <= static_cast<std::size_t>(limit);
}

// Whether a rename may put a new file over `report`. In a sticky folder
// (as /tmp) only the report's owner, the folder's owner or root may; any
// other user who may write the report writes it in place.
bool mayReplace(const std::string& report, const struct stat& st) {
    struct stat folder {};
    if (::stat(folderOf(report).c_str(), &folder) != 0 || (folder.st_mode & S_ISVTX) == 0) return true;
    const uid_t me = ::geteuid();
    return me == 0 || st.st_uid == me || folder.st_uid == me;
}

}  // namespace

ReportFile::ReportFile() = default;

ReportFile::~ReportFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!temp_.empty()) ::unlink(temp_.c_str());
}

bool ReportFile::fail(int error) {
    why_ = std::generic_category().message(error);
    return false;
}

bool ReportFile::create(const std::string& path) {
    std::string target;
    if (!followLinks(path, target)) return fail(errno);

    // The old report, opened to learn what it is. A folder in its place, or
    // a report that may not be written, is refused. Not blocking: a pipe
    // without a reader refuses rather than waits.
    const int old = ::open(target.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat st {};
    if (old >= 0) {
        const int flags = ::fcntl(old, F_GETFL);
        if (::fstat(old, &st) != 0 || flags < 0 || ::fcntl(old, F_SETFL, flags & ~O_NONBLOCK) != 0) {
            const int error = errno;
            ::close(old);
            return fail(error);
        }
        // Every name of the report sees the new one only if it is written
        // where it is; a device has nothing to be renamed over.
        if (!S_ISREG(st.st_mode) || st.st_nlink > 1) return writeInPlace(old, S_ISREG(st.st_mode));
        if (!mayReplace(target, st)) return writeInPlace(old, true);
    } else if (errno != ENOENT) {
        return fail(errno);
    } else if (!nameFits(target)) {
        return fail(ENAMETOOLONG);
    }

    target_ = target;
    if (!openTemporary(folderOf(target))) {
        const int error = errno;
        // A folder that takes no new file may still hold a report that may
        // be written: it is written in place, as it always could be.
        if (old >= 0) return writeInPlace(old, true);
        return fail(error);
    }
    if (old >= 0) {
        ::fchmod(fd_, st.st_mode & 0777);
        ::close(old);
    }
    buf_ = std::make_unique<FileBuffer>(fd_);
    return true;
}

bool ReportFile::openTemporary(const std::string& dir) {
    // The name need not be secret: an exclusive create never opens a name
    // that exists, so a guessed or planted one only costs another try.
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    std::uint64_t seed = static_cast<std::uint64_t>(::getpid()) ^ static_cast<std::uint64_t>(now);
    try {
        std::random_device device;
        seed ^= static_cast<std::uint64_t>(device()) << 32 | device();
    } catch (const std::exception&) {
        // No random device: the clock and the process id serve.
    }
    std::mt19937_64 pick(seed);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string hex;
        for (std::uint64_t v = pick(), k = 0; k < 16; ++k, v >>= 4) hex += "0123456789abcdef"[v & 15];
        const std::string name = (fs::path(dir) / (".dgex-" + hex + ".tmp")).string();
        fd_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd_ >= 0) {
            temp_ = name;
            return true;
        }
        if (errno != EEXIST) return false;
    }
    return false;
}

bool ReportFile::writeInPlace(int fd, bool plainFile) {
    if (plainFile && ::ftruncate(fd, 0) != 0) {
        const int error = errno;
        ::close(fd);
        return fail(error);
    }
    fd_ = fd;
    inPlace_ = true;
    syncs_ = plainFile;
    buf_ = std::make_unique<FileBuffer>(fd_);
    return true;
}

std::streambuf& ReportFile::buffer() { return *buf_; }

bool ReportFile::commit(bool written) {
    if (fd_ < 0) return false;
    // Drained also after a failure: a report written in place then ends
    // where the run got to.
    const bool drained = buf_->pubsync() == 0;
    bool ok = written && drained && !buf_->failed() && (!syncs_ || ::fsync(fd_) == 0);
    ok = ::close(fd_) == 0 && ok;
    fd_ = -1;
    if (inPlace_) return ok;
    ok = ok && ::rename(temp_.c_str(), target_.c_str()) == 0;
    if (!ok) ::unlink(temp_.c_str());
    temp_.clear();
    return ok;
}

}  // namespace dg
