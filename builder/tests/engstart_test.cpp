// The report's path and the argument vectors of the engine and the editor.
#include "shell/engstart.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <cstring>
#include <fstream>

#include "engine/report_name.h"
#include "framework/fileio.h"
#include "framework/platform.h"

namespace {

TEST(ReportPath, ReplacesOrAddsTheExtensionOfTheLastComponent) {
  struct Case {
    const char* input;
    const char* report;
  };
  const Case cases[] = {
      {"/bridge data/span 1.INP", "/bridge data/span 1.RPT"},
      {"/a.b/x.INP", "/a.b/x.RPT"},
      {"/data/x", "/data/x.RPT"},
      {"/data/x.tar.inp", "/data/x.tar.RPT"},
      {"deck.INP", "deck.RPT"},
      {"", ".RPT"},
  };
  for (const Case& c : cases) EXPECT_EQ(dg::reportName(c.input), c.report) << c.input;
}

TEST(Commands, AreArgumentVectorsWithoutAShell) {
  // Blanks and quotes in paths stay inside their one argument.
  ProgramCommand e = EngineCommand("/home/eng/tools", "", "/bridge data/span \"1\".INP");
  EXPECT_EQ(e.program, "/home/eng/tools/dgex");
  EXPECT_EQ(e.args, std::vector<std::string>{"/bridge data/span \"1\".INP"});
  EXPECT_EQ(EngineCommand("/", "", "x").program, "/dgex");
  // A never-saved document passes an empty argument.
  EXPECT_EQ(EngineCommand("/t", "", "").args, std::vector<std::string>{""});

  ProgramCommand v = EditorCommand("/bridge data/span 1.RPT");
  EXPECT_EQ(v.program, "xdg-open");
  EXPECT_EQ(v.args, std::vector<std::string>{"/bridge data/span 1.RPT"});
}

// The engine of the start-up directory, else the one beside the builder,
// else the start-up directory's (whose start then finds nothing).
TEST(EngineCommand, TakesTheStartDirectoryThenTheBuildersOwn) {
  namespace fs = std::filesystem;
  std::string tmpl = (fs::temp_directory_path() / "dgnbld-engine-XXXXXX").string();
  ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
  fs::path root(tmpl);
  auto program = [](const fs::path& p) {
    std::ofstream(p) << "#!/bin/sh\n";
    fs::permissions(p, fs::perms::owner_all);
  };
  for (const char* d : {"work", "bin", "none", "plain", "subdir"}) fs::create_directory(root / d);
  program(root / "work" / "dgex");
  program(root / "bin" / "dgex");
  std::ofstream(root / "plain" / "dgex") << "not a program\n";
  fs::create_directory(root / "subdir" / "dgex");
  struct Case {
    const char* work;
    const char* bin;
    const char* started;
  };
  const Case cases[] = {
      {"work", "bin", "work"},    {"none", "bin", "bin"},   {"plain", "bin", "bin"},
      {"subdir", "bin", "bin"},   {"none", "none", "none"}, {"none", "", "none"},
      {"none", "plain", "none"},
  };
  for (const Case& c : cases) {
    std::string bin = *c.bin ? (root / c.bin).string() : "";
    EXPECT_EQ(EngineCommand((root / c.work).string(), bin, "x.INP").program,
              (root / c.started / "dgex").string())
        << c.work << " " << c.bin;
  }
  fs::remove_all(root);
}

TEST(EditorFailureText, NamesTheEditorItsReasonAndTheReport) {
  EXPECT_EQ(EditorFailureText("/d/x.RPT", 3),
            " Error: xdg-open could not show the report (exit code 3: no program to show text "
            "files was found):\n/d/x.RPT");
  EXPECT_EQ(EditorFailureText("/d/x.RPT", 77),
            " Error: xdg-open could not show the report (exit code 77):\n/d/x.RPT");
  EXPECT_EQ(EditorFailureText("/d/x.RPT", fw::kProgramCrashed),
            " Error: xdg-open could not show the report (it ended abnormally):\n/d/x.RPT");
  // What it said follows, without the line ends after it.
  EXPECT_EQ(EditorFailureText("/d/x.RPT", 4, "/usr/bin/xdg-open: 811: x-terminal-emulator: not found\n\n"),
            " Error: xdg-open could not show the report (exit code 4: the program to show text "
            "files could not be run):\n/d/x.RPT\n\nxdg-open said:\n"
            "/usr/bin/xdg-open: 811: x-terminal-emulator: not found");
}

// Only xdg-open's own failures, given before any viewer runs, say the
// report could not be shown: its exit codes 1 to 3, and 4 when its last
// words are its shell's, that it could not run the viewer or the
// terminal for it. How a viewer it ran ended is not told, whatever it
// said.
TEST(EditorCouldNotShow, OnlyTheEditorsOwnFailures) {
  struct Case {
    int exitCode;
    std::string output;
    bool couldNot;
  };
  const std::string noTerminal = "/usr/bin/xdg-open: 811: x-terminal-emulator: not found\n";
  const Case cases[] = {
      {0, "", false},
      {1, "", true},
      {2, "xdg-open: file '/d/x.RPT' does not exist\n", true},
      {3, "", true},
      {4, "", false},  // a viewer that ended with a failure, saying nothing
      {4, noTerminal, true},
      {4, "/usr/bin/xdg-open: 811: : Permission denied\n", true},  // no program named
      {4, "/usr/bin/xdg-open: line 811: x-terminal-emulator: command not found\r\n", true},  // bash
      {4, "/opt/my tools/xdg-open: 90: gvim: No such file or directory", true},
      {4, "xdg-open: 811: vim: not found\n", true},
      // The viewer ran: its own words come last.
      {4, "gedit: cannot open display\n", false},
      {4, noTerminal + "vim: warning\n", false},
      {4, "/usr/bin/my-xdg-open: 3: vim: not found\n", false},
      {4, "/usr/bin/xdg-open: 811: vim: exited\n", false},
      {4, "/usr/bin/xdg-open: vim: not found\n", false},
      {0, noTerminal, false},
      {5, noTerminal, false},
      {127, "", false},
      {fw::kProgramCrashed, noTerminal, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(EditorCouldNotShow(c.exitCode, c.output), c.couldNot) << c.exitCode << " " << c.output;
}

// Every message of a run names the input file it ran on.
TEST(EngineRunTexts, NameTheInputFile) {
  EXPECT_EQ(EngineDoneText("/d/span 1.INP"), " DECKGEO Report Generated\n/d/span 1.INP");
  // What a good run said on its console follows, without its last line end.
  EXPECT_EQ(EngineDoneText("/d/span 1.INP", "\r\n"), " DECKGEO Report Generated\n/d/span 1.INP");
  EXPECT_EQ(EngineDoneText("/d/span 1.INP", "dgex: a note\ndgex: another\n"),
            " DECKGEO Report Generated\n/d/span 1.INP\n\ndgex said:\ndgex: a note\ndgex: another");
  EXPECT_EQ(EngineBusyText("/d/span 1.INP"),
            "The report is still being made: the engine is running on\n/d/span 1.INP\nMake "
            "Report can be run again once it has ended.");
}

}  // namespace

namespace {

TEST(EngineInputOf, AnEmptyPathIsTheEnginesDefaultFile) {
  EXPECT_EQ(EngineInputOf(""), "DECKGEO.INP");
  EXPECT_EQ(EngineInputOf("   "), "DECKGEO.INP");
  EXPECT_EQ(EngineInputOf("/d/span 1.INP"), "/d/span 1.INP");
}

// Each end names its cause, what became of the report, and the engine's
// own words.
TEST(EngineFailureText, NamesTheEndTheReportAndTheConsoleOutput) {
  const std::string notWritten =
      "\nNo new report was made (a report written in place is cut off where the run failed).";
  const std::string endsEarly = "\nThe report ends where the run stopped.";
  struct Case {
    fw::ProgramEnd end;
    std::string text;
  };
  const Case cases[] = {
      {{1, 0, "dgex: cannot create report file /d/x.RPT\n"},
       " Error: dgex failed (exit status 1: the input file cannot be opened or the report cannot "
       "be written):\n/d/x.INP" + notWritten +
           "\n\nIts console output:\ndgex: cannot create report file /d/x.RPT"},
      {{2, 0, "dgex: input conversion error at card 7 of /d/x.INP\r\n\n"},
       " Error: dgex failed (exit status 2: the run was ended by a card it cannot read or by an "
       "early end of the input):\n/d/x.INP" + endsEarly +
           "\n\nIts console output:\ndgex: input conversion error at card 7 of /d/x.INP"},
      {{3, 0, ""},
       " Error: dgex failed (exit status 3: the run was ended by a fault of the engine):\n/d/x.INP" +
           endsEarly},
      {{fw::kProgramCrashed, 9, ""},
       " Error: dgex failed (it was ended by signal 9 (" + std::string(::strsignal(9)) +
           ")):\n/d/x.INP" + notWritten},
      {{7, 0, "\n"}, " Error: dgex failed (exit status 7):\n/d/x.INP\nThe report may not be complete."},
  };
  for (const Case& c : cases) EXPECT_EQ(EngineFailureText("/d/x.INP", c.end), c.text);
}

}  // namespace
