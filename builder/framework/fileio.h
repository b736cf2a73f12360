// Files, the current directory and path splitting, as the document needs
// them. Paths are local file name bytes (UTF-8 on this system).
#pragma once

#include <string>
#include <string_view>

namespace fw {

// The whole file; false with a reason in error when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error);

// Writes bytes to a new file in the same directory and renames it over
// path, so a failed write leaves any previous file as it was. A path that
// is a symbolic link replaces the file the link names.
bool WriteFileReplacing(const std::string& path, std::string_view bytes, std::string& error);

// True when the file exists and can be opened for reading.
bool CanOpenForReading(const std::string& path);

// The process's current directory ("" if it cannot be read).
std::string CurrentDirectory();

// A path split as drive, directory (with its trailing separator), base
// name and extension (from the last point of the last component, the
// point included). There are no drives here: drive is always empty.
struct PathParts {
  std::string drive, dir, base, ext;
};
PathParts SplitPath(std::string_view path);

}  // namespace fw
