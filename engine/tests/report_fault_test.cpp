// Faults of the calls the writer makes, put in its place for one run in
// this process (filewrite/calls.h): access that may not be given is
// written in place, any other failure keeps the old report whole and says
// why; a signal once the new report has replaced the old one ends the run
// as one that wrote it; a failed lock or open of the input says why.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <set>
#include <string>

#include "dgex_runner.h"
#include "in_process.h"
#include "report_files.h"

namespace {

using namespace dgex_runner;
using namespace report_files;
using in_process::FakedCalls;
using in_process::runMainOn;

class ReportFault : public DgexRun {};

const std::string kOld = "OLD REPORT\r\n";

int chownError = 0;
int failingChown(int, uid_t, gid_t) { return errno = chownError, -1; }

TEST_F(ReportFault, AccessNotGivenIsWrittenInPlaceAnyOtherFailureKeepsTheOldReport) {
    // EPERM: the runner may not give the old report's owner (a group's
    // report, run by a member). Any other error fails the run: root
    // replacing the report of a user at quota meets EDQUOT.
    const fs::path input = dir / "D.INP", report = dir / "D.RPT";
    write(input, kFailingDeck);
    struct Case {
        int error;
        const char* reason;  // nullptr: written in place
    } cases[] = {
        {EPERM, nullptr},
        {EIO, "Input/output error"},
        {ENOSPC, "No space left on device"},
        {EDQUOT, "Disk quota exceeded"},
        // Only an ACL may be unsupported: an owner that cannot be given fails.
        {EOPNOTSUPP, "Operation not supported"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(strerror(c.error));
        write(report, kOld);
        const ino_t before = inode(report);
        chownError = c.error;
        FakedCalls faked;
        dg::sys.fchown = failingChown;
        const in_process::Ran run = runMainOn(input);
        if (!c.reason) {
            EXPECT_EQ(run.status, 0);
            EXPECT_EQ(run.console, "");
            EXPECT_TRUE(endsWith(slurp(report), kErrorLine));
        } else {
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(run.console, "dgex: cannot create report file " + report.string() + ": " + c.reason + "\n");
            EXPECT_EQ(slurp(report), kOld);
        }
        EXPECT_EQ(inode(report), before);
        EXPECT_EQ(entries(dir), (std::set<std::string>{"D.INP", "D.RPT"}));
    }
}

// A SIGTERM that comes while the writer is in the call: held there as
// while any slow call of its runs.
bool termFolderOnly = false, termFileOnly = false;

int renameWithSignal(int from, const char* a, int to, const char* b) {
    raise(SIGTERM);
    return renameat(from, a, to, b);
}

int fsyncWithSignal(int fd) {
    struct stat st {};
    if (fstat(fd, &st) == 0 && (S_ISDIR(st.st_mode) ? termFolderOnly : termFileOnly)) raise(SIGTERM);
    return fsync(fd);
}

TEST_F(ReportFault, ASignalOnceTheReportIsReplacedEndsARunThatWroteIt) {
    // Each run in a child of its own, which the signal may end.
    write(dir / "D.INP", kFailingDeck);
    write(dir / "B.INP", "*   P001\r\n1  12X.0\r\n");  // ends at its unreadable card
    struct Case {
        const char* what;
        const char* deck;
        bool rename, folderSync, fileSync;
        int status;  // -1: ended by the signal, the old report whole
    } cases[] = {
        {"during the rename", "D.INP", true, false, false, 0},
        {"during the folder's sync", "D.INP", false, true, false, 0},
        {"during the rename of a run ended at a card", "B.INP", true, false, false, 2},
        {"during the new report's sync, before the rename", "D.INP", false, false, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path input = dir / c.deck, report = dir / (std::string(1, c.deck[0]) + ".RPT");
        write(report, kOld);
        const pid_t pid = fork();
        if (pid == 0) {
            FakedCalls faked;
            if (c.rename) dg::sys.renameat = renameWithSignal;
            termFolderOnly = c.folderSync;
            termFileOnly = c.fileSync;
            dg::sys.fsync = fsyncWithSignal;
            _exit(runMainOn(input).status);
        }
        int st = 0;
        ASSERT_EQ(waitpid(pid, &st, 0), pid);
        if (c.status >= 0) {
            EXPECT_TRUE(WIFEXITED(st));
            EXPECT_EQ(WIFEXITED(st) ? WEXITSTATUS(st) : -WTERMSIG(st), c.status);
            EXPECT_NE(slurp(report), kOld);
        } else {
            EXPECT_TRUE(WIFSIGNALED(st) && WTERMSIG(st) == SIGTERM);
            EXPECT_EQ(slurp(report), kOld);
        }
        EXPECT_EQ(entries(dir), (std::set<std::string>{"B.INP", "D.INP", report.filename()}));
        fs::remove(report);
    }
}

int inputLockError = 0;
int failingReadLock(int fd, int cmd, struct flock* lock) {
    if (lock->l_type == F_RDLCK) return errno = inputLockError, -1;
    return fcntl(fd, cmd, lock);
}

TEST_F(ReportFault, AnInputThatCannotBeOpenedOrLockedSaysWhy) {
    const fs::path input = dir / "D.INP", report = dir / "D.RPT";
    struct Case {
        const char* what;
        int lockError;  // of the input's lock; 0: none
        bool missing, folder;
        std::string reason;
    } cases[] = {
        {"the lock fails", EIO, false, false, "Input/output error"},
        {"no descriptor left for the lock", EMFILE, false, false, "Too many open files"},
        {"missing", 0, true, false, "No such file or directory"},
        {"a folder", 0, false, true, "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(input);
        if (c.folder) fs::create_directory(input);
        else if (!c.missing) write(input, kFailingDeck);
        write(report, kOld);
        inputLockError = c.lockError;
        FakedCalls faked;
        if (c.lockError) dg::sys.lock = failingReadLock;
        const in_process::Ran run = runMainOn(input);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.console, "dgex: cannot open input file " + input.string() + ": " + c.reason + "\n");
        EXPECT_EQ(slurp(report), kOld);
        std::set<std::string> left{"D.RPT"};
        if (!c.missing) left.insert("D.INP");
        EXPECT_EQ(entries(dir), left);
    }
}

}  // namespace
