// The dgex process: its standard descriptors and signals, the input and
// report files and their turns (through filewrite/), the run of the deck
// (driver.h), the console's messages and the exit status.
#pragma once

#include <functional>
#include <memory>
#include <streambuf>

namespace dg {

// A way in between the report and its file, for a test to make writes
// fail: given the file's buffer, the buffer the report is written to.
using ReportTap = std::function<std::unique_ptr<std::streambuf>(std::streambuf& file)>;

// The whole run: argument, files, problems. Returns the exit status.
int runMain(int argc, char** argv, const ReportTap& tap = nullptr);

}  // namespace dg
