// Runs on one report take turns, and every wait is told: a program that
// holds the report (a reader, another run) makes a run say so before it
// waits. A run takes its turn before it reads its input, and reads it as
// it stands then, so the report that stays is the last-saved deck's. While
// a run reads its input it holds it against writers that take turns (the
// builder's Save). Where the file system keeps no locks, the run says so.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "dgex_runner.h"
#include "in_process.h"
#include "report_files.h"

namespace {

using namespace dgex_runner;
using namespace report_files;

class ReportTurn : public DgexRun {};

const std::string kOld = "OLD REPORT\r\n";

// A deck of one failing problem with its own title, P00k.
std::string titledDeck(int k) { return "*   P00" + std::to_string(k) + " TITLE\r\n2\r\n9\r\n"; }

// Saved as the builder saves: a new file renamed over the old one.
void saveByRename(const fs::path& deck, const std::string& text) {
    const fs::path next = deck.string() + ".new";
    write(next, text);
    fs::rename(next, deck);
}

TEST_F(ReportTurn, AProgramHoldingTheReportIsToldOfAndWaitedFor) {
    // Another user who may read the report holds a read lock on it, as
    // `lockf` takes: the run says so, waits, and goes on once it is let go.
    // Interrupted while it waits, it ends as any interrupted run.
    write(dir / "D.INP", kFailingDeck);
    const std::string waiting = "dgex: waiting for D.RPT, which another program holds\n";
    for (bool interrupted : {false, true}) {
        SCOPED_TRACE(interrupted ? "interrupted" : "let go");
        write(dir / "D.RPT", kOld);
        fs::permissions(dir / "D.RPT", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                           fs::perms::others_read);
        LockHeld reader(dir / "D.RPT", F_RDLCK, kNobody);
        ASSERT_TRUE(reader.held()) << reader.why();
        const Running run = startDgex(dir, {"D.INP"});
        ASSERT_TRUE(consoleSays(run, waiting));
        if (interrupted) kill(run.pid, SIGINT);
        else reader.letGo();
        const Exit e = finish(run);
        EXPECT_EQ(e.console, waiting);
        if (interrupted) {
            EXPECT_EQ(e.signal, SIGINT);
            EXPECT_EQ(slurp(dir / "D.RPT"), kOld);
        } else {
            EXPECT_EQ(e.status, 0);
            EXPECT_TRUE(endsWith(slurp(dir / "D.RPT"), kErrorLine));
        }
        EXPECT_EQ(entries(dir), (std::set<std::string>{"D.INP", "D.RPT"}));
    }
}

// How the report stands when the runs meet.
enum class Old { None, Plain, HardLinked };

TEST_F(ReportTurn, TheReportThatStaysIsTheLastSavedDecks) {
    // One run writes an old deck's report and is stopped while it reads,
    // with its turn; the deck is saved anew (by rename) before each later
    // run is started, and each waits. Whatever order the waiting runs get
    // their turns in, whether the report is replaced or written in place
    // (it has a second name), and whether the first run ends or is ended by
    // a signal, the report that stays is the last deck's, whole.
    std::string reports[4];
    for (int k = 1; k <= 3; ++k) {
        write(dir / "S.INP", titledDeck(k));
        ASSERT_EQ(runDgex(dir, {"S.INP"}).status, 0);
        reports[k] = undated(slurp(dir / "S.RPT"));
    }
    fs::remove(dir / "S.INP");
    fs::remove(dir / "S.RPT");
    const std::string slow = longDeck(300);
    const std::string waiting = "dgex: waiting for X.RPT, which another program holds\n";
    struct Case {
        const char* what;
        Old old;
        int later;  // runs started while the first holds the report
        bool terminated;
    } cases[] = {
        {"no report yet, one later run", Old::None, 1, false},
        {"replaced, one later run", Old::Plain, 1, false},
        {"written in place, one later run", Old::HardLinked, 1, false},
        {"no report yet, three later runs", Old::None, 3, false},
        {"replaced, three later runs", Old::Plain, 3, false},
        {"no report yet, three later runs, the first terminated", Old::None, 3, true},
        {"replaced, three later runs, the first terminated", Old::Plain, 3, true},
        {"written in place, three later runs, the first terminated", Old::HardLinked, 3, true},
    };
    for (int at = 0, tries = 0; at < static_cast<int>(std::size(cases)); ++at) {
        const Case& c = cases[at];
        SCOPED_TRACE(c.what);
        for (const char* name : {"X.INP", "X.RPT", "other-name.txt"}) fs::remove(dir / name);
        if (c.old != Old::None) write(dir / "X.RPT", kOld);
        if (c.old == Old::HardLinked) fs::create_hard_link(dir / "X.RPT", dir / "other-name.txt");
        saveByRename(dir / "X.INP", slow);
        const Running first = startDgex(dir, {"X.INP"});
        // Stopped while it reads its deck, with its turn on the report.
        ASSERT_TRUE(waitUntilLocked(dir / "X.INP", F_RDLCK));
        kill(first.pid, SIGSTOP);
        if (lockOn(dir / "X.INP") != F_RDLCK) {  // it ended first: the case again
            kill(first.pid, SIGCONT);
            finish(first);
            ASSERT_LT(++tries, 10);
            --at;
            continue;
        }
        std::vector<Running> later;
        for (int k = 1; k <= c.later; ++k) {
            saveByRename(dir / "X.INP", titledDeck(k));
            later.push_back(startDgex(dir, {"X.INP"}));
            EXPECT_TRUE(consoleSays(later.back(), waiting));
        }
        if (c.terminated) kill(first.pid, SIGTERM);
        kill(first.pid, SIGCONT);
        const Exit w = finish(first);
        EXPECT_EQ(c.terminated ? w.signal : w.status, c.terminated ? SIGTERM : 0);
        // A later run that finds the report replaced and held again waits
        // again, and says so only once.
        for (const Running& run : later) {
            const Exit e = finish(run);
            EXPECT_EQ(e.status, 0);
            EXPECT_EQ(e.console, waiting);
        }
        EXPECT_EQ(undated(slurp(dir / "X.RPT")), reports[c.later]);
        std::set<std::string> left{"X.INP", "X.RPT"};
        if (c.old == Old::HardLinked) {
            EXPECT_EQ(undated(slurp(dir / "other-name.txt")), reports[c.later]);
            left.insert("other-name.txt");
        }
        EXPECT_EQ(entries(dir), left);
    }
}

TEST_F(ReportTurn, TheInputIsReadAsItStandsOnceTheRunHasItsTurn) {
    // Another program holds the report; the deck changes while the run
    // waits for it.
    const std::string waiting = "dgex: waiting for D.RPT, which another program holds\n";
    struct Case {
        const char* what;
        bool removed;  // else saved anew
    } cases[] = {{"saved anew", false}, {"removed", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write(dir / "D.INP", titledDeck(1));
        write(dir / "D.RPT", kOld);
        LockHeld other(dir / "D.RPT", F_WRLCK);
        ASSERT_TRUE(other.held());
        const Running run = startDgex(dir, {"D.INP"});
        ASSERT_TRUE(consoleSays(run, waiting));
        if (c.removed) fs::remove(dir / "D.INP");
        else saveByRename(dir / "D.INP", titledDeck(2));
        other.letGo();
        const Exit e = finish(run);
        if (c.removed) {
            // Nothing written, nothing left.
            EXPECT_EQ(e.status, 1);
            EXPECT_EQ(e.console, waiting + "dgex: cannot open input file D.INP: No such file or directory\n");
            EXPECT_EQ(slurp(dir / "D.RPT"), kOld);
            EXPECT_EQ(entries(dir), (std::set<std::string>{"D.RPT"}));
        } else {
            EXPECT_EQ(e.status, 0);
            EXPECT_EQ(e.console, waiting);
            EXPECT_TRUE(endsWith(slurp(dir / "D.RPT"), " ERROR  2 PROB. NO. P002\r\n"));
        }
    }
}

TEST_F(ReportTurn, ARunHoldsItsInputAgainstWritersWhileItReads) {
    // The report is a pipe whose reader takes nothing: the run stops at its
    // first rows, and holds its input with a read lock all the while.
    fs::copy_file(fs::path(DG_EXAMPLES_DIR) / "curved-bridge.inp", dir / "D.INP");
    ASSERT_EQ(mkfifo((dir / "D.RPT").c_str(), 0666), 0);
    const int reader = open((dir / "D.RPT").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    fcntl(reader, F_SETPIPE_SZ, 4096);
    const Running run = startDgex(dir, {"D.INP"});
    EXPECT_TRUE(waitUntilLocked(dir / "D.INP", F_RDLCK));
    ASSERT_EQ(fcntl(reader, F_SETFL, 0), 0);
    std::string piped;
    char buf[4096];
    for (ssize_t n; (n = read(reader, buf, sizeof buf)) > 0;) piped.append(buf, static_cast<std::size_t>(n));
    close(reader);
    EXPECT_EQ(finish(run).status, 0);
    EXPECT_GT(piped.size(), 4096u);
    EXPECT_EQ(lockOn(dir / "D.INP"), F_UNLCK);

    // A writer that holds the input (a save in place) is waited for.
    fs::remove(dir / "D.RPT");
    LockHeld writer(dir / "D.INP", F_WRLCK);
    ASSERT_TRUE(writer.held());
    const Running second = startDgex(dir, {"D.INP"});
    ASSERT_TRUE(consoleSays(second, "dgex: waiting for D.INP, which another program holds\n"));
    writer.letGo();
    const Exit e = finish(second);
    EXPECT_EQ(e.status, 0);
    EXPECT_EQ(undated(slurp(dir / "D.RPT")), undated(piped));
}

// dgex on `input`, run in this process with the writer's lock call
// replaced.
in_process::Ran runWithLocks(const fs::path& input, int (*fake)(int, int, struct flock*)) {
    in_process::FakedCalls faked;
    dg::sys.lock = fake;
    return in_process::runMainOn(input);
}

template <int Error>
int failingLock(int, int, struct flock*) {
    errno = Error;
    return -1;
}

TEST_F(ReportTurn, NoLocksAreSaidOfAndAFailedLockLeavesNothing) {
    // A file system that keeps no locks (an NFS mount whose lock service is
    // gone) does not keep runs apart: the run says so and goes on. A lock
    // that fails otherwise fails the run, with what it made removed.
    const fs::path input = dir / "D.INP", report = dir / "D.RPT";
    write(input, kFailingDeck);
    const std::string noLocks = "dgex: " + report.string() + " cannot be locked here: runs at once on it are not kept apart\n";
    struct Case {
        const char* what;
        int (*fake)(int, int, struct flock*);
        bool written;
        std::string console;
    } cases[] = {
        {"no lock service", failingLock<ENOLCK>, true, noLocks},
        {"no locks on the file system", failingLock<EOPNOTSUPP>, true, noLocks},
        {"no locks on this file", failingLock<EINVAL>, true, noLocks},
        {"the lock fails", failingLock<EIO>, false,
         "dgex: cannot create report file " + report.string() + ": Input/output error\n"},
    };
    for (const Case& c : cases) {
        for (bool hadReport : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (hadReport ? ", old report" : ", no report"));
            fs::remove(report);
            if (hadReport) write(report, kOld);
            const in_process::Ran run = runWithLocks(input, c.fake);
            EXPECT_EQ(run.status, c.written ? 0 : 1);
            EXPECT_EQ(run.console, c.console);
            if (c.written) {
                EXPECT_TRUE(endsWith(slurp(report), kErrorLine));
            } else if (hadReport) {
                EXPECT_EQ(slurp(report), kOld);
            }
            const std::set<std::string> left = c.written || hadReport ? std::set<std::string>{"D.INP", "D.RPT"}
                                                                      : std::set<std::string>{"D.INP"};
            EXPECT_EQ(entries(dir), left);
        }
    }
}

// The first try of a read lock finds a writer, who lets go before the
// holder is asked for: another program that only reads the file is left.
bool writerMet = false;

int writerGoneAtOnce(int fd, int cmd, struct flock* lock) {
    if (cmd == F_OFD_SETLK && lock->l_type == F_RDLCK && !std::exchange(writerMet, true)) {
        errno = EAGAIN;
        return -1;
    }
    return fcntl(fd, cmd, lock);
}

TEST_F(ReportTurn, AReaderOfTheInputIsNoHolderToWaitFor) {
    // Read locks share the input: a run that meets a writer's lock on it
    // waits only while a writer holds it, and says so only then.
    const fs::path input = dir / "D.INP";
    write(input, kFailingDeck);
    LockHeld reader(input, F_RDLCK);
    ASSERT_TRUE(reader.held());
    writerMet = false;
    const in_process::Ran run = runWithLocks(input, writerGoneAtOnce);
    EXPECT_TRUE(writerMet);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.console, "");
    EXPECT_TRUE(endsWith(slurp(dir / "D.RPT"), kErrorLine));
}

}  // namespace
