// The dgex program as a user runs it: argument, files, exit status and
// console output. The program is started with an argument vector.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Exit {
    int status = -1;
    std::string console;  // standard output and standard error
};

// Runs dgex in dir with the given arguments.
Exit runDgex(const fs::path& dir, const std::vector<std::string>& args) {
    fs::path log = dir / "console.log";
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0) _exit(126);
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

}  // namespace
