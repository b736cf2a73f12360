// The report's path and the argument vectors of the engine and the editor.
#include "engstart.h"

#include <gtest/gtest.h>

#include "framework/fileio.h"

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
  for (const Case& c : cases) EXPECT_EQ(ReportPathOf(c.input), c.report) << c.input;
}

TEST(SplitPath, GivesDirectoryBaseAndExtension) {
  fw::PathParts p = fw::SplitPath("/a.b/c d.INP");
  EXPECT_EQ(p.drive, "");
  EXPECT_EQ(p.dir, "/a.b/");
  EXPECT_EQ(p.base, "c d");
  EXPECT_EQ(p.ext, ".INP");
}

TEST(Commands, AreArgumentVectorsWithoutAShell) {
  // Blanks and quotes in paths stay inside their one argument.
  ProgramCommand e = EngineCommand("/home/eng/tools", "/bridge data/span \"1\".INP");
  EXPECT_EQ(e.program, "/home/eng/tools/dgex");
  EXPECT_EQ(e.args, std::vector<std::string>{"/bridge data/span \"1\".INP"});
  EXPECT_EQ(EngineCommand("/", "x").program, "/dgex");
  // A never-saved document passes an empty argument.
  EXPECT_EQ(EngineCommand("/t", "").args, std::vector<std::string>{""});

  ProgramCommand v = EditorCommand("/bridge data/span 1.RPT");
  EXPECT_EQ(v.program, "xdg-open");
  EXPECT_EQ(v.args, std::vector<std::string>{"/bridge data/span 1.RPT"});
}

}  // namespace
