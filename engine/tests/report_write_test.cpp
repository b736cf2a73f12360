// The report write where other users and other runs meet it: shared
// sticky folders, owners, interruptions, a file
// system without room, and readers that go away. None of these tests
// depends on the machine's fs.protected_* settings: the engine applies
// the rules itself. Tests that need root (to make files of other users,
// or to mount) skip where they cannot.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "dgex_runner.h"
#include "report_files.h"

namespace fs = std::filesystem;

namespace {

using namespace dgex_runner;
using namespace report_files;

class ReportWrite : public DgexRun {};

TEST_F(ReportWrite, LinksAndFilesOfOtherUsersInASharedStickyFolderAreRefused) {
    if (!isRoot()) GTEST_SKIP() << "files of other users can only be made as root";
    // The folder is shared as /tmp is (1777) or by a group (1770). The run
    // is made by root, whom no file mode stops, or by nobody.
    struct Case {
        const char* what;
        bool asNobody;
        fs::perms mode;
        uid_t folderOwner;
        uid_t nameOwner;  // of the link or the old report
        bool link, dangling, fifo;
        bool written;
    };
    const fs::perms shared = fs::perms::all | fs::perms::sticky_bit;
    const fs::perms group = fs::perms::owner_all | fs::perms::group_all | fs::perms::sticky_bit;
    const Case cases[] = {
        {"another user's link", true, shared, 0, kUserA, true, false, false, false},
        {"another user's dangling link", true, shared, 0, kUserA, true, true, false, false},
        {"another user's link, run by root", false, shared, kNobody, kUserA, true, false, false, false},
        {"another user's link in a group's folder", false, group, kNobody, kUserA, true, false, false, false},
        {"the runner's own link", true, shared, 0, kNobody, true, false, false, true},
        {"the folder owner's link", false, shared, kNobody, kNobody, true, false, false, true},
        {"another user's report", true, shared, 0, kUserA, false, false, false, false},
        {"another user's report, run by root", false, shared, kNobody, kUserA, false, false, false, false},
        {"another user's pipe", false, shared, kNobody, kUserA, false, false, true, false},
        {"the folder owner's report", true, shared, 0, 0, false, false, false, true},
    };
    const std::string old = "OLD REPORT\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path folder = dir / "shared", home = dir / "home";
        fs::remove_all(folder);
        fs::remove_all(home);
        fs::create_directories(folder);
        fs::create_directories(home);
        write(folder / "D.INP", kFailingDeck);
        fs::permissions(folder / "D.INP", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        // The runner's own file elsewhere, that a link would send the report onto.
        const fs::path notes = home / "notes.txt";
        if (!c.dangling) write(notes, old);
        fs::permissions(home, fs::perms::all);
        if (c.asNobody && !c.dangling) own(notes, kNobody, kNobody);
        const fs::path report = folder / "D.RPT";
        if (c.link) {
            fs::create_symlink(notes, report);
        } else if (c.fifo) {
            ASSERT_EQ(mkfifo(report.c_str(), 0666), 0);
        } else {
            write(report, old);
            fs::permissions(report, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                        fs::perms::group_write | fs::perms::others_read | fs::perms::others_write);
        }
        own(report, c.nameOwner, c.nameOwner);
        own(folder, c.folderOwner, kNobody);
        fs::permissions(folder, c.mode);

        Exit e = runDgex(folder, {"D.INP"}, {.unprivileged = c.asNobody});
        ASSERT_NE(e.status, kNotAsUser) << e.console;
        const fs::path target = c.link ? notes : report;
        if (c.written) {
            EXPECT_EQ(e.status, 0);
            EXPECT_EQ(e.console, "");
            EXPECT_TRUE(endsWith(slurp(target), kErrorLine));
        } else {
            EXPECT_EQ(e.status, 1);
            EXPECT_EQ(e.console, "dgex: cannot create report file D.RPT: Permission denied\n");
            if (c.dangling) {
                EXPECT_FALSE(fs::exists(notes));
            } else if (!c.fifo) {
                EXPECT_EQ(slurp(target), old);
            }
        }
        const std::set<std::string> notesFolder =
            c.dangling && !c.written ? std::set<std::string>{} : std::set<std::string>{"notes.txt"};
        EXPECT_EQ(entries(home), notesFolder);
        EXPECT_EQ(entries(folder), (std::set<std::string>{"D.INP", "D.RPT"}));
    }
}

TEST_F(ReportWrite, AKernelLinkWithNoPathIsWrittenInPlace) {
    // /dev/stdout on a pipe leads to "pipe:[N]", which is no file name: the
    // kernel's own link is opened as it stands.
    write(dir / "D.INP", kFailingDeck);
    write(dir / "R.INP", kFailingDeck);
    const std::string reference = (runDgex(dir, {"R.INP"}), slurp(dir / "R.RPT"));
    for (const char* link : {"/dev/stdout", "/dev/fd/1", "/proc/self/fd/1"}) {
        SCOPED_TRACE(link);
        fs::remove(dir / "D.RPT");
        fs::create_symlink(link, dir / "D.RPT");
        int out[2];
        ASSERT_EQ(pipe(out), 0);
        const pid_t pid = fork();
        if (pid == 0) {
            dup2(out[1], 1);
            close(out[0]);
            close(out[1]);
            if (chdir(dir.c_str()) != 0) _exit(126);
            execl(DGEX_PATH, DGEX_PATH, "D.INP", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(out[1]);
        std::string piped;
        char buf[4096];
        for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) piped.append(buf, static_cast<std::size_t>(n));
        close(out[0]);
        int st = 0;
        ASSERT_EQ(waitpid(pid, &st, 0), pid);
        EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0);
        EXPECT_EQ(undated(piped), undated(reference));
        EXPECT_TRUE(fs::is_symlink(dir / "D.RPT"));
    }
    EXPECT_EQ(entries(dir), (std::set<std::string>{"D.INP", "D.RPT", "R.INP", "R.RPT"}));
}

TEST_F(ReportWrite, AReplacedReportKeepsItsOwnerAndGroup) {
    if (!isRoot()) GTEST_SKIP() << "files of other users can only be made as root";
    struct stat st {};
    // Root may give the new report the old one's owner: it is replaced.
    write(dir / "P.INP", kFailingDeck);
    write(dir / "P.RPT", "OLD REPORT\r\n");
    own(dir / "P.RPT", kUserA, kUserA);
    fs::permissions(dir / "P.RPT", fs::perms::owner_read | fs::perms::owner_write);
    const ino_t before = inode(dir / "P.RPT");
    EXPECT_EQ(runDgex(dir, {"P.INP"}).status, 0);
    ASSERT_EQ(stat((dir / "P.RPT").c_str(), &st), 0);
    EXPECT_NE(st.st_ino, before);
    EXPECT_EQ(st.st_uid, kUserA);
    EXPECT_EQ(st.st_gid, kUserA);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_TRUE(endsWith(slurp(dir / "P.RPT"), kErrorLine));

    // A group's report, run by a member who is not its owner: written in
    // place, A's and the group's still.
    const fs::path group = dir / "group";
    fs::create_directories(group);
    write(group / "G.INP", kFailingDeck);
    write(group / "G.RPT", "OLD REPORT\r\n");
    own(group / "G.RPT", kUserA, kNobody);
    fs::permissions(group / "G.RPT", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                         fs::perms::group_write);
    own(group, 0, kNobody);
    fs::permissions(group, fs::perms::owner_all | fs::perms::group_all | fs::perms::others_exec);
    fs::permissions(dir, fs::perms::others_exec, fs::perm_options::add);
    const ino_t groupBefore = inode(group / "G.RPT");
    Exit e = runDgex(group, {"G.INP"}, {.unprivileged = true});
    ASSERT_NE(e.status, kNotAsUser) << e.console;
    EXPECT_EQ(e.status, 0);
    EXPECT_EQ(e.console, "");
    ASSERT_EQ(stat((group / "G.RPT").c_str(), &st), 0);
    EXPECT_EQ(st.st_ino, groupBefore);
    EXPECT_EQ(st.st_uid, kUserA);
    EXPECT_EQ(st.st_gid, kNobody);
    EXPECT_EQ(st.st_mode & 07777, 0660u);
    EXPECT_TRUE(endsWith(slurp(group / "G.RPT"), kErrorLine));
    EXPECT_EQ(entries(group), (std::set<std::string>{"G.INP", "G.RPT"}));
}

TEST_F(ReportWrite, AnInterruptedRunLeavesTheOldReportAndNothingElse) {
    // The signal ends the run as it would have (the shell sees it); the new
    // report, not yet in place, is gone. Killed outright, it leaves nothing
    // either, where the file system keeps files without a name.
    write(dir / "L.INP", longDeck(600));
    const std::string old = "OLD REPORT\r\n";
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGKILL}) {
        for (bool hadReport : {true, false}) {
            SCOPED_TRACE(std::string(strsignal(sig)) + (hadReport ? ", old report" : ", no report"));
            if (hadReport) write(dir / "L.RPT", old);
            else fs::remove(dir / "L.RPT");
            const Running run = startDgex(dir, {"L.INP"});
            ASSERT_TRUE(waitUntilLocked(dir / "L.RPT", F_WRLCK));
            kill(run.pid, sig);
            const Exit e = finish(run);
            EXPECT_EQ(e.signal, sig);
            if (hadReport) {
                EXPECT_EQ(slurp(dir / "L.RPT"), old);
                EXPECT_EQ(entries(dir), (std::set<std::string>{"L.INP", "L.RPT"}));
            } else if (sig != SIGKILL) {
                EXPECT_EQ(entries(dir), (std::set<std::string>{"L.INP"}));
            }
        }
    }
}

