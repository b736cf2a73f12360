/*
 * Keeps a fixed table of names of files made for a write, which a signal handler reads to remove
 * those names when SIGINT, SIGTERM, SIGHUP or SIGQUIT ends the run. Each MadeName owns one slot,
 * and SignalsHeld blocks those signals while a slot changes or a file is made or linked, so the
 * handler never meets a half-filled slot or a made file without one. Once markWritten is called,
 * the handler removes nothing.
 */
#include "filewrite/made_name.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <csignal>
#include <cstring>

#include "filewrite/calls.h"
#include "filewrite/unique_fd.h"

namespace dg {

namespace {

// What the handler may remove: plain data it only reads. A component of a
// name is never longer than 255 bytes. Each write holds two names at most.
struct Slot {
    // Set last when a slot is filled and cleared to free it; the handler reads only slots where it
    // is nonzero.
    volatile std::sig_atomic_t used = 0;
    int folder = -1;
    char name[256] = {};
    // Device and inode of the made file: its name is removed only while it still stands for that
    // file.
    dev_t device = 0;
    ino_t inode = 0;
};
Slot slots[16];

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
// Set by markWritten and cleared by cleanUpOnSignals; while set, the handler removes nothing.
volatile std::sig_atomic_t written = 0;

// Looks without following links, so a name that now stands for another file, or for a link, is
// left alone.
void removeName(const Slot& s) {
    struct stat st {};
    if (::fstatat(s.folder, s.name, &st, AT_SYMLINK_NOFOLLOW) == 0 && st.st_dev == s.device && st.st_ino == s.inode)
        ::unlinkat(s.folder, s.name, 0);
}

extern "C" void removeAndResignal(int sig) {
    if (written) return;
    for (const Slot& s : slots)
        if (s.used) removeName(s);
    // Delivered again, with the default action, once the handler returns.
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

}  // namespace

SignalsHeld::SignalsHeld() {
    sigset_t set;
    sigemptyset(&set);
    for (int sig : kSignals) sigaddset(&set, sig);
    ::pthread_sigmask(SIG_BLOCK, &set, &before_);
}

SignalsHeld::~SignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &before_, nullptr); }

bool MadeName::hold(int folder, const std::string& name, const struct stat& file) {
    remove();
    for (Slot& s : slots) {
        // A 255-byte name fits with its terminating zero; a longer one skips every slot, so hold
        // returns false.
        if (s.used || name.size() >= sizeof s.name) continue;
        s = {0, folder, {}, file.st_dev, file.st_ino};
        std::memcpy(s.name, name.c_str(), name.size() + 1);
        s.used = 1;
        slot_ = static_cast<int>(&s - slots);
        return true;
    }
    return false;
}

const char* MadeName::name() const { return slots[slot_].name; }

void MadeName::release() {
    if (slot_ >= 0) slots[slot_].used = 0;
    slot_ = -1;
}

void MadeName::remove() {
    if (slot_ < 0) return;
    SignalsHeld quiet;
    removeName(slots[slot_]);
    release();
}

int makeUnnamed(int folder) {
    // Without /proc/self/fd, giveName could not link the file in, so this reports EOPNOTSUPP,
    // which noUnnamedFiles accepts.
    if (::access("/proc/self/fd", X_OK) != 0) return errno = EOPNOTSUPP, -1;
    return ::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
}

bool noUnnamedFiles(int error) { return error == EOPNOTSUPP || error == EISDIR || error == EINVAL; }

int giveName(int fd, int folder, const std::string& name, MadeName& made) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return errno;
    char self[40];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
    SignalsHeld quiet;
    if (::linkat(AT_FDCWD, self, folder, name.c_str(), AT_SYMLINK_FOLLOW) != 0) return errno;
    // A full table leaves the file unnamed again and reports ENFILE.
    return made.hold(folder, name, st) ? 0 : (::unlinkat(folder, name.c_str(), 0), ENFILE);
}

int makeNamed(int folder, const std::string& name, MadeName& made) {
    SignalsHeld quiet;
    UniqueFd fd(::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    struct stat st {};
    if (!fd) return -1;
    // Made this moment, with the signals held: the name is the file's still.
    const int error = sys.fstat(fd.get(), &st) != 0 ? errno : made.hold(folder, name, st) ? 0 : ENFILE;
    if (error == 0) return fd.release();
    ::unlinkat(folder, name.c_str(), 0);
    return errno = error, -1;
}

void markWritten() { written = 1; }

void cleanUpOnSignals() {
    written = 0;
    struct sigaction action {};
    action.sa_handler = removeAndResignal;
    sigemptyset(&action.sa_mask);
    // While the handler runs, the other three signals wait, so it does not run twice at once.
    for (int sig : kSignals) sigaddset(&action.sa_mask, sig);
    for (int sig : kSignals) {
        struct sigaction before {};
        // A signal the caller ignores stays ignored.
        if (::sigaction(sig, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
        ::sigaction(sig, &action, nullptr);
    }
}

}  // namespace dg
