// Files and the current and program directories, as the document needs
// them. Paths are local file name bytes (UTF-8 on this system).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace fw {

// Only regular files are read: a pipe, a device or a directory at the path
// is refused with a reason (it would block the window for good, or never
// end), and is never opened in a way that waits for a writer.

// One version of a file, as the builder read or wrote it: which file
// stands at the path (device and inode), its size and its modification
// time to the nanosecond. Another program that writes the file, or puts
// a new one in its place, changes one of them.
struct FileNote {
  bool known = false;  // false: nothing noted (no file, or it could not be looked at)
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  std::int64_t modifiedSeconds = 0;
  std::int64_t modifiedNanoseconds = 0;
  friend bool operator==(const FileNote&, const FileNote&) = default;
};

// The note of the file at path now (a link followed); not known when
// nothing can be looked at there.
FileNote NoteOfFile(const std::string& path);

// Hands a regular file's bytes to consume piece by piece, until consume
// returns false or the file ends. False with a reason in error when the
// file cannot be opened or read, or is not a regular file. When note is
// given, it receives the note of the very file opened, taken before its
// first byte is read (so a change while it is read shows as a change).
bool ReadRegularFile(const std::string& path,
                     const std::function<bool(std::string_view)>& consume, std::string& error,
                     FileNote* note = nullptr);

// The whole file (a regular file); false with a reason in error.
bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error);

// Why a file is refused for not being a regular file: "It is a pipe, not
// a regular file." and the like.
std::string NotRegularReason(unsigned mode);

// True when a regular file at path can be opened for reading. When
// something else stands there, notRegular (if given) says what it is.
bool CanOpenForReading(const std::string& path, std::string* notRegular = nullptr);

// True when path names a regular file this process may run.
bool IsExecutableFile(const std::string& path);

// The process's current directory ("" if it cannot be read).
std::string CurrentDirectory();

// The directory of the running program ("" if it cannot be told).
std::string ProgramDirectory();

}  // namespace fw
