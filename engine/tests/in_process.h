// dgex run in the test's own process, with the writer's calls faked where a
// test says (filewrite/calls.h): its exit status and its console.
#pragma once

#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>

#include "filewrite/calls.h"
#include "run_main.h"

namespace in_process {

// The writer's calls put back as they were when it goes.
class FakedCalls {
public:
    FakedCalls() : before_(dg::sys) {}
    ~FakedCalls() { dg::sys = before_; }
    FakedCalls(const FakedCalls&) = delete;
    FakedCalls& operator=(const FakedCalls&) = delete;

private:
    dg::SysCalls before_;
};

struct Ran {
    int status = -1;
    std::string console;
};

inline Ran runMainOn(const std::filesystem::path& input, const dg::ReportTap& tap = nullptr) {
    std::string arg = input.string();
    char* argv[] = {arg.data(), arg.data(), nullptr};
    std::ostringstream console;
    std::streambuf* cerrBuf = std::cerr.rdbuf(console.rdbuf());
    Ran run;
    run.status = dg::runMain(2, argv, tap);
    std::cerr.rdbuf(cerrBuf);
    run.console = console.str();
    return run;
}

}  // namespace in_process
