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

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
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

// The build tree may lie in a folder other users cannot enter (a clone in
// a mode-700 folder), so a run as another user starts a copy of dgex in a
// folder of its own that every user may enter. dgex links no library of
// the build tree: the program alone is copied. The copy goes when the
// tests end.
class SharedDgex {
public:
    SharedDgex() {
        std::string name = (fs::temp_directory_path() / "dgex-bin-XXXXXX").string();
        if (mkdtemp(name.data()) == nullptr) {
            why_ = "no folder for a copy of dgex can be made: " + std::string(strerror(errno));
            return;
        }
        folder_ = name;
        const fs::path exe = folder_ / "dgex";
        std::error_code ec;
        fs::copy_file(DGEX_PATH, exe, ec);
        const fs::perms everyone = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                   fs::perms::others_read | fs::perms::others_exec;
        if (!ec) fs::permissions(exe, everyone, ec);
        if (!ec) fs::permissions(folder_, everyone, ec);
        if (ec) why_ = "dgex cannot be copied to " + exe.string() + ": " + ec.message();
        else exe_ = exe.string();
    }
    ~SharedDgex() {
        std::error_code ec;
        if (!folder_.empty()) fs::remove_all(folder_, ec);
    }
    SharedDgex(const SharedDgex&) = delete;
    SharedDgex& operator=(const SharedDgex&) = delete;
    const std::string& exe() const { return exe_; }  // "" where no copy was made
    const std::string& why() const { return why_; }

private:
    fs::path folder_;
    std::string exe_, why_;
};

inline const SharedDgex& sharedDgex() {
    static const SharedDgex copy;
    return copy;
}

// In the child about to start dgex as `user`: becomes that user. Where it
// cannot, or the user cannot start the program, says why on the console.
inline bool becomeUser(uid_t user, const std::string& exe) {
    const auto fail = [user](const std::string& what) {
        dprintf(2, "dgex cannot be run as user %u: %s\n", static_cast<unsigned>(user), what.c_str());
        return false;
    };
    if (exe.empty()) return fail(sharedDgex().why());
    if (setgroups(0, nullptr) != 0 || setgid(user) != 0 || setuid(user) != 0)
        return fail(std::string("the user cannot be taken on: ") + strerror(errno));
    if (access(exe.c_str(), X_OK) != 0)
        return fail(exe + " may not be started by that user (each folder above it must let every user in): " +
                    strerror(errno));
    return true;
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
    // Another user (taken on only by root) starts the copy.
    const uid_t user = geteuid() != 0 ? 0 : start.user != 0 ? start.user : start.unprivileged ? kNobody : 0;
    std::string exe = user != 0 ? sharedDgex().exe() : DGEX_PATH;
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
        if (user != 0 && !becomeUser(user, exe)) _exit(kNotAsUser);
        std::vector<char*> argv;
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
        // Whatever the umask, another user a test runs as may enter it.
        fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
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
