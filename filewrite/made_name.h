// Files a write makes beside the one it writes (the new file, or an empty
// stand-in where there was none) are removed again when the write does not
// end well, also when a signal ends the run: a guard that removes its name
// unless released, and that the signal handler of cleanUpOnSignals knows.
//
// A guard is set with the signals held (SignalsHeld), in the same step that
// made the file, so that no signal comes between. A name is removed only
// while it still stands for the file that was made.
#pragma once

#include <signal.h>
#include <sys/stat.h>

#include <string>

namespace dg {

// Holds SIGINT, SIGTERM, SIGHUP and SIGQUIT for the calling thread while it
// lives.
class SignalsHeld {
public:
    SignalsHeld();
    ~SignalsHeld();
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t before_;
};

class MadeName {
public:
    MadeName() = default;
    ~MadeName() { remove(); }
    MadeName(const MadeName&) = delete;
    MadeName& operator=(const MadeName&) = delete;

    // `file`, just made as `name` in `folder` (a descriptor that outlives
    // the guard). Called with the signals held.
    void hold(int folder, const std::string& name, const struct stat& file);
    // The name stays: it is the file written now.
    void release();
    // Removes the name now, if it still stands for the file made.
    void remove();
    bool held() const { return folder_ >= 0; }
    const std::string& name() const { return name_; }

private:
    int folder_ = -1;
    std::string name_;
    dev_t device_ = 0;
    ino_t inode_ = 0;
    int slot_ = -1;  // in the signal handler's table; -1 where it found no room
};

// From now on those four signals remove every name still held, then end
// the process by the same signal. A signal the caller ignores stays ignored.
void cleanUpOnSignals();

}  // namespace dg
