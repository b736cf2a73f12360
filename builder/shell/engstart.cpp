/*
 * Turns the engine and text-editor runs into programs with argument vectors, and into the messages
 * the user sees about them. EngineCommand chooses which engine file to start, and EngineInputOf
 * names the file that engine will read. The text functions build a message from an input or report
 * path, an exit status or start code, and the program's console output, whose trailing line ends
 * are removed first. EditorCouldNotShow decides from xdg-open's exit code and its last output line
 * whether a failure is worth telling.
 */
#include "shell/engstart.h"

#include <cstring>

#include "framework/fileio.h"
#include "framework/platform.h"

namespace {

std::string EngineIn(std::string_view dir) {
  std::string program(dir);
  // A slash is added only when dir lacks one: "/opt/bin" and "/opt/bin/" both give
  // "/opt/bin/dgex".
  if (program.empty() || program.back() != '/') program += '/';
  return program + kEngineProgram;
}

// The console output without the line ends after its last line.
std::string_view Trimmed(std::string_view output) {
  while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) output.remove_suffix(1);
  return output;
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

std::string EngineInputOf(std::string_view inputPath) {
  // Empty and all-space paths both count as blank, since find_first_not_of(' ') finds nothing in
  // either; "  " gives DECKGEO.INP.
  if (inputPath.find_first_not_of(' ') == std::string_view::npos) return kEngineDefaultInput;
  return std::string(inputPath);
}

std::string EngineDoneText(std::string_view inputPath, std::string_view output) {
  std::string text = " DECKGEO Report Generated\n" + std::string(inputPath);
  std::string_view said = Trimmed(output);
  // Output "ok\r\n" adds a blank line, "dgex said:" and "ok"; output made only of line ends adds
  // nothing.
  if (!said.empty()) text += "\n\n" + std::string(kEngineProgram) + " said:\n" + std::string(said);
  return text;
}

std::string EngineBusyText(std::string_view inputPath) {
  return "The report is still being made: the engine is running on\n" + std::string(inputPath) +
         "\nMake Report can be run again once it has ended.";
}

std::string EngineFailureText(std::string_view inputPath, const fw::ProgramEnd& end) {
  // A run that fails before its end makes no new report (a report it
  // writes in place is cut off); one that stops at a card writes a report
  // that says where it stopped.
  const char* notMade =
      "No new report was made (a report written in place is cut off where the run failed).";
  const char* endsEarly = "The report ends where the run stopped.";
  std::string why;
  const char* report = notMade;
  switch (end.exitCode) {
    case fw::kProgramCrashed: {
      // strsignal's name is looked up only for a positive signal; otherwise only the number is
      // shown.
      const char* name = end.signal > 0 ? ::strsignal(end.signal) : nullptr;
      why = "it was ended by signal " + std::to_string(end.signal) +
            (name ? std::string(" (") + name + ")" : std::string());
      break;
    }
    case 1: why = "exit status 1: the input file cannot be opened or the report cannot be written"; break;
    case 2:
      why = "exit status 2: the run was ended by a card it cannot read or by an early end of the "
            "input";
      report = endsEarly;
      break;
    case 3:
      why = "exit status 3: the run was ended by a fault of the engine";
      report = endsEarly;
      break;
    default:
      why = "exit status " + std::to_string(end.exitCode);
      report = "The report may not be complete.";
      break;
  }
  // For status 1 on "/d/a.inp" the text reads " Error: dgex failed (exit status 1: ...):", then
  // "/d/a.inp", then the not-made line.
  std::string text = std::string(" Error: ") + kEngineProgram + " failed (" + why + "):\n" +
                     std::string(inputPath) + "\n" + report;
  std::string_view output = Trimmed(end.output);
  if (!output.empty()) text += "\n\nIts console output:\n" + std::string(output);
  return text;
}

std::string EngineStartFailureText(std::string_view program, int code) {
  return std::string(" Error: ") + kEngineProgram + " could not be started (start code " +
         std::to_string(code) + "):\n" + std::string(program);
}

ProgramCommand EditorCommand(std::string_view reportPath) {
  return ProgramCommand{kEditorProgram, {std::string(reportPath)}};
}

namespace {

// The shell of a script says it could not run a command of the script as
// "<script>: <line>: <command>: <why>" (dash; bash: "<script>: line
// <line>: ..."), the script being the one it was started with.
bool ShellCouldNotRun(std::string_view line, std::string_view script) {
  // The script by its name or a path to it.
  size_t at = line.find(std::string(script) + ": ");
  // The match must start the line or follow a slash, so "/usr/bin/xdg-open: " matches but
  // "my-xdg-open: " does not.
  if (at == std::string_view::npos || (at > 0 && line[at - 1] != '/')) return false;
  std::string_view rest = line.substr(at + script.size() + 2);
  // bash's "line " before the number is dropped, so both shells' forms reach the digit check.
  if (rest.substr(0, 5) == "line ") rest.remove_prefix(5);
  size_t digits = 0;
  while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') ++digits;
  // For "xdg-open: 811: x-terminal-emulator: not found", rest is "811: x-terminal-emulator: not
  // found": three digits, then ": ", and the line ends with ": not found".
  if (digits == 0 || rest.substr(digits, 2) != ": ") return false;
  for (std::string_view why :
       {": not found", ": command not found", ": Permission denied", ": No such file or directory"})
    if (rest.size() >= why.size() && rest.substr(rest.size() - why.size()) == why) return true;
  return false;
}

}  // namespace

bool EditorCouldNotShow(int exitCode, std::string_view output) {
  if (exitCode >= 1 && exitCode <= 3) return true;
  if (exitCode != 4) return false;
  std::string_view said = Trimmed(output);
  size_t lastLine = said.find_last_of('\n');
  // Without a newline, the whole trimmed output is taken as the last line.
  said = lastLine == std::string_view::npos ? said : said.substr(lastLine + 1);
  return ShellCouldNotRun(said, kEditorProgram);
}

std::string EditorFailureText(std::string_view reportPath, int exitCode, std::string_view output) {
  std::string why;
  switch (exitCode) {
    // A crash gets its own wording instead of a numeric exit code.
    case fw::kProgramCrashed: why = "it ended abnormally"; break;
    case 1: why = "exit code 1: it was called wrongly"; break;
    case 2: why = "exit code 2: it did not find the file"; break;
    case 3: why = "exit code 3: no program to show text files was found"; break;
    case 4: why = "exit code 4: the program to show text files could not be run"; break;
    default: why = "exit code " + std::to_string(exitCode); break;
  }
  std::string text = std::string(" Error: ") + kEditorProgram + " could not show the report (" +
                     why + "):\n" + std::string(reportPath);
  std::string_view said = Trimmed(output);
  if (!said.empty()) text += "\n\n" + std::string(kEditorProgram) + " said:\n" + std::string(said);
  return text;
}
