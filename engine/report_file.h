// The report file of a run. It is written under a temporary name in the
// report's own directory and put in place by one rename when the run has
// ended, so that a run that cannot write its report whole (a full disk)
// leaves the previous report as it was, not cut off in mid-row.
//
// A report name that is a symbolic link names its target: the target is
// replaced, so whatever reads the report through the link sees the new
// one. An existing report is written in place instead (truncated, then
// written from its start) when it has other names (hard links), which
// must all see the new report; when it is no plain file (a device); and
// when its folder refuses the temporary file but the report itself may be
// written.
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

    // Opens the report for `path`: the temporary file beside it, created
    // exclusively (a name that exists, a planted link included, is never
    // opened), or the report itself where it is written in place. The
    // report keeps the permissions of the one it replaces. False when the
    // report cannot be written (a name its folder cannot hold, a loop of
    // links, no permission): nothing changed, why() says what it was.
    bool create(const std::string& path);

    const std::string& why() const { return why_; }
    // The report is written in place: a failed write leaves it cut off.
    bool inPlace() const { return inPlace_; }

    // The report's bytes.
    std::streambuf& buffer();

    // Ends the writing. When `written` holds and every byte has reached
    // the disk, the temporary file replaces the report: true. Otherwise
    // it is removed and the old report stays as it was: false. Written in
    // place, the report is as far as it got.
    bool commit(bool written);

private:
    bool fail(int error);
    bool openTemporary(const std::string& dir);
    bool writeInPlace(int fd, bool plainFile);

    class FileBuffer;
    std::unique_ptr<FileBuffer> buf_;
    std::string target_, temp_, why_;
    int fd_ = -1;
    bool inPlace_ = false;
    bool syncs_ = true;  // a plain file; a device may not take fsync
};

}  // namespace dg
