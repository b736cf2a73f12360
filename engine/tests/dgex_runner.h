// Starting the dgex program as a user runs it, in a folder of its own:
// argument vector, files, exit status and console output.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace dgex_runner {

namespace fs = std::filesystem;


struct Exit {
    int status = -1;  // -1 when it did not exit
    int signal = 0;   // the signal that ended it, if one did
    std::string console;  // standard output and standard error
};

// How a write past a file-size limit meets the program.
enum class Limit {
    FullDisk,  // the write fails, as on a full disk
    Signal,    // SIGXFSZ as the shell leaves it after `ulimit -f`
};

// The exit status of a child that could not start dgex as the user asked.
constexpr int kNotAsUser = 125;

// How dgex is started: with a file-size limit (fileLimit > 0: no file it
// writes may grow past that many bytes), or as a user who is not root.
struct Start {
    rlim_t fileLimit = 0;
    Limit limit = Limit::FullDisk;
    bool unprivileged = false;
    uid_t user = 0;  // when the tests run as root: run as this user, and the group of that number
};

// Root ignores file modes: a run that must meet them is made as user
// nobody when the tests run as root, else as the tests' own user.
constexpr uid_t kNobody = 65534;

inline bool becomeUser(uid_t user) {
    if (geteuid() != 0) return true;
    return setgroups(0, nullptr) == 0 && setgid(user) == 0 && setuid(user) == 0 && access(DGEX_PATH, X_OK) == 0;
}

// A dgex started and not yet waited for.
struct Running {
    pid_t pid = -1;
    fs::path log;
};

// Starts dgex in dir with the given arguments; its console goes to a log
// beside the folder (which may be one the run may not write). The signals
// a run reacts to are as a shell leaves them in a foreground job.
inline Running startDgex(const fs::path& dir, const std::vector<std::string>& args, Start start = {}) {
    static int started = 0;
    const fs::path log = dir.string() + ".console-" + std::to_string(++started) + ".log";
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0) _exit(126);
        for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE}) signal(sig, SIG_DFL);
        if (start.fileLimit > 0) {
            signal(SIGXFSZ, start.limit == Limit::FullDisk ? SIG_IGN : SIG_DFL);
            const rlimit lim{start.fileLimit, start.fileLimit};
            if (setrlimit(RLIMIT_FSIZE, &lim) != 0) _exit(126);
        }
        int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) _exit(126);
        dup2(fd, 1);
        dup2(fd, 2);
        const uid_t user = start.user != 0 ? start.user : start.unprivileged ? kNobody : 0;
        if (user != 0 && !becomeUser(user)) _exit(kNotAsUser);
        std::vector<char*> argv;
        std::string exe = DGEX_PATH;
        argv.push_back(exe.data());
        std::vector<std::string> copy = args;
        for (auto& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(exe.c_str(), argv.data());
        _exit(127);
    }
    return {pid, log};
}

// Waits for a started dgex: its exit status, or the signal that ended it.
inline Exit finish(const Running& run) {
    Exit e;
    int st = 0;
    if (run.pid > 0 && waitpid(run.pid, &st, 0) == run.pid) {
        if (WIFEXITED(st)) e.status = WEXITSTATUS(st);
        if (WIFSIGNALED(st)) e.signal = WTERMSIG(st);
    }
    std::ifstream in(run.log, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    e.console = s.str();
    fs::remove(run.log);
    return e;
}

// Runs dgex in dir with the given arguments.
inline Exit runDgex(const fs::path& dir, const std::vector<std::string>& args, Start start = {}) {
    return finish(startDgex(dir, args, start));
}

inline std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void write(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}

inline std::set<std::string> entries(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
}

inline bool endsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

inline ino_t inode(const fs::path& p) {
    struct stat st {};
    return stat(p.c_str(), &st) == 0 ? st.st_ino : 0;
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
    void TearDown() override {
        // Folders a test made read-only are opened again to be removed.
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::end(it); it.increment(ec))
            if (it->is_directory(ec) && !it->is_symlink(ec))
                fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
    }
    fs::path dir;
};

}  // namespace dgex_runner
