#pragma once

namespace dg {

// The whole run: argument, files, problems. Returns the exit status.
int runMain(int argc, char** argv);

}  // namespace dg
