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
    UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept {
        reset(other.release());
        return *this;
    }
    ~UniqueFd() { reset(); }

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    int release() { return std::exchange(fd_, -1); }
    void reset(int fd = -1) {
        const int saved = errno;  // the error that led to the close stays
        if (fd_ >= 0) ::close(fd_);
        errno = saved;
        fd_ = fd;
    }

private:
    int fd_ = -1;
};

}  // namespace dg
