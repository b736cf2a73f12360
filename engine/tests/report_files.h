// What the tests of the report write share: decks, reports compared
// without their date and time, locks looked at and held, and file systems
// mounted for a test.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <csignal>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>

#include "dgex_runner.h"

namespace report_files {

namespace fs = std::filesystem;
using namespace dgex_runner;

inline const std::string kFailingDeck = "*   P001 TITLE\r\n2\r\n9\r\n";
inline const std::string kErrorLine = " ERROR  2 PROB. NO. P001\r\n";

// Users with no part in the test: owners of planted links and of files.
constexpr uid_t kUserA = 1, kUserB = 2;

inline bool isRoot() { return geteuid() == 0; }

inline void own(const fs::path& p, uid_t uid, gid_t gid) { ASSERT_EQ(lchown(p.c_str(), uid, gid), 0) << p; }

// A deck long enough that a run lasts a while: the curved bridge problem
// `times` times over.
inline std::string longDeck(int times) {
    std::string one = slurp(fs::path(DG_EXAMPLES_DIR) / "curved-bridge.inp");
    one = one.substr(0, one.rfind("\n9"));
    one += "\n";
    std::string deck;
    for (int k = 0; k < times; ++k) deck += one;
    return deck;
}

// A report with the date and time of its run blanked, to compare runs.
inline std::string undated(const std::string& report) {
    // The minute and the day print blank-padded (" 7").
    static const std::regex stamp("DATE: [ 0-9/]+  TIME: [ 0-9]+:[ 0-9]+");
    return std::regex_replace(report, stamp, "DATE: ##/##/####  TIME: ##:##");
}

// The lock some process holds on the file at `path`: F_RDLCK, F_WRLCK, or
// F_UNLCK for none.
inline short lockOn(const fs::path& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return F_UNLCK;
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    const short held = fcntl(fd, F_OFD_GETLK, &probe) == 0 ? probe.l_type : F_UNLCK;
    close(fd);
    return held;
}

// Waits until a process holds a lock of that type on the file: a run that
// has its turn (F_WRLCK on the report), or reads its input (F_RDLCK).
inline bool waitUntilLocked(const fs::path& path, short type) {
    for (int k = 0; k < 10000; ++k) {
        if (lockOn(path) == type) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

// Waits until a started run has said `text` on its console.
inline bool consoleSays(const Running& run, const std::string& text) {
    for (int k = 0; k < 10000; ++k) {
        if (slurp(run.log).find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

// A lock on a file, held by another process (as user nobody where `user`
// is given and the tests run as root) until it is let go. It is a POSIX
// record lock, as lockf and most programs take.
class LockHeld {
public:
    LockHeld(const fs::path& path, short type, uid_t user = 0) {
        int ready[2];
        if (pipe(ready) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            // "1" once held, else what failed and why.
            const auto say = [&ready](const std::string& what) {
                if (write(ready[1], what.data(), what.size()) != static_cast<ssize_t>(what.size())) _exit(1);
            };
            if (user != 0 && isRoot() && (setgroups(0, nullptr) != 0 || setgid(user) != 0 || setuid(user) != 0)) {
                say("user " + std::to_string(user) + " cannot be taken on: " + strerror(errno));
                _exit(1);
            }
            const int fd = open(path.c_str(), type == F_RDLCK ? O_RDONLY : O_RDWR);
            struct flock lock {};
            lock.l_type = type;
            lock.l_whence = SEEK_SET;
            if (fd < 0 || fcntl(fd, F_SETLK, &lock) != 0) {
                const std::string who = user != 0 && isRoot() ? "user " + std::to_string(user) + " " : "";
                say(who + (fd < 0 ? "cannot open " : "cannot lock ") + path.string() + ": " + strerror(errno));
                _exit(1);
            }
            say("1");
            for (;;) pause();
        }
        close(ready[1]);
        char said[512];
        const ssize_t n = pid_ > 0 ? read(ready[0], said, sizeof said) : 0;
        why_ = n > 0 ? std::string(said, static_cast<std::size_t>(n)) : "the lock's process said nothing";
        held_ = why_ == "1";
        if (held_) why_.clear();
        close(ready[0]);
    }
    ~LockHeld() { letGo(); }
    LockHeld(const LockHeld&) = delete;
    LockHeld& operator=(const LockHeld&) = delete;
    bool held() const { return held_; }
    const std::string& why() const { return why_; }  // why it is not held
    void letGo() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    bool held_ = false;
    std::string why_;
};

// A file system of its own, mounted for the test; unmounted again.
class Mounted {
public:
    Mounted(const fs::path& at, const char* type, const char* options) : at_(at) {
        fs::create_directories(at);
        ok_ = mount("dgex-test", at.c_str(), type, 0, options) == 0;
    }
    ~Mounted() {
        if (ok_) umount2(at_.c_str(), MNT_DETACH);
    }
    Mounted(const Mounted&) = delete;
    Mounted& operator=(const Mounted&) = delete;
    bool ok() const { return ok_; }

private:
    fs::path at_;
    bool ok_ = false;
};

}  // namespace report_files
