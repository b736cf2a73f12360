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
#include "driver.h"
#include "filewrite/file_turn.h"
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

TEST_F(ReportTurn, TheReportThatStaysIsTheLastSavedDecks) {
    // One run writes an old deck's report; three wait, each started on the
    // deck saved anew (by rename) just before it. Whatever order the waiting
    // runs get their turns in, and whether the writing run ends or is
    // ended by a signal, the report that stays is the last deck's.
    write(dir / "S.INP", titledDeck(3));
    ASSERT_EQ(runDgex(dir, {"S.INP"}).status, 0);
    const std::string lastReport = undated(slurp(dir / "S.RPT"));
    fs::remove(dir / "S.INP");
    fs::remove(dir / "S.RPT");
    const std::string slow = longDeck(300);
    const std::string waiting = "dgex: waiting for X.RPT, which another program holds\n";
    for (bool terminated : {false, true}) {
        for (int round = 0, tries = 0; round < 4; ++round) {
            SCOPED_TRACE(std::string(terminated ? "terminated" : "ended") + ", round " + std::to_string(round));
            fs::remove(dir / "X.RPT");
            if (round % 2 == 1) write(dir / "X.RPT", kOld);
            saveByRename(dir / "X.INP", slow);
            const Running writing = startDgex(dir, {"X.INP"});
            // Stopped while it reads its deck, with its turn on the report.
            ASSERT_TRUE(waitUntilLocked(dir / "X.INP", F_RDLCK));
            kill(writing.pid, SIGSTOP);
            if (lockOn(dir / "X.INP") != F_RDLCK) {  // it ended first: the round again
                kill(writing.pid, SIGCONT);
                finish(writing);
                ASSERT_LT(++tries, 10);
                --round;
                continue;
            }
            std::vector<Running> waiters;
            for (int k = 1; k <= 3; ++k) {
                saveByRename(dir / "X.INP", titledDeck(k));
                waiters.push_back(startDgex(dir, {"X.INP"}));
                EXPECT_TRUE(consoleSays(waiters.back(), waiting));
            }
            if (terminated) kill(writing.pid, SIGTERM);
            kill(writing.pid, SIGCONT);
            const Exit w = finish(writing);
            EXPECT_EQ(terminated ? w.signal : w.status, terminated ? SIGTERM : 0);
            // A waiter that finds the report replaced and held again waits
            // again, and says so only once.
            for (const Running& run : waiters) {
                const Exit e = finish(run);
                EXPECT_EQ(e.status, 0);
                EXPECT_EQ(e.console, waiting);
            }
            EXPECT_EQ(undated(slurp(dir / "X.RPT")), lastReport);
            EXPECT_EQ(entries(dir), (std::set<std::string>{"X.INP", "X.RPT"}));
        }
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
            EXPECT_EQ(e.console, waiting + "dgex: cannot open input file D.INP\n");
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

// The writer's lock call, replaced by a fault while it lives.
class FakedLocks {
public:
    explicit FakedLocks(int (*fake)(int, int, struct flock*)) : before_(dg::lockCall) { dg::lockCall = fake; }
    ~FakedLocks() { dg::lockCall = before_; }
    FakedLocks(const FakedLocks&) = delete;
    FakedLocks& operator=(const FakedLocks&) = delete;

private:
    int (*before_)(int, int, struct flock*);
};

// dgex on `input`, run in this process with the writer's lock call
// replaced: its exit status and what it said on the console.
struct InProcess {
    int status = -1;
    std::string console;
};

InProcess runWithLocks(const fs::path& input, int (*fake)(int, int, struct flock*)) {
    std::string arg = input.string();
    char* argv[] = {arg.data(), arg.data(), nullptr};
    std::ostringstream console;
    std::streambuf* cerrBuf = std::cerr.rdbuf(console.rdbuf());
    InProcess run;
    {
        FakedLocks faked(fake);
        run.status = dg::runMain(2, argv);
    }
    std::cerr.rdbuf(cerrBuf);
    run.console = console.str();
    return run;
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
            const InProcess run = runWithLocks(input, c.fake);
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
    const InProcess run = runWithLocks(input, writerGoneAtOnce);
    EXPECT_TRUE(writerMet);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.console, "");
    EXPECT_TRUE(endsWith(slurp(dir / "D.RPT"), kErrorLine));
}

}  // namespace