TEST_F(ReportWrite, NoRoomForTheNewReportKeepsTheOldOne) {
    // Three inodes: the folder, the input and the old report.
    const fs::path small = dir / "small";
    Mounted tmpfs(small, "tmpfs", "size=1m,nr_inodes=3");
    if (!tmpfs.ok()) GTEST_SKIP() << "a file system cannot be mounted here (it needs root)";
    write(small / "D.INP", kFailingDeck);
    const std::string old = "OLD REPORT\r\n";
    write(small / "D.RPT", old);
    Exit e = runDgex(small, {"D.INP"});
    EXPECT_EQ(e.status, 1);
    EXPECT_EQ(e.console, "dgex: cannot create report file D.RPT: No space left on device\n");
    EXPECT_EQ(slurp(small / "D.RPT"), old);
    EXPECT_EQ(entries(small), (std::set<std::string>{"D.INP", "D.RPT"}));
}

TEST_F(ReportWrite, AReportThatIsAMountPointIsWrittenInPlace) {
    write(dir / "D.INP", kFailingDeck);
    write(dir / "D.RPT", "OLD REPORT\r\n");
    write(dir / "source.txt", "OLD REPORT\r\n");
    if (mount((dir / "source.txt").c_str(), (dir / "D.RPT").c_str(), nullptr, MS_BIND, nullptr) != 0)
        GTEST_SKIP() << "a file cannot be bind-mounted here (it needs root)";
    Exit e = runDgex(dir, {"D.INP"});
    umount2((dir / "D.RPT").c_str(), MNT_DETACH);
    EXPECT_EQ(e.status, 0);
    EXPECT_EQ(e.console, "");
    EXPECT_TRUE(endsWith(slurp(dir / "source.txt"), kErrorLine));
    EXPECT_EQ(entries(dir), (std::set<std::string>{"D.INP", "D.RPT", "source.txt"}));
}

