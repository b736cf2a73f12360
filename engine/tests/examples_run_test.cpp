// Every input file in examples/ run through dgex as a user runs it (an
// argument vector, the report written next to the input): each run ends
// normally, and only the files written to show errors (their names hold
// "error") have ERROR lines, at least one each.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

int runDgex(const fs::path& input) {
    const pid_t pid = fork();
    if (pid == 0) {
        std::string exe = DGEX_PATH, arg = input.string();
        char* argv[] = {exe.data(), arg.data(), nullptr};
        execv(exe.c_str(), argv);
        _exit(127);
    }
    int st = 0;
    if (pid < 0 || waitpid(pid, &st, 0) != pid || !WIFEXITED(st)) return -1;
    return WEXITSTATUS(st);
}

std::vector<std::string> reportLines(const fs::path& rpt) {
    std::ifstream in(rpt, std::ios::binary);
    std::vector<std::string> lines;
    std::string l;
    while (std::getline(in, l)) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        lines.push_back(l);
    }
    return lines;
}

TEST(ExamplesRun, EveryExampleRunsToItsEnd) {
    const fs::path dir = fs::temp_directory_path() / ("dg-examples-" + std::to_string(getpid()));
    fs::create_directories(dir);
    int files = 0;
    for (const auto& e : fs::directory_iterator(DG_EXAMPLES_DIR)) {
        if (e.path().extension() != ".inp") continue;
        ++files;
        const std::string name = e.path().filename().string();
        SCOPED_TRACE(name);
        const fs::path input = dir / name;
        fs::copy_file(e.path(), input, fs::copy_options::overwrite_existing);
        EXPECT_EQ(runDgex(input), 0);
        const std::vector<std::string> lines = reportLines(fs::path(input).replace_extension("RPT"));
        ASSERT_FALSE(lines.empty());
        int errors = 0;
        for (const std::string& l : lines) {
            if (l.rfind(" ERROR", 0) == 0) ++errors;
            EXPECT_EQ(l.find("RUN ENDED"), std::string::npos) << l;
        }
        if (name.find("error") != std::string::npos) {
            EXPECT_GT(errors, 0);
        } else {
            EXPECT_EQ(errors, 0);
        }
    }
    EXPECT_GE(files, 4);
    fs::remove_all(dir);
}

}  // namespace
