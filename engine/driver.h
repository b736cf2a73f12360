// The run driver: the problem loop, the error line, the skip to the next
// problem and the end of a run. The process and its files: run_main.h.
#pragma once

#include <iostream>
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

// The condition that ended a run before its end, in words.
std::string abortText(RunEnd end);

// Runs every problem of a deck into the report with the run's date and
// time. An abnormal end writes a last report line naming the condition,
// the card number and inputName. What the run tells of a deck while it
// reads it goes to console, a line each.
RunResult runDeck(Problem& p, CardSource& in, Report& rep, const RunClock& clock,
                  const std::string& inputName, const ProblemSteps& steps = engineSteps(),
                  std::ostream& console = std::cerr);

}  // namespace dg
