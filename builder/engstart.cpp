/*
 * Builds the report path for an input file and the commands that run the engine on an input and
 * the editor on a report.
 */
#include "engstart.h"

#include "framework/fileio.h"

std::string ReportPathOf(std::string_view inputPath) {
  fw::PathParts p = fw::SplitPath(inputPath);
  return p.drive + p.dir + p.base + ".RPT";
}

ProgramCommand EngineCommand(std::string_view workDir, std::string_view inputPath) {
  std::string program(workDir);
  // An empty workDir gives "/" followed by the engine program.
  if (program.empty() || program.back() != '/') program += '/';
  program += kEngineProgram;
  return ProgramCommand{program, {std::string(inputPath)}};
}

ProgramCommand EditorCommand(std::string_view reportPath) {
  return ProgramCommand{kEditorProgram, {std::string(reportPath)}};
}