TEST_F(ReportWrite, AReaderThatGoesAwayIsAFailedWriteNotAKill) {
    // A report pipe whose reader stops after a few bytes.
    write(dir / "P.INP", longDeck(20));
    ASSERT_EQ(mkfifo((dir / "P.RPT").c_str(), 0666), 0);
    const int reader = open((dir / "P.RPT").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    const Running run = startDgex(dir, {"P.INP"});
    char some[100];
    for (int k = 0; k < 5000 && read(reader, some, sizeof some) <= 0; ++k)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    close(reader);
    Exit e = finish(run);
    EXPECT_EQ(e.signal, 0);
    EXPECT_EQ(e.status, 1);
    EXPECT_EQ(e.console, "dgex: error writing report file P.RPT: Broken pipe (written in place: the report is cut off)\n");

    // A console that nobody reads changes nothing: the run still ends with
    // the status of its unreadable card, or of its missing input.
    write(dir / "bad.inp", "*   P001\r\n1  12X.0\r\n");
    for (const auto& [input, status] : {std::pair{"bad.inp", 2}, std::pair{"none.inp", 1}}) {
        SCOPED_TRACE(input);
        int console[2];
        ASSERT_EQ(pipe(console), 0);
        close(console[0]);
        const pid_t pid = fork();
        if (pid == 0) {
            dup2(console[1], 1);
            dup2(console[1], 2);
            signal(SIGPIPE, SIG_DFL);
            if (chdir(dir.c_str()) != 0) _exit(126);
            execl(DGEX_PATH, DGEX_PATH, input, static_cast<char*>(nullptr));
            _exit(127);
        }
        close(console[1]);
        int st = 0;
        ASSERT_EQ(waitpid(pid, &st, 0), pid);
        EXPECT_TRUE(WIFEXITED(st));
        EXPECT_EQ(WEXITSTATUS(st), status);
    }
}

}  // namespace
