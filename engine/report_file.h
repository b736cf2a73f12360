// The report file of a run. It is written under a temporary name in the
// report's own directory and put in place by one rename when the run has
// ended, so that a run that cannot write its report whole (a full disk)
// leaves the previous report as it was, not cut off in mid-row.
#pragma once

#include <memory>
#include <streambuf>
#include <string>

namespace dg {

class ReportFile {
public:
    ReportFile();
    ~ReportFile();  // a temporary file not put in place is removed
    ReportFile(const ReportFile&) = delete;
    ReportFile& operator=(const ReportFile&) = delete;

    // Creates the temporary file beside `path`, exclusively: a name that
    // exists (a planted link included) is never opened. The report keeps
    // the permissions of the one it replaces. False when the report
    // cannot be written: no temporary file, nothing changed.
    bool create(const std::string& path);

    // The temporary file's bytes.
    std::streambuf& buffer();

    // Ends the writing. When `written` holds and every byte has reached
    // the disk, the temporary file replaces the report: true. Otherwise
    // it is removed and the old report stays as it was: false.
    bool commit(bool written);

private:
    class FileBuffer;
    std::unique_ptr<FileBuffer> buf_;
    std::string path_, temp_;
    int fd_ = -1;
};

}  // namespace dg
