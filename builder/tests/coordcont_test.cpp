// The coordinate continuation card known by its place: checked against
// the engine's run of curved-bridge.inp, whose line 40 is point 2 of the
// T card on line 39, with other marks and T cards put in.
#include "shell/coordcont.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "driver.h"

namespace {

std::vector<std::string> ExampleLines(const char* name) {
  std::ifstream in(std::string(DG_EXAMPLES_DIR) + "/" + name, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::string EngineReport(const std::vector<std::string>& deck) {
  std::string bytes;
  for (const std::string& card : deck) bytes += card + "\r\n";
  std::istringstream in(bytes);
  std::ostringstream out;
  auto p = std::make_unique<dg::Problem>();
  dg::CardSource cards(in);
  dg::Report rep(out);
  dg::runDeck(*p, cards, rep, dg::RunClock{1, 2, 2026, 3, 4}, "DECK.INP");
  return out.str();
}

// The echo row of a coordinate continuation card whose point 2 is
// (-110, 1950): what the engine writes only where it reads that card as
// point 2.
const std::string kPoint2Row = " " + std::string(16, ' ') + "   -110.0000" + std::string(4, ' ') +
                               "   1950.0000\r\n";

TEST(ContinuationPlace, IsWhereTheEngineReadsPoint2) {
  const std::vector<std::string> example = ExampleLines("curved-bridge.inp");
  ASSERT_GE(example.size(), 41u);
  const int tCard = 38, next = 39;  // lines 39 and 40
  ASSERT_EQ(example[tCard].substr(0, 11), "T 9PTPTCOOR");
  const std::string fields = example[next].substr(1);  // "  ... -110.     1950."

  struct Case {
    const char* name;
    std::string tCard;
    std::string next;
    bool continuation;
  };
  const std::string coor = example[tCard];
  auto withWords = [&](const char* words) { return coor.substr(0, 3) + words + coor.substr(11); };
  const std::vector<Case> cases = {
      {"blank column 1", coor, " " + fields, true},
      {"a title mark", coor, "*" + fields, true},
      {"an English title mark", coor, "E" + fields, true},
      {"a metric title mark", coor, "M" + fields, true},
      {"a location card mark", coor, "1" + fields, true},
      {"a span card mark", coor, "8" + fields, true},
      {"a T mark", coor, "T" + fields, true},
      {"an ahead bent mark", coor, "A" + fields, true},
      {"a back bent mark", coor, "B" + fields, true},
      {"a coordinate point mark", coor, "c" + fields, true},
      {"an end mark", coor, "9" + fields, true},
      {"words of a coordinate T card", coor, "T10PTPTCOOR" + fields.substr(10), true},
      {"a T card by distances", withWords("PTPTDIST"), " " + fields, false},
      {"a CODE word other than COOR", withWords("PTPTCOOX"), " " + fields, false},
      {"COOR with another LINE word", withWords("PARLCOOR"), " " + fields, false},
      {"a lower-case t", "t" + coor.substr(1), " " + fields, false},
      {"a T card cut short in its CODE word", coor.substr(0, 10), " " + fields, false},
  };
  for (const Case& c : cases) {
    std::vector<std::string> deck = example;
    deck[tCard] = c.tCard;
    deck[next] = c.next;
    EXPECT_EQ(IsContinuationCard(deck, next), c.continuation) << c.name;
    const std::string report = EngineReport(deck);
    EXPECT_EQ(report.find(kPoint2Row) != std::string::npos, c.continuation) << c.name;
    // The card after it is read afresh: the example's next T card.
    if (c.continuation) {
      EXPECT_FALSE(IsContinuationCard(deck, next + 1)) << c.name;
      EXPECT_NE(report.find("  10 CONS/DIST"), std::string::npos) << c.name;
    }
  }
  // No other card of the example stands in that place.
  for (int i = 0; i < static_cast<int>(example.size()); ++i)
    EXPECT_EQ(IsContinuationCard(example, i), i == next) << "line " << i + 1;
  EXPECT_FALSE(IsContinuationCard(example, -1));
  EXPECT_FALSE(IsContinuationCard(example, static_cast<int>(example.size())));
}

}  // namespace
