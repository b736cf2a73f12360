#include "interrupt_cleanup.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace dg::interrupt {

namespace {

// What the handler may remove. A name too long for its buffer is never
// noted: the handler then leaves it, rather than remove another file.
struct Pending {
    int folder = -1;
    volatile std::sig_atomic_t hasFresh = 0;
    char fresh[64] = {};
    int standInFolder = -1;
    volatile std::sig_atomic_t hasStandIn = 0;
    char standIn[256] = {};
    dev_t standInDevice = 0;
    ino_t standInInode = 0;
};
Pending pending;

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

bool copyName(char* to, std::size_t size, const std::string& name) {
    // One byte is kept for the terminator, so a 64-byte name is refused for the 64-byte buffer.
    if (name.size() >= size) return false;
    std::memcpy(to, name.data(), name.size());
    to[name.size()] = '\0';
    return true;
}

extern "C" void removeAndResignal(int sig) {
    // The unlink and stat calls may change errno.
    const int saved = errno;
    if (pending.hasFresh) ::unlinkat(pending.folder, pending.fresh, 0);
    struct stat st {};
    if (pending.hasStandIn && ::fstatat(pending.standInFolder, pending.standIn, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        st.st_dev == pending.standInDevice && st.st_ino == pending.standInInode)
        ::unlinkat(pending.standInFolder, pending.standIn, 0);
    ::signal(sig, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(sig);
    errno = saved;
}

}  // namespace

SignalsHeld::SignalsHeld() {
    sigset_t set;
    sigemptyset(&set);
    for (int sig : kSignals) sigaddset(&set, sig);
    ::sigprocmask(SIG_BLOCK, &set, &before_);
}

SignalsHeld::~SignalsHeld() { ::sigprocmask(SIG_SETMASK, &before_, nullptr); }

void noteFresh(int folder, const std::string& name) {
    pending.folder = folder;
    pending.hasFresh = copyName(pending.fresh, sizeof pending.fresh, name);
}

void forgetFresh() { pending.hasFresh = 0; }

void noteStandIn(int folder, const std::string& name, const struct stat& st) {
    pending.standInFolder = folder;
    pending.standInDevice = st.st_dev;
    pending.standInInode = st.st_ino;
    pending.hasStandIn = copyName(pending.standIn, sizeof pending.standIn, name);
}

void forgetStandIn() { pending.hasStandIn = 0; }

void cleanUpOnSignals() {
    struct sigaction action {};
    action.sa_handler = removeAndResignal;
    sigemptyset(&action.sa_mask);
    for (int sig : kSignals) sigaddset(&action.sa_mask, sig);
    for (int sig : kSignals) {
        struct sigaction before {};
        // A signal the caller set to ignore keeps that disposition.
        if (::sigaction(sig, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
        ::sigaction(sig, &action, nullptr);
    }
}

}  // namespace dg::interrupt
