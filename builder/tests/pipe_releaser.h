// For tests of readers that must never wait on a pipe: while a
// PipeReleaser lives, a reader left waiting on the pipe for a writer is let
// go after a few seconds (a writer comes and goes), so such a test fails
// instead of hanging.
#pragma once

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <string>
#include <thread>
#include <unistd.h>

class PipeReleaser {
 public:
  explicit PipeReleaser(std::string fifo)
      : fifo_(std::move(fifo)), thread_([this] { Watch(); }) {}
  ~PipeReleaser() {
    stop_ = true;
    thread_.join();
  }
  PipeReleaser(const PipeReleaser&) = delete;
  PipeReleaser& operator=(const PipeReleaser&) = delete;

  // True when a reader was waiting on the pipe and had to be let go.
  bool released() const { return released_; }

 private:
  void Watch() {
    using namespace std::chrono;
    auto start = steady_clock::now();
    while (!stop_) {
      std::this_thread::sleep_for(milliseconds(20));
      if (steady_clock::now() - start < seconds(3)) continue;
      // A writer's open succeeds only while a reader has the pipe open.
      int fd = ::open(fifo_.c_str(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) {
        released_ = true;
        ::close(fd);
      }
    }
  }

  std::string fifo_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> released_{false};
  std::thread thread_;
};
