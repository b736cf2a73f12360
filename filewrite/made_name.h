// A file a write makes (the new file, or a stand-in where there was none)
// goes again when the write does not end well, also when a signal ends the
// run: a guard removes its name unless released, and the handler of
// cleanUpOnSignals knows every name held. It is set with the signals held,
// in the step that made the file; a name goes only while it stands for it.
#pragma once

#include <signal.h>
#include <sys/stat.h>

#include <string>

namespace dg {

// Holds SIGINT, SIGTERM, SIGHUP and SIGQUIT for this thread while it lives.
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

    // `file`, just made as `name` in `folder` (which outlives the guard).
    // False where the table is full (never, with two names to a write).
    bool hold(int folder, const std::string& name, const struct stat& file);
    void release();  // the name stays: it is the file written now
    void remove();   // the name goes now, if it still stands for the file
    bool held() const { return slot_ >= 0; }
    const char* name() const;

private:
    int slot_ = -1;  // in the table the signal handler reads
};

// Files made for a write, held by `made` once named. makeUnnamed (O_TMPFILE):
// -1 with errno, where noUnnamedFiles(errno) if the file system (or /proc,
// to name it by) has none. giveName: 0 or errno (EEXIST: taken). makeNamed,
// never over another file: the descriptor, or -1 with errno, the name gone.
int makeUnnamed(int folder);
bool noUnnamedFiles(int error);
int giveName(int fd, int folder, const std::string& name, MadeName& made);
int makeNamed(int folder, const std::string& name, MadeName& made);

// From now on those four signals remove every name held and end the process
// by the same signal (one the caller ignores stays ignored), until the file
// is written (markWritten): then the run ends as one that wrote it.
void cleanUpOnSignals();
void markWritten();

}  // namespace dg
