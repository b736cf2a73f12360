// How the builder starts the engine and the text editor: program and
// argument vector (never a command line for a shell), and the report's
// path as the engine derives it from the input file's path.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/platform.h"

struct ProgramCommand {
  std::string program;
  std::vector<std::string> args;
};

// The engine program file: looked for in the directory current at
// start-up, then beside the running builder (both stand in one folder as
// installed, and in the build tree).
inline constexpr const char* kEngineProgram = "dgex";
// Opens a file in the desktop's text editor.
inline constexpr const char* kEditorProgram = "xdg-open";

// The engine with the input path as its one argument (an empty path is
// passed as an empty argument: the engine then reads its default file):
// workDir/dgex when that is a program, else programDir/dgex when that is
// one, else workDir/dgex (whose start then finds no program).
ProgramCommand EngineCommand(std::string_view workDir, std::string_view programDir,
                             std::string_view inputPath);

// The file the engine reads for an input path: the path itself, or, when
// it is empty or blank, the engine's default file in the current directory.
inline constexpr const char* kEngineDefaultInput = "DECKGEO.INP";
std::string EngineInputOf(std::string_view inputPath);

// What the user is told when the engine, started on inputPath, ended
// with status 0: " DECKGEO Report Generated", then the input file, then
// what the engine said on its console, when it said anything (a note on
// the deck, a wait for its turn on the report).
std::string EngineDoneText(std::string_view inputPath, std::string_view output = "");

// What the user is told when Make Report is asked for while the engine
// still runs on inputPath: nothing more is started.
std::string EngineBusyText(std::string_view inputPath);

// What the user is told when the engine, started on inputPath, ended
// otherwise than with status 0: its exit status (the engine's are named)
// or the signal that ended it, what that means for the report, and the
// engine's console output.
std::string EngineFailureText(std::string_view inputPath, const fw::ProgramEnd& end);

// What the user is told when the engine could not be started, for a start
// code other than those of a missing program or of no memory.
std::string EngineStartFailureText(std::string_view program, int code);

// The text editor with the report's path as its one argument.
ProgramCommand EditorCommand(std::string_view reportPath);

// True when the text editor's end says that it could not show the
// report: xdg-open's exit code 1 (called wrongly), 2 (no such file) or 3
// (no program to show it found), which it gives before it runs any
// viewer; or its 4 when the last line of what it wrote is its shell's
// word that it could not run a command (the viewer, or the terminal to
// run it in: "/usr/bin/xdg-open: 811: x-terminal-emulator: not found").
// xdg-open runs the viewer in its place and waits for it, and also
// gives 4 for a viewer that ran and ended with a failure, which many do
// after having shown the file, once the user closed them; the viewer's
// own words come after any of xdg-open's. Any other end is the viewer's
// and is not told.
bool EditorCouldNotShow(int exitCode, std::string_view output);

// What the user is told when the text editor could not show the report:
// its exit code (xdg-open's codes are named), or fw::kProgramCrashed, and
// what it said.
std::string EditorFailureText(std::string_view reportPath, int exitCode,
                              std::string_view output = "");
