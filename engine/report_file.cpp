#include "report_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <random>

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

ReportFile::ReportFile() = default;

ReportFile::~ReportFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!temp_.empty()) ::unlink(temp_.c_str());
}

bool ReportFile::create(const std::string& path) {
    // An old report that may not be written, or a folder in its place,
    // is refused as the report itself would be.
    struct stat old {};
    const bool replaces = ::stat(path.c_str(), &old) == 0;
    if (replaces && (S_ISDIR(old.st_mode) || ::access(path.c_str(), W_OK) != 0)) return false;

    std::filesystem::path dir = std::filesystem::path(path).parent_path();
    if (dir.empty()) dir = ".";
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
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        std::string hex;
        for (std::uint64_t v = pick(), k = 0; k < 16; ++k, v >>= 4) hex += "0123456789abcdef"[v & 15];
        const std::string name = (dir / (".dgex-" + hex + ".tmp")).string();
        fd_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd_ >= 0) temp_ = name;
        else if (errno != EEXIST) return false;
    }
    if (fd_ < 0) return false;
    if (replaces && S_ISREG(old.st_mode)) ::fchmod(fd_, old.st_mode & 0777);
    path_ = path;
    buf_ = std::make_unique<FileBuffer>(fd_);
    return true;
}

std::streambuf& ReportFile::buffer() { return *buf_; }

bool ReportFile::commit(bool written) {
    if (fd_ < 0) return false;
    bool ok = written && buf_->pubsync() == 0 && !buf_->failed() && ::fsync(fd_) == 0;
    ok = ::close(fd_) == 0 && ok;
    fd_ = -1;
    ok = ok && ::rename(temp_.c_str(), path_.c_str()) == 0;
    if (!ok) ::unlink(temp_.c_str());
    temp_.clear();
    return ok;
}

}  // namespace dg
