// What a signal that ends the run must remove first: the new file of a
// write not yet committed (where it has a name), and the empty stand-in a
// write made where there was no file. Without it an interrupted run
// leaves a hidden file as large as the report so far beside the report.
//
// The handler only reads plain data; the note* and forget* calls change
// it, and must be made with the signals held (SignalsHeld), together with
// the step that makes or removes the file, so that no signal comes between.
#pragma once

#include <sys/stat.h>

#include <csignal>
#include <string>

namespace dg::interrupt {

// Holds SIGINT, SIGTERM, SIGHUP and SIGQUIT while it lives.
class SignalsHeld {
public:
    SignalsHeld();
    ~SignalsHeld();
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t before_;
};

void noteFresh(int folder, const std::string& name);
void forgetFresh();
// `st`: the stand-in as made; it is removed only while the name still
// stands for that file.
void noteStandIn(int folder, const std::string& name, const struct stat& st);
void forgetStandIn();

// From now on those four signals remove what is noted, then end the
// process by the same signal. A signal the caller ignores stays ignored.
void cleanUpOnSignals();

}  // namespace dg::interrupt
