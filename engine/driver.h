// The run driver: the input and report files, the problem loop, the
// error line and the skip to the next problem.
#pragma once

#include <functional>
#include <iostream>
#include <memory>
#include <streambuf>
#include <string>

#include "card.h"
#include "header.h"
#include "record.h"
#include "state.h"

namespace dg {

// How a run of a deck ended.
enum class RunEnd {
    Normal,           // a '9' card or the end of the file where a problem may start
    ConversionError,  // a card field could not be read
    EndOfFile,        // the file ended inside a problem
    InternalError,    // a fault of the engine itself (no memory, ...)
};

struct RunResult {
    RunEnd end = RunEnd::Normal;
    long cardNumber = 0;  // the card at which the run was ended
};

// The steps of a problem that follow the problem cards, so that a test
// can run the driver's order and skip rules with steps of its own.
struct ProblemSteps {
    void (*setupAlignment)(Problem&);
    void (*setupProfile)(Problem&);
    void (*readCrownCards)(Problem&, CardSource&, Report&);
    void (*solve)(Problem&, CardSource&, Report&);  // sets IRET and IERR
};

// The engine's own steps.
ProblemSteps engineSteps();

// Runs every problem of a deck into the report with the run's date and
// time. An abnormal end writes a last report line naming the condition,
// the card number and inputName. What the run tells of a deck while it
// reads it goes to console, a line each.
RunResult runDeck(Problem& p, CardSource& in, Report& rep, const RunClock& clock,
                  const std::string& inputName, const ProblemSteps& steps = engineSteps(),
                  std::ostream& console = std::cerr);

// A way in between the report and its file, for a test to make writes
// fail: given the file's buffer, the buffer the report is written to.
using ReportTap = std::function<std::unique_ptr<std::streambuf>(std::streambuf& file)>;

// The whole run: argument, files, problems. Returns the exit status.
int runMain(int argc, char** argv, const ReportTap& tap = nullptr);

}  // namespace dg
