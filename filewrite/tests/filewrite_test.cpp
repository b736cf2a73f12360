// The writer's rules, tried as any user: the in-place decision from what
// was looked up, the outcomes it reports, the turn another program holds
// or has just had, and a name made whose look then fails.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "filewrite/file_turn.h"
#include "filewrite/made_name.h"
#include "filewrite/output_file.h"
#include "filewrite/calls.h"

namespace {

namespace fs = std::filesystem;
using dg::Outcome;

// Only compared with the owners in each look, so the tests need no such users and run as any user;
// a runner of 0 stands for root.
constexpr uid_t kMe = 1000, kOther = 1001, kThird = 1002;

// The defaults look like the runner's plain file of one name in the runner's own folder, not
// sticky and not a mount point; each case sets only what it changes.
struct Looks {
    mode_t type = S_IFREG;
    nlink_t names = 1;
    uid_t fileOwner = kMe;
    bool sticky = false;
    uid_t folderOwner = kMe;
    bool mountPoint = false;
    bool kernelLink = false;
    uid_t runner = kMe;
};

// Fills in only the fields the decision reads; the folder is always 0777, so a sticky one is also
// shared (written by group and others), which isSharedSticky needs.
bool inPlace(const Looks& l) {
    struct stat file {}, folder {};
    file.st_mode = l.type | 0644;
    file.st_nlink = l.names;
    file.st_uid = l.fileOwner;
    folder.st_mode = S_IFDIR | 0777 | (l.sticky ? S_ISVTX : 0);
    folder.st_uid = l.folderOwner;
    return dg::inPlace(file, folder, l.mountPoint, l.kernelLink, l.runner);
}

// In a sticky folder only the last case set keeps the file in place: with the runner owning the
// folder, or the file, or running as root, the rename over it is allowed.
TEST(InPlace, WhereNoNewFileCanStandForTheOldOne) {
    struct Case {
        const char* what;
        Looks looks;
        bool inPlace;
    } cases[] = {
        {"the runner's plain file", {}, false},
        {"another user's file in the runner's folder", {.fileOwner = kOther}, false},
        {"a link of the kernel's", {.kernelLink = true}, true},
        {"a pipe", {.type = S_IFIFO}, true},
        {"a device", {.type = S_IFCHR}, true},
        {"a file of two names", {.names = 2}, true},
        {"a mount point", {.mountPoint = true}, true},
        {"sticky: another's file, a third's folder", {.fileOwner = kOther, .sticky = true, .folderOwner = kThird}, true},
        {"sticky: another's file, the runner's folder", {.fileOwner = kOther, .sticky = true}, false},
        {"sticky: the runner's file, another's folder", {.sticky = true, .folderOwner = kOther}, false},
        {"sticky: another's file, run by root",
         {.fileOwner = kOther, .sticky = true, .folderOwner = kThird, .runner = 0},
         false},
    };
    for (const Case& c : cases) EXPECT_EQ(inPlace(c.looks), c.inPlace) << c.what;
}

// EOPNOTSUPP counts only when giving access failed (an ACL not kept), not when the new file itself
// could not be made; a failed plain call never leads to writing in place.
TEST(InPlace, AfterTheNewFileFailedOnlyWhereAccessMayNotBeGiven) {
    // Root replacing the report of a user at quota meets EDQUOT: that
    // fails the write, the old report whole, as an I/O error does.
    struct Case {
        Outcome::What what;
        int error;
        bool inPlace;
    } cases[] = {
        {Outcome::NewFile, EACCES, true},    {Outcome::NewFile, EPERM, true},  {Outcome::NewFile, ENOSPC, false},
        {Outcome::NewFile, EDQUOT, false},   {Outcome::NewFile, EEXIST, false}, {Outcome::NewFile, EOPNOTSUPP, false},
        {Outcome::Access, EPERM, true},      {Outcome::Access, EACCES, true},  {Outcome::Access, EOPNOTSUPP, true},
        {Outcome::Access, EIO, false},       {Outcome::Access, ENOSPC, false}, {Outcome::Access, EDQUOT, false},
        {Outcome::Call, EPERM, false},       {Outcome::Call, EIO, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dg::inPlaceAfter({c.what, c.error}), c.inPlace) << int(c.what) << ", " << strerror(c.error);
}

// Whether no locks are kept hangs on both the step and the errno: ENOLCK from a lock says so, the
// same errno from another call does not, nor does EIO from a lock.
TEST(Outcome, SaysWhatFailedAndWhy) {
    struct Case {
        Outcome outcome;
        bool done;
        bool noLocks;
        std::string reason;
    } cases[] = {
        {{}, true, false, "Success"},
        {{Outcome::Call, ENOENT}, false, false, "No such file or directory"},
        {{Outcome::Access, EIO}, false, false, "Input/output error"},
        {{Outcome::NotRegular, 0}, false, false, "not a regular file"},
        {{Outcome::Replaced, EBUSY}, false, false, "Device or resource busy"},
        {{Outcome::Lock, ENOLCK}, false, true, "No locks available"},
        {{Outcome::Lock, EINVAL}, false, true, "Invalid argument"},
        {{Outcome::Lock, EOPNOTSUPP}, false, true, "Operation not supported"},
        {{Outcome::Lock, EIO}, false, false, "Input/output error"},
        {{Outcome::Call, ENOLCK}, false, false, "No locks available"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        EXPECT_EQ(static_cast<bool>(c.outcome), c.done);
        EXPECT_EQ(dg::noLocksKept(c.outcome), c.noLocks);
        EXPECT_EQ(c.outcome.reason(), c.reason);
    }
}

// mkdtemp fills in the X's of tmpl itself; on failure dir stays empty, which each test asserts
// before use. The error_code overload keeps the destructor from throwing.
struct Folder {
    fs::path dir;
    Folder() {
        std::string tmpl = (fs::temp_directory_path() / "filewrite-XXXXXX").string();
        dir = ::mkdtemp(tmpl.data()) ? fs::path(tmpl) : fs::path();
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

TEST(FileTurn, AFileAnotherHoldsSaysByWhom) {
    // Two opens of one file are two holders, in one process too.
    Folder f;
    ASSERT_FALSE(f.dir.empty());
    const fs::path file = f.dir / "D.INP";
    // The holder is closed at the end of each round, which releases its lock before the next kind
    // is tried.
    for (short held : {F_RDLCK, F_WRLCK}) {
        SCOPED_TRACE(held == F_RDLCK ? "a reader" : "a writer");
        dg::UniqueFd holder(::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644));
        ASSERT_TRUE(holder);
        ASSERT_TRUE(dg::lockWhole(holder.get(), held, nullptr));
        dg::FileTurn turn;
        const Outcome o = dg::takeTurn(file.string(), {}, turn);
        EXPECT_EQ(o.what, held == F_RDLCK ? Outcome::HeldByReader : Outcome::HeldByWriter);
    }
}

// Each wait for the lock ends with another writer's new file at the name,
// `replacements` times over: more runs at once than the rounds a turn
// gives up after.
int replacements = 0;
// Global because the fault is a plain function pointer in sys and can take no capture.
fs::path replaced;

// While replacements remain, the try fails with EAGAIN and the query reports a writer; the waiting
// call then renames a new file over the name before really locking, so the descriptor just locked
// no longer holds that name. At zero every call goes to fcntl unchanged.
int replacingLock(int fd, int cmd, struct flock* lock) {
    if (replacements == 0) return fcntl(fd, cmd, lock);
    if (cmd == F_OFD_SETLK) return errno = EAGAIN, -1;
    if (cmd == F_OFD_GETLK) return lock->l_type = F_WRLCK, 0;
    --replacements;
    std::ofstream(replaced.string() + ".new") << "another writer's\n";
    fs::rename(replaced.string() + ".new", replaced);
    return fcntl(fd, cmd, lock);
}

// 150 waits, each followed by a replacement, must still end in a turn: a round lost to another
// writer's new file does not count against the turn.
TEST(FileTurn, RoundsAfterAWaitForAnotherWriterAreNoLoss) {
    Folder f;
    ASSERT_FALSE(f.dir.empty());
    replaced = f.dir / "D.RPT";
    std::ofstream(replaced) << "old\n";
    replacements = 150;
    int waits = 0;
    // The real calls are put back before any expectation, so later tests never meet the fault.
    const dg::SysCalls before = dg::sys;
    dg::sys.lock = replacingLock;
    dg::FileTurn turn;
    const Outcome o = dg::takeTurn(replaced.string(), {.beforeWait = [&waits] { ++waits; }}, turn);
    dg::sys = before;
    EXPECT_TRUE(o) << o.reason();
    EXPECT_EQ(waits, 150);
}

int failingFstat(int, struct stat*) { return errno = EIO, -1; }

TEST(MadeName, ANameWhoseFileCannotBeLookedAtGoes) {
    Folder f;
    ASSERT_FALSE(f.dir.empty());
    dg::UniqueFd folder(::open(f.dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    const dg::SysCalls before = dg::sys;
    dg::sys.fstat = failingFstat;
    dg::MadeName made;
    // Cleared first so that a leftover errno cannot pass the check on EIO.
    errno = 0;
    const int fd = dg::makeNamed(folder.get(), "new.tmp", made);
    // Kept before the calls are put back, since later calls may change errno.
    const int error = errno;
    dg::sys = before;
    EXPECT_EQ(fd, -1);
    EXPECT_EQ(error, EIO);
    // The name made is removed again when its file cannot be looked at: nothing is held and the
    // folder is left empty.
    EXPECT_FALSE(made.held());
    EXPECT_TRUE(fs::is_empty(f.dir));
}

}  // namespace
