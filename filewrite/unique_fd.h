// A file descriptor owned by one holder and closed when it goes.
#pragma once

#include <unistd.h>

#include <cerrno>
#include <utility>

namespace dg {

class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    UniqueFd(UniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept {
        reset(std::exchange(other.fd_, -1));
        return *this;
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    ~UniqueFd() { reset(); }

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    void reset(int fd = -1) {
        if (fd_ >= 0) {
            const int saved = errno;  // a close never hides the error that led to it
            ::close(fd_);
            errno = saved;
        }
        fd_ = fd;
    }
    int release() { return std::exchange(fd_, -1); }
    // Closes now, for a file whose close may report a failed write: 0 or
    // the close's errno.
    int close() {
        const int fd = std::exchange(fd_, -1);
        return fd >= 0 && ::close(fd) != 0 ? errno : 0;
    }

private:
    int fd_ = -1;
};

}  // namespace dg
