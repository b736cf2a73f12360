// A lock on a file, as another program holds it (open file descriptions'
// locks conflict whoever holds them, also within one process); let go
// when it goes. fd is -1 where the lock could not be taken.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <string>

struct HeldLock {
  int fd = -1;
  HeldLock(const std::string& path, short type) {
    fd = ::open(path.c_str(), (type == F_RDLCK ? O_RDONLY : O_RDWR) | O_CLOEXEC);
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    if (fd >= 0 && ::fcntl(fd, F_OFD_SETLK, &lock) != 0) release();
  }
  ~HeldLock() { release(); }
  HeldLock(const HeldLock&) = delete;
  HeldLock& operator=(const HeldLock&) = delete;
  void release() {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
};
