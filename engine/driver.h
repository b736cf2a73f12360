// The run driver: the input and report files, the problem loop, the
// error line and the skip to the next problem.
#pragma once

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
};

struct RunResult {
    RunEnd end = RunEnd::Normal;
    long cardNumber = 0;  // the card at which the run was ended
};

// Runs every problem of a deck into the report with the run's date and
// time. An abnormal end writes a last report line naming the condition,
// the card number and inputName.
RunResult runDeck(Problem& p, CardSource& in, Report& rep, const RunClock& clock,
                  const std::string& inputName);

// The report file's name for an input file's name: the extension of the
// last path component replaced by "RPT", or ".RPT" added.
std::string reportName(const std::string& input);

// The whole run: argument, files, problems. Returns the exit status.
int runMain(int argc, char** argv);

}  // namespace dg
