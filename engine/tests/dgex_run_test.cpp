// The dgex program as a user runs it: argument, files, exit status and
// console output. The program is started with an argument vector.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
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

#include "driver.h"

namespace fs = std::filesystem;

namespace {

struct Exit {
    int status = -1;
    std::string console;  // standard output and standard error
};

// How a write past a file-size limit meets the program.
enum class Limit {
    FullDisk,  // the write fails, as on a full disk
    Signal,    // SIGXFSZ as the shell leaves it after `ulimit -f`
};

// Runs dgex in dir with the given arguments; with fileLimit, no file it
// writes may grow past that many bytes.
Exit runDgex(const fs::path& dir, const std::vector<std::string>& args, rlim_t fileLimit = 0,
             Limit limit = Limit::FullDisk) {
    fs::path log = dir / "console.log";
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0) _exit(126);
        if (fileLimit > 0) {
            signal(SIGXFSZ, limit == Limit::FullDisk ? SIG_IGN : SIG_DFL);
            const rlimit lim{fileLimit, fileLimit};
            if (setrlimit(RLIMIT_FSIZE, &lim) != 0) _exit(126);
        }
        int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) _exit(126);
        dup2(fd, 1);
        dup2(fd, 2);
        std::vector<char*> argv;
        std::string exe = DGEX_PATH;
        argv.push_back(exe.data());
        std::vector<std::string> copy = args;
        for (auto& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(exe.c_str(), argv.data());
        _exit(127);
    }
    Exit e;
    int st = 0;
    if (pid > 0 && waitpid(pid, &st, 0) == pid && WIFEXITED(st)) e.status = WEXITSTATUS(st);
    std::ifstream in(log, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    e.console = s.str();
    fs::remove(log);
    return e;
}

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void write(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}

class DgexRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("dgex-run-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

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

std::set<std::string> entries(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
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

    // A link planted at the report's name is replaced, not written through.
    fs::create_directories(dir / "elsewhere");
    write(dir / "elsewhere" / "victim", "KEEP\n");
    write(dir / "link.inp", kFailingDeck);
    fs::create_symlink(dir / "elsewhere" / "victim", dir / "link.RPT");
    EXPECT_EQ(runDgex(dir, {"link.inp"}).status, 0);
    EXPECT_EQ(slurp(dir / "elsewhere" / "victim"), "KEEP\n");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / "link.RPT")));

    EXPECT_EQ(entries(dir), (std::set<std::string>{"bad.inp", "bad.RPT", "deck.inp", "deck.RPT",
                                                   "elsewhere", "link.inp", "link.RPT"}));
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
        Exit e = runDgex(dir, {"deck.inp"}, 8192, limit);
        EXPECT_EQ(e.status, 1);
        EXPECT_EQ(e.console, "dgex: error writing report file deck.RPT\n");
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
        EXPECT_EQ(console.str(), "dgex: error writing report file " + report.string() + "\n");
        EXPECT_EQ(slurp(report), old);
        EXPECT_EQ(entries(dir), (std::set<std::string>{"deck.inp", "deck.RPT"}));
    }
}

}  // namespace
