// The dgex program as a user runs it: argument, files, exit status and
// console output. The program is started with an argument vector.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <set>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "dgex_runner.h"
#include "run_main.h"
#include "report_name.h"

namespace fs = std::filesystem;

namespace {

using namespace dgex_runner;

// A problem that fails at its location card: a complete, normal run.
const std::string kFailingDeck = "*   P001 TITLE\r\n2\r\n9\r\n";

TEST_F(DgexRun, DefaultInputNameAndQuietNormalRun) {
    write(dir / "DECKGEO.INP", kFailingDeck);
    Exit e = runDgex(dir, {});
    EXPECT_EQ(e.status, 0);
    EXPECT_EQ(e.console, "");
    std::string rpt = slurp(dir / "DECKGEO.RPT");
    EXPECT_NE(rpt.find(" ERROR  2 PROB. NO. P001\r\n"), std::string::npos);
    // A blank argument is no argument.
    fs::remove(dir / "DECKGEO.RPT");
    EXPECT_EQ(runDgex(dir, {"   "}).status, 0);
    EXPECT_TRUE(fs::exists(dir / "DECKGEO.RPT"));
}

TEST_F(DgexRun, ReportNextToTheInputReplacedWhole) {
    fs::create_directories(dir / "a.b");
    write(dir / "a.b" / "deck", kFailingDeck);
    write(dir / "a.b" / "deck.RPT", std::string(100000, 'x'));
    Exit e = runDgex(dir, {"a.b/deck", "ignored"});
    EXPECT_EQ(e.status, 0);
    std::string rpt = slurp(dir / "a.b" / "deck.RPT");
    EXPECT_EQ(rpt.find('x'), std::string::npos);
    EXPECT_EQ(rpt.substr(rpt.size() - 26), " ERROR  2 PROB. NO. P001\r\n");
}

TEST_F(DgexRun, RefusesToWriteTheReportOverItsInput) {
    write(dir / "X.RPT", kFailingDeck);
    Exit e = runDgex(dir, {"X.RPT"});
    EXPECT_NE(e.status, 0);
    EXPECT_NE(e.console.find("X.RPT"), std::string::npos);
    EXPECT_EQ(slurp(dir / "X.RPT"), kFailingDeck);
    // The same file by another name (a link named like the report).
    write(dir / "Y.INP", kFailingDeck);
    fs::create_symlink(dir / "Y.INP", dir / "Y.RPT");
    EXPECT_NE(runDgex(dir, {"Y.INP"}).status, 0);
    EXPECT_EQ(slurp(dir / "Y.INP"), kFailingDeck);
    // Told so also where the input may not be written (and before any turn).
    fs::permissions(dir / "Y.INP", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    Exit readOnly = runDgex(dir, {"Y.INP"}, {.unprivileged = true});
    ASSERT_NE(readOnly.status, kNotAsUser) << readOnly.console;
    EXPECT_EQ(readOnly.status, 1);
    EXPECT_EQ(readOnly.console, "dgex: the report file of Y.INP would be the input file itself; nothing written\n");
}

TEST_F(DgexRun, InputThatCannotBeOpened) {
    Exit missing = runDgex(dir, {"none.inp"});
    EXPECT_NE(missing.status, 0);
    EXPECT_NE(missing.console.find("none.inp"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir / "none.RPT"));
    fs::create_directories(dir / "folder.inp");
    EXPECT_NE(runDgex(dir, {"folder.inp"}).status, 0);
    EXPECT_FALSE(fs::exists(dir / "folder.RPT"));
}

TEST_F(DgexRun, ReportThatCannotBeCreated) {
    write(dir / "deck.inp", kFailingDeck);
    fs::create_directories(dir / "deck.RPT");  // a folder where the report goes
    Exit e = runDgex(dir, {"deck.inp"});
    EXPECT_NE(e.status, 0);
    EXPECT_NE(e.console.find("deck.RPT"), std::string::npos);
}

TEST_F(DgexRun, AbortsNameTheConditionAndTheFile) {
    write(dir / "bad.inp", "*   P001\r\n1  12X.0\r\n");
    Exit bad = runDgex(dir, {"bad.inp"});
    EXPECT_NE(bad.status, 0);
    EXPECT_NE(bad.console.find("input conversion error"), std::string::npos);
    EXPECT_NE(bad.console.find("bad.inp"), std::string::npos);
    std::string rpt = slurp(dir / "bad.RPT");
    EXPECT_NE(rpt.find(" *** RUN ENDED: input conversion error at card 2 of bad.inp\r\n"),
              std::string::npos);

    write(dir / "empty.inp", "");
    Exit empty = runDgex(dir, {"empty.inp"});
    EXPECT_NE(empty.status, 0);
    EXPECT_NE(empty.console.find("end-of-file during read"), std::string::npos);
    EXPECT_NE(empty.console.find("empty.inp"), std::string::npos);
}

TEST_F(DgexRun, EndedRunsReplaceTheReportAndLeaveNoTemporaryFile) {
    // A normal run over an old report whose permissions were narrowed:
    // the new report keeps them.
    write(dir / "deck.inp", kFailingDeck);
    write(dir / "deck.RPT", "OLD REPORT\r\n");
    fs::permissions(dir / "deck.RPT", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(runDgex(dir, {"deck.inp"}).status, 0);
    std::string rpt = slurp(dir / "deck.RPT");
    EXPECT_EQ(rpt.substr(rpt.size() - 26), " ERROR  2 PROB. NO. P001\r\n");
    EXPECT_EQ(fs::status(dir / "deck.RPT").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    // A run ended by an unreadable card still puts its report in place.
    write(dir / "bad.inp", "*   P001\r\n1  12X.0\r\n");
    write(dir / "bad.RPT", "OLD REPORT\r\n");
    EXPECT_EQ(runDgex(dir, {"bad.inp"}).status, 2);
    rpt = slurp(dir / "bad.RPT");
    EXPECT_EQ(rpt.find("OLD"), std::string::npos);
    const std::string last = " *** RUN ENDED: input conversion error at card 2 of bad.inp\r\n";
    EXPECT_EQ(rpt.substr(rpt.size() - last.size()), last);

    EXPECT_EQ(entries(dir), (std::set<std::string>{"bad.inp", "bad.RPT", "deck.inp", "deck.RPT"}));
}

const std::string kErrorLine = " ERROR  2 PROB. NO. P001\r\n";

TEST_F(DgexRun, ReportThatIsALinkIsWrittenThroughIt) {
    fs::create_directories(dir / "work");
    fs::create_directories(dir / "shared");
    const fs::path work = dir / "work", shared = dir / "shared";
    const std::string old = "OLD REPORT\r\n";
    for (const char* deck : {"D.INP", "C.INP", "G.INP", "O.INP", "H.INP"}) write(work / deck, kFailingDeck);
    // A relative link, from the link's own folder, to a report whose
    // narrowed permissions stay.
    write(shared / "target.txt", old);
    fs::permissions(shared / "target.txt", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink("../shared/target.txt", work / "D.RPT");
    // A chain: a relative link to an absolute one.
    write(shared / "chained.txt", old);
    fs::create_symlink("hop", work / "C.RPT");
    fs::create_symlink(shared / "chained.txt", work / "hop");
    // A dangling link: its target is created.
    fs::create_symlink("../shared/new.txt", work / "G.RPT");
    // Links in a loop.
    fs::create_symlink("O2", work / "O.RPT");
    fs::create_symlink("O.RPT", work / "O2");
    // A second hard link in another folder.
    write(work / "H.RPT", old);
    fs::create_hard_link(work / "H.RPT", shared / "H-other-name.txt");

    for (const char* deck : {"D.INP", "C.INP", "G.INP", "H.INP"}) {
        SCOPED_TRACE(deck);
        Exit e = runDgex(work, {deck});
        EXPECT_EQ(e.status, 0);
        EXPECT_EQ(e.console, "");
    }
    EXPECT_EQ(fs::read_symlink(work / "D.RPT"), "../shared/target.txt");
    EXPECT_TRUE(endsWith(slurp(shared / "target.txt"), kErrorLine));
    EXPECT_EQ(fs::status(shared / "target.txt").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_TRUE(fs::is_symlink(work / "C.RPT"));
    EXPECT_TRUE(fs::is_symlink(work / "hop"));
    EXPECT_TRUE(endsWith(slurp(shared / "chained.txt"), kErrorLine));
    EXPECT_TRUE(fs::is_symlink(work / "G.RPT"));
    EXPECT_TRUE(endsWith(slurp(shared / "new.txt"), kErrorLine));
    EXPECT_EQ(inode(work / "H.RPT"), inode(shared / "H-other-name.txt"));
    EXPECT_TRUE(endsWith(slurp(shared / "H-other-name.txt"), kErrorLine));
    EXPECT_EQ(slurp(shared / "H-other-name.txt"), slurp(work / "H.RPT"));

    Exit loop = runDgex(work, {"O.INP"});
    EXPECT_EQ(loop.status, 1);
    EXPECT_EQ(loop.console, "dgex: cannot create report file O.RPT: Too many levels of symbolic links\n");

    // No temporary file is left in either folder.
    EXPECT_EQ(entries(shared), (std::set<std::string>{"target.txt", "chained.txt", "new.txt", "H-other-name.txt"}));
    EXPECT_EQ(entries(work), (std::set<std::string>{"D.INP", "C.INP", "G.INP", "O.INP", "H.INP", "D.RPT",
                                                    "C.RPT", "hop", "G.RPT", "O.RPT", "O2", "H.RPT"}));
}

TEST_F(DgexRun, ReportThatIsADeviceOrAPipeIsNeverReplaced) {
    // A link to a null device (a report thrown away) writes to the device,
    // which stays; a pipe that nobody reads is refused, not waited on.
    write(dir / "N.INP", kFailingDeck);
    write(dir / "P.INP", kFailingDeck);
    ASSERT_EQ(mkfifo((dir / "P.RPT").c_str(), 0666), 0);
    Exit pipe = runDgex(dir, {"P.INP"});
    EXPECT_EQ(pipe.status, 1);
    EXPECT_EQ(pipe.console, "dgex: cannot create report file P.RPT: No such device or address\n");
    EXPECT_TRUE(fs::is_fifo(dir / "P.RPT"));
    const int probe = mknod((dir / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0
                          ? open((dir / "null").c_str(), O_WRONLY)
                          : -1;
    if (probe < 0) GTEST_SKIP() << "no null device can be made and written here (it needs root, and devices allowed)";
    close(probe);
    fs::create_symlink("null", dir / "N.RPT");
    Exit e = runDgex(dir, {"N.INP"});
    EXPECT_EQ(e.status, 0);
    EXPECT_EQ(e.console, "");
    EXPECT_TRUE(fs::is_character_file(dir / "null"));
    EXPECT_EQ(entries(dir), (std::set<std::string>{"N.INP", "P.INP", "P.RPT", "null", "N.RPT"}));
}

TEST_F(DgexRun, ReportInAFolderThatMayNotBeWrittenIsWrittenInPlace) {
    // A shared folder of another user: its files may be written, no file
    // may be added. One report lies there, one is reached by a link, one
    // lies in a sticky folder (as /tmp) that takes new files but where
    // only the report's owner may replace it.
    const fs::path shared = dir / "shared", other = dir / "other", sticky = dir / "sticky";
    for (const fs::path& d : {shared, other, sticky}) fs::create_directories(d);
    const std::string old = "OLD REPORT\r\n" + std::string(5000, 'x') + "\r\n";
    for (const char* deck : {"D.INP", "L.INP", "R.INP", "N.INP"}) write(shared / deck, kFailingDeck);
    write(sticky / "S.INP", kFailingDeck);
    write(shared / "D.RPT", old);
    write(other / "target.txt", old);
    write(sticky / "S.RPT", old);
    fs::create_symlink("../other/target.txt", shared / "L.RPT");
    write(shared / "R.RPT", old);  // may only be read
    const auto everyone = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                          fs::perms::group_write | fs::perms::others_read | fs::perms::others_write;
    for (const fs::path& f : {shared / "D.RPT", other / "target.txt", sticky / "S.RPT"})
        fs::permissions(f, everyone);
    fs::permissions(shared / "R.RPT", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const auto readOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                          fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
    fs::permissions(shared, readOnly);
    fs::permissions(other, readOnly);
    fs::permissions(sticky, fs::perms::all | fs::perms::sticky_bit);
    const ino_t before[] = {inode(shared / "D.RPT"), inode(other / "target.txt"), inode(sticky / "S.RPT")};

    Exit e = runDgex(shared, {"D.INP"}, {.unprivileged = true});
    ASSERT_NE(e.status, kNotAsUser) << e.console;
    EXPECT_EQ(e.status, 0);
    EXPECT_EQ(e.console, "");
    for (const fs::path& d : {shared, sticky}) {
        SCOPED_TRACE(d);
        Exit again = runDgex(d, {d == shared ? "L.INP" : "S.INP"}, {.unprivileged = true});
        EXPECT_EQ(again.status, 0);
        EXPECT_EQ(again.console, "");
    }
    const fs::path written[] = {shared / "D.RPT", other / "target.txt", sticky / "S.RPT"};
    // Only root makes the sticky folder's report another user's: else it
    // is the runner's own, which the run may replace.
    const int inPlace = geteuid() == 0 ? 3 : 2;
    for (int k = 0; k < inPlace; ++k) {
        SCOPED_TRACE(written[k]);
        const std::string rpt = slurp(written[k]);
        EXPECT_EQ(rpt.find('x'), std::string::npos);
        EXPECT_TRUE(endsWith(rpt, kErrorLine));
        EXPECT_EQ(inode(written[k]), before[k]);
        EXPECT_EQ(fs::status(written[k]).permissions() & fs::perms::all, everyone);
    }
    // A report that may not be written, or no report in that folder, is
    // still refused before anything is written.
    for (const char* deck : {"R.INP", "N.INP"}) {
        SCOPED_TRACE(deck);
        Exit refused = runDgex(shared, {deck}, {.unprivileged = true});
        EXPECT_EQ(refused.status, 1);
        EXPECT_NE(refused.console.find("dgex: cannot create report file"), std::string::npos);
    }
    EXPECT_EQ(slurp(shared / "R.RPT"), old);
    EXPECT_EQ(entries(shared), (std::set<std::string>{"D.INP", "L.INP", "R.INP", "N.INP", "D.RPT", "L.RPT", "R.RPT"}));
    EXPECT_EQ(entries(other), (std::set<std::string>{"target.txt"}));
    EXPECT_EQ(entries(sticky), (std::set<std::string>{"S.INP", "S.RPT"}));
}

TEST_F(DgexRun, ReportNameTheFolderCannotHoldIsRefusedBeforeTheRun) {
    // 254 letters make a good input name and a report name of 258.
    const std::string input(254, 'a');
    write(dir / input, kFailingDeck);
    // A link whose target's name is too long.
    write(dir / "L.INP", kFailingDeck);
    fs::create_symlink(std::string(300, 'b'), dir / "L.RPT");
    for (const std::string& deck : {input, std::string("L.INP")}) {
        Exit e = runDgex(dir, {deck});
        EXPECT_EQ(e.status, 1);
        EXPECT_EQ(e.console, "dgex: cannot create report file " + dg::reportName(deck) + ": File name too long\n");
    }
    EXPECT_EQ(entries(dir), (std::set<std::string>{input, "L.INP", "L.RPT"}));
}

TEST_F(DgexRun, FullDiskKeepsTheOldReportWhole) {
    // The example's report is some 50 kB; the file system takes 8 kB. A
    // file-size limit whose signal would end the program is met as a full
    // disk: the temporary file is not left behind.
    fs::copy_file(fs::path(DG_EXAMPLES_DIR) / "curved-bridge.inp", dir / "deck.inp");
    const std::string old = "OLD REPORT\r\n" + std::string(20000, 'x') + "\r\n";
    for (Limit limit : {Limit::FullDisk, Limit::Signal}) {
        SCOPED_TRACE(limit == Limit::FullDisk ? "full disk" : "file-size signal");
        write(dir / "deck.RPT", old);
        Exit e = runDgex(dir, {"deck.inp"}, {8192, limit});
        EXPECT_EQ(e.status, 1);
        EXPECT_EQ(e.console, "dgex: error writing report file deck.RPT: File too large\n");
        EXPECT_EQ(slurp(dir / "deck.RPT"), old);
        EXPECT_EQ(entries(dir), (std::set<std::string>{"deck.inp", "deck.RPT"}));
    }
    // With room enough the same run replaces it.
    EXPECT_EQ(runDgex(dir, {"deck.inp"}).status, 0);
    EXPECT_GT(slurp(dir / "deck.RPT").size(), 8192u);
}

// The report's bytes on their way to the file: the first `accepted`
// pass, then every write fails; a failing flush when `flushFails`.
class FailingWrites : public std::streambuf {
public:
    FailingWrites(std::streambuf& file, std::size_t accepted, bool flushFails)
        : file_(file), left_(accepted), flushFails_(flushFails) {}

private:
    int_type overflow(int_type ch) override {
        if (left_ == 0) return traits_type::eof();
        --left_;
        return file_.sputc(traits_type::to_char_type(ch));
    }
    int sync() override { return flushFails_ ? -1 : file_.pubsync(); }
    std::streambuf& file_;
    std::size_t left_;
    bool flushFails_;
};

TEST_F(DgexRun, FailedWriteKeepsTheOldReportWhole) {
    struct Case {
        const char* what;
        std::size_t accepted;
        bool flushFails;
    } cases[] = {
        {"the first write fails", 0, false},
        {"a write in mid-row fails", 300, false},
        {"only the last flush fails", std::size_t(-1), true},
    };
    const fs::path input = dir / "deck.inp";
    const fs::path report = dir / "deck.RPT";
    write(input, kFailingDeck);
    const std::string old = "OLD REPORT\r\n" + std::string(5000, 'x') + "\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write(report, old);
        std::string arg = input.string();
        char* argv[] = {arg.data(), arg.data(), nullptr};
        std::ostringstream console;
        std::streambuf* cerrBuf = std::cerr.rdbuf(console.rdbuf());
        const int status = dg::runMain(2, argv, [&c](std::streambuf& file) {
            return std::make_unique<FailingWrites>(file, c.accepted, c.flushFails);
        });
        std::cerr.rdbuf(cerrBuf);
        EXPECT_EQ(status, 1);
        // A tap that fails says no reason of its own.
        EXPECT_EQ(console.str(), "dgex: error writing report file " + report.string() + ": Input/output error\n");
        EXPECT_EQ(slurp(report), old);
        EXPECT_EQ(entries(dir), (std::set<std::string>{"deck.inp", "deck.RPT"}));
    }
}

TEST_F(DgexRun, FailedWriteInPlaceSaysTheReportIsCutOff) {
    // A report with a second name is written in place: a write that fails
    // leaves it as far as it got, under both names, and the console says so.
    const fs::path input = dir / "deck.inp", report = dir / "deck.RPT", other = dir / "other.txt";
    fs::copy_file(fs::path(DG_EXAMPLES_DIR) / "curved-bridge.inp", input);
    write(report, "OLD REPORT\r\n");
    fs::create_hard_link(report, other);
    std::string arg = input.string();
    char* argv[] = {arg.data(), arg.data(), nullptr};
    std::ostringstream console;
    std::streambuf* cerrBuf = std::cerr.rdbuf(console.rdbuf());
    const int status = dg::runMain(2, argv, [](std::streambuf& file) {
        return std::make_unique<FailingWrites>(file, 3000, false);
    });
    std::cerr.rdbuf(cerrBuf);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(console.str(), "dgex: error writing report file " + report.string() +
                                 ": Input/output error (written in place: the report is cut off)\n");
    EXPECT_EQ(slurp(report).size(), 3000u);
    EXPECT_EQ(slurp(report).find("OLD"), std::string::npos);
    EXPECT_EQ(slurp(other), slurp(report));
    EXPECT_EQ(entries(dir), (std::set<std::string>{"deck.inp", "deck.RPT", "other.txt"}));
}

}  // namespace
