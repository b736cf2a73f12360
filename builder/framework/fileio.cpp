/*
 * Reads only regular files, refusing anything else with a reason a person can read. Every read
 * goes through OpenRegular, which checks the kind by path and again on the opened descriptor, and
 * can fill a FileNote from that descriptor. ReadRegularFile streams pieces to a callback, and
 * ReadWholeFile and CanOpenForReading build on it. NoteOfFile and IsExecutableFile look only at
 * the path, and the two directory helpers give an empty string instead of throwing.
 */
#include "framework/fileio.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fw {
namespace {

std::string Reason(int err) { return std::strerror(err); }

}  // namespace

std::string NotRegularReason(unsigned mode) {
  // The kinds are tried in order, so a mode matching none of them gives "It is not a file, not a
  // regular file."
  const char* kind = S_ISDIR(mode)                    ? "a directory"
                     : S_ISFIFO(mode)                 ? "a pipe"
                     : S_ISSOCK(mode)                 ? "a socket"
                     : S_ISCHR(mode) || S_ISBLK(mode) ? "a device"
                                                      : "not a file";
  return std::string("It is ") + kind + ", not a regular file.";
}

namespace {

FileNote NoteOfStat(const struct stat& st) {
  FileNote note;
  note.known = true;
  note.device = static_cast<std::uint64_t>(st.st_dev);
  note.inode = static_cast<std::uint64_t>(st.st_ino);
  note.size = static_cast<std::int64_t>(st.st_size);
  note.modifiedSeconds = static_cast<std::int64_t>(st.st_mtim.tv_sec);
  note.modifiedNanoseconds = static_cast<std::int64_t>(st.st_mtim.tv_nsec);
  return note;
}

// A descriptor open for reading on a regular file, or -1 with the reason
// in error; notRegular is set when something else stands at path. The
// kind is checked before opening, and again on what was opened in case
// the path changed in between: O_NONBLOCK keeps that open from waiting
// for a pipe's writer. note, when given, is that of the file opened.
int OpenRegular(const std::string& path, std::string& error, bool& notRegular,
                FileNote* note = nullptr) {
  notRegular = false;
  struct stat st {};
  // stat follows links, so a link to a regular file passes and a dangling link fails with the
  // errno reason.
  if (::stat(path.c_str(), &st) != 0) {
    error = Reason(errno);
    return -1;
  }
  if (!S_ISREG(st.st_mode)) {
    notRegular = true;
    error = NotRegularReason(st.st_mode);
    return -1;
  }
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    error = Reason(errno);
    return -1;
  }
  if (::fstat(fd, &st) != 0) {
    error = Reason(errno);
    ::close(fd);
    return -1;
  }
  if (!S_ISREG(st.st_mode)) {
    notRegular = true;
    error = NotRegularReason(st.st_mode);
    ::close(fd);
    return -1;
  }
  if (note) *note = NoteOfStat(st);
  return fd;
}

}  // namespace

FileNote NoteOfFile(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return FileNote{};
  return NoteOfStat(st);
}

bool ReadRegularFile(const std::string& path,
                     const std::function<bool(std::string_view)>& consume, std::string& error,
                     FileNote* note) {
  bool notRegular;
  int fd = OpenRegular(path, error, notRegular, note);
  if (fd < 0) return false;
  // Each piece is at most 64 KiB and the view handed to consume is valid only during that call.
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n == 0) break;
    if (n < 0) {
      // A read interrupted by a signal is retried, not reported.
      if (errno == EINTR) continue;
      error = Reason(errno);
      ::close(fd);
      return false;
    }
    // consume returning false ends reading early but still counts as success.
    if (!consume(std::string_view(buf, static_cast<size_t>(n)))) break;
  }
  ::close(fd);
  return true;
}

bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error) {
  std::string data;
  auto append = [&data](std::string_view piece) {
    data.append(piece);
    return true;
  };
  // bytes is left untouched on any failure; only a complete read replaces it.
  if (!ReadRegularFile(path, append, error)) return false;
  bytes = std::move(data);
  return true;
}

bool CanOpenForReading(const std::string& path, std::string* notRegular) {
  std::string error;
  bool other;
  int fd = OpenRegular(path, error, other);
  if (fd < 0) {
    // Only refusals for the file's kind reach notRegular; stat and open errors are dropped.
    if (other && notRegular) *notRegular = error;
    return false;
  }
  ::close(fd);
  return true;
}

bool IsExecutableFile(const std::string& path) {
  struct stat st {};
  // access checks execute permission for the real user, after stat has made sure a regular file
  // stands there.
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

std::string CurrentDirectory() {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::current_path(ec);
  return ec ? std::string() : p.string();
}

std::string ProgramDirectory() {
  std::error_code ec;
  // Follows the /proc/self/exe link; if it cannot be read, ec is set and the result is empty.
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.parent_path().string();
}

}  // namespace fw
