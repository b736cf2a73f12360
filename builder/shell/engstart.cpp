#include "shell/engstart.h"

#include "framework/fileio.h"
#include "framework/platform.h"

std::string ReportPathOf(std::string_view inputPath) {
  fw::PathParts p = fw::SplitPath(inputPath);
  return p.drive + p.dir + p.base + ".RPT";
}

namespace {

std::string EngineIn(std::string_view dir) {
  std::string program(dir);
  if (program.empty() || program.back() != '/') program += '/';
  return program + kEngineProgram;
}

}  // namespace

ProgramCommand EngineCommand(std::string_view workDir, std::string_view programDir,
                             std::string_view inputPath) {
  std::string program = EngineIn(workDir);
  if (!fw::IsExecutableFile(program) && !programDir.empty() &&
      fw::IsExecutableFile(EngineIn(programDir)))
    program = EngineIn(programDir);
  return ProgramCommand{program, {std::string(inputPath)}};
}

ProgramCommand EditorCommand(std::string_view reportPath) {
  return ProgramCommand{kEditorProgram, {std::string(reportPath)}};
}

std::string EditorFailureText(std::string_view reportPath, int exitCode) {
  std::string why;
  switch (exitCode) {
    case fw::kProgramCrashed: why = "it ended abnormally"; break;
    case 1: why = "exit code 1: it was called wrongly"; break;
    case 2: why = "exit code 2: it did not find the file"; break;
    case 3: why = "exit code 3: no program to show text files was found"; break;
    case 4: why = "exit code 4: the program to show text files failed"; break;
    default: why = "exit code " + std::to_string(exitCode); break;
  }
  return std::string(" Error: ") + kEditorProgram + " could not show the report (" + why +
         "):\n" + std::string(reportPath);
}
