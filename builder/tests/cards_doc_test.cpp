// The card reference (docs/cards.md) against the programs. Every field's
// columns and implied decimals in the reference's tables must be those of
// the builder's field lists, which the editors check against the engine;
// the fields no dialog shows, and the cards the builder has no form for
// (the coordinate continuation card, the coordinate point card), are laid
// out on a card as the table says, with a digit pattern of their own, and
// run through the engine, whose report must show the value the table
// promises.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "driver.h"
#include "editors/alignment/card1.h"
#include "editors/alignment/card2eng.h"
#include "editors/alignment/card2met.h"
#include "editors/alignment/card3.h"
#include "editors/alignment/card4.h"
#include "editors/cardfields.h"
#include "editors/crown/card5par.h"
#include "editors/crown/card5se.h"
#include "editors/crown/card6.h"
#include "editors/lines/card7.h"
#include "editors/problem/comment.h"
#include "editors/span/card8.h"
#include "editors/span/cardb.h"
#include "editors/transverse/cardt.h"

namespace {

// One row of a card table: its columns, its field and how it reads
// ("-" text, a digit the implied decimals, "whole", "flags").
struct DocField {
  int from = 0, to = 0;
  std::string name, decimals;
  bool numeric() const { return decimals != "-"; }
  int width() const { return to - from + 1; }
};

std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> cells;
  std::string cell;
  for (size_t i = 1; i < line.size(); ++i) {
    if (line[i] != '|') { cell += line[i]; continue; }
    std::string t;
    for (char c : Trim(cell))
      if (c != '`') t += c;
    cells.push_back(t);
    cell.clear();
  }
  return cells;
}

// The tables with a "Columns" column, by the heading above them.
std::map<std::string, std::vector<DocField>> ReadCardTables(const std::string& path) {
  std::ifstream in(path);
  EXPECT_TRUE(in) << "cannot read " << path;
  std::map<std::string, std::vector<DocField>> tables;
  std::string heading, line;
  int colColumns = -1, colField = -1, colDecimals = -1;
  bool inTable = false;
  while (std::getline(in, line)) {
    if (line.rfind('#', 0) == 0) {
      heading = Trim(line.substr(line.find_first_not_of('#')));
      inTable = false;
      continue;
    }
    if (line.rfind("|", 0) != 0) { inTable = false; continue; }
    std::vector<std::string> cells = Cells(line);
    if (!inTable) {
      if (cells.empty() || cells[0] != "Columns") continue;
      EXPECT_EQ(tables.count(heading), 0u) << "two card tables under \"" << heading << "\"";
      colColumns = colField = colDecimals = -1;
      for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
        if (cells[i] == "Columns") colColumns = i;
        if (cells[i] == "Field") colField = i;
        if (cells[i] == "Decimals") colDecimals = i;
      }
      EXPECT_TRUE(colField >= 0 && colDecimals >= 0) << "table under \"" << heading << "\"";
      tables[heading];
      inTable = true;
      continue;
    }
    if (cells.empty() || cells[0].rfind("---", 0) == 0) continue;
    if (static_cast<int>(cells.size()) <= std::max({colColumns, colField, colDecimals})) {
      ADD_FAILURE() << "short row under \"" << heading << "\": " << line;
      continue;
    }
    DocField f;
    const std::string& cols = cells[static_cast<size_t>(colColumns)];
    size_t dash = cols.find('-');
    f.from = std::stoi(cols.substr(0, dash));
    f.to = dash == std::string::npos ? f.from : std::stoi(cols.substr(dash + 1));
    f.name = cells[static_cast<size_t>(colField)];
    f.decimals = cells[static_cast<size_t>(colDecimals)];
    tables[heading].push_back(f);
  }
  return tables;
}

const std::map<std::string, std::vector<DocField>>& Doc() {
  static const auto tables = ReadCardTables(DG_CARDS_DOC);
  return tables;
}

const std::vector<DocField>& Table(const std::string& heading) {
  static const std::vector<DocField> none;
  auto it = Doc().find(heading);
  if (it == Doc().end()) {
    ADD_FAILURE() << "docs/cards.md has no card table under \"" << heading << "\"";
    return none;
  }
  return it->second;
}

// How the builder's field list says the engine reads a field, in the
// reference's words.
std::string DecimalsOf(const cards::CardField& f) {
  switch (f.read) {
    case cards::FieldRead::Columns: return "-";
    case cards::FieldRead::Number: return std::to_string(f.decimals);
    case cards::FieldRead::WholeNumber: return "0";
    case cards::FieldRead::Integer:
    case cards::FieldRead::BentAngle: return "whole";
    case cards::FieldRead::TAngle: return "4";
  }
  return "?";
}

// A field the engine's run checks (see the probes below), by section.
const std::map<std::string, std::vector<std::string>>& ProbedFields();

// The builder's field lists of each card the builder has a form for.
const std::map<std::string, std::vector<const std::vector<cards::CardField>*>> kBuilderTables = {
    {"Title card", {&kProblemCardFields}},
    {"Location card 1", {&kCard1Fields}},
    {"Horizontal curve card 2, English input", {&kCard2EngFields}},
    {"Horizontal curve card 2, metric input", {&kCard2MetFields}},
    {"Profile station card 3", {&kCard3Fields}},
    {"Grade and elevation card 4", {&kCard4Fields}},
    {"Crown card 5", {&kCard5LaneFields, &kCard5ParFields}},
    {"Superelevation card 6", {&kCard6Fields}},
    {"Longitudinal line card 7 and END card", {&kCard7Fields}},
    {"Span card 8", {&kCard8Fields}},
    {"Bent cards B and A", {&kBentFields}},
    {"Transverse line card T", {&kTCardFields}},
};

// Every card kind has its table, and no number field overlaps another row.
TEST(CardsDoc, EveryCardHasATableWhoseNumberFieldsStandApart) {
  const char* sections[] = {"Title card", "Continuation card", "Coordinate continuation card",
                            "Coordinate point card c", "End card 9"};
  for (const char* s : sections) Table(s);
  for (const auto& [section, lists] : kBuilderTables) Table(section);
  for (const auto& [section, rows] : Doc()) {
    for (const DocField& f : rows) {
      EXPECT_TRUE(f.from >= 1 && f.to >= f.from && f.to <= 80) << section << ": " << f.name;
      if (!f.numeric()) continue;
      for (const DocField& g : rows)
        if (&g != &f && g.from <= f.to && f.from <= g.to)
          ADD_FAILURE() << section << ": " << f.name << " overlaps " << g.name;
    }
  }
}

// Each builder field has its row, with the same columns and reading; each
// number row is checked by a builder field or by the engine's run.
TEST(CardsDoc, FieldsAreTheBuilderFieldLists) {
  for (const auto& [section, lists] : kBuilderTables) {
    const std::vector<DocField>& rows = Table(section);
    for (const auto* list : lists)
      for (const cards::CardField& f : *list) {
        const int to = f.col + f.width - 1;
        const DocField* row = nullptr;
        for (const DocField& r : rows)
          if (r.from == f.col) row = &r;
        if (!row) {
          ADD_FAILURE() << section << ": no row for the builder's field at column " << f.col;
          continue;
        }
        EXPECT_EQ(row->to, to) << section << ", " << row->name << ": columns " << row->from << "-" << row->to
                               << ", the builder's field " << f.col << "-" << to;
        EXPECT_EQ(row->decimals, DecimalsOf(f)) << section << ", " << row->name;
      }
  }
  for (const auto& [section, rows] : Doc()) {
    auto builder = kBuilderTables.find(section);
    auto probed = ProbedFields().find(section);
    for (const DocField& r : rows) {
      if (!r.numeric()) continue;
      bool checked = false;
      if (builder != kBuilderTables.end())
        for (const auto* list : builder->second)
          for (const cards::CardField& f : *list) checked = checked || f.col == r.from;
      if (probed != ProbedFields().end())
        for (const std::string& name : probed->second) checked = checked || name == r.name;
      EXPECT_TRUE(checked) << section << ", " << r.name << ": a number field no check compares with the code";
    }
  }
}

// --- The engine's run -------------------------------------------------

struct EngineRun {
  dg::RunEnd end = dg::RunEnd::Normal;
  std::vector<std::string> report;
};

// How a run ended, as the console names it.
std::string EndOf(dg::RunEnd end) {
  switch (end) {
    case dg::RunEnd::Normal: return "normal end";
    case dg::RunEnd::ConversionError: return "input conversion error";
    case dg::RunEnd::EndOfFile: return "end-of-file during read";
    case dg::RunEnd::InternalError: return "internal error";
  }
  return "?";
}

EngineRun RunEngine(const std::string& deck) {
  std::istringstream in(deck);
  std::ostringstream out;
  auto p = std::make_unique<dg::Problem>();
  dg::CardSource cards(in);
  dg::Report rep(out);
  EngineRun run;
  run.end = dg::runDeck(*p, cards, rep, dg::RunClock{1, 2, 2026, 3, 4}, "cards.md").end;
  std::istringstream lines(out.str());
  for (std::string l; std::getline(lines, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    run.report.push_back(l);
  }
  return run;
}

// A field laid out by the table: the value right-aligned in the table's
// columns, zero-filled after its sign so that every column carries it.
// Columns next to it that no row covers get a letter, which the engine
// refuses in a number: a field the engine reads wider than the table says
// ends the run.
bool Place(std::string& card, const std::vector<DocField>& rows, const DocField& f, const std::string& value) {
  std::string sign = value[0] == '-' ? "-" : "", digits = sign.empty() ? value : value.substr(1);
  if (static_cast<int>(value.size()) > f.width()) return false;
  std::string text = sign + std::string(static_cast<size_t>(f.width()) - value.size(), '0') + digits;
  card.replace(static_cast<size_t>(f.from - 1), text.size(), text);
  for (int col : {f.from - 1, f.to + 1}) {
    bool covered = col < 1 || col > 80;
    for (const DocField& r : rows) covered = covered || (r.from <= col && col <= r.to);
    if (!covered) card[static_cast<size_t>(col - 1)] = 'Q';
  }
  return true;
}

double ValueOf(const std::string& value, const DocField& f) {
  double v = std::stod(value);
  if (f.decimals != "whole" && f.decimals != "flags")
    for (int d = std::stoi(f.decimals); d > 0; --d) v /= 10;
  return v;
}

// A field the engine's report shows: its value on the card and the
// report columns that print it. Columns 0: a field read and ignored, whose
// digits must be taken and whose letters end the run.
struct ProbeField {
  std::string name, value;
  int reportCol = 0, reportWidth = 0;
};

// A card kind run through the engine: the deck before and after the card,
// the card as it stands (the probed fields then laid over it), and the
// report row that echoes it (the first holding "PROBE", or the row after).
struct ProbeCard {
  std::string section, before, card, after;
  int rowAfterMarker = 0;
  std::vector<ProbeField> fields;
};

// A tangent through (500, 0) along -y, stations 4000 to 5000 rising as y
// falls; level crown; two chords.
const std::string kHead =
    "*    0001CARD REFERENCE\n"
    "1     4000.     5000.     4500.  0            500.\n"
    "2\n"
    "3     4000.\n"
    "4    120.      1.5\n"
    "5LVL\n";
const std::string kLines =
    "7 1CRD        -16.                               LEFT\n"
    "7 2CRD         16.                               RIGHT\n"
    "7 3END\n";
const std::string kBents =
    "B  1SKEW     4450.                  BENT B\n"
    "A  2SKEW     4550.                  BENT A\n";

// Line skips and flags: one digit a column, each printed in 2 report columns.
const std::string kSkips = "123456789123456789123456789123";

// A card of blanks with each text at its first column.
std::string At(std::initializer_list<std::pair<int, std::string>> parts) {
  std::string card(80, ' ');
  for (const auto& [col, text] : parts) card.replace(static_cast<size_t>(col - 1), text.size(), text);
  return card;
}

const std::vector<ProbeCard>& Probes() {
  static const std::vector<ProbeCard> probes = {
      {"Longitudinal line card 7 and END card", kHead + kLines.substr(0, kLines.find('\n') + 1),
       At({{1, "7 2RLG"}, {7, " 1"}, {9, "        1."}, {50, "PROBE LINE"}}),
       "7 3END\n8SPAN A1  0 LAST\n" + kBents + "9\n", 0,
       {{"reference line", "12", 11, 5}, {"skip", "7", 68, 4}}},
      {"Bent cards B and A", kHead + kLines + "8SPAN A1  0 LAST\n",
       At({{1, "B"}, {3, " 1SKEW"}, {9, "     4450."}, {37, "PROBE BENT"}}),
       "A  2SKEW     4550.                  BENT A\n9\n", 0,
       {{"railing flag", "7", 4, 3}, {"line skips", kSkips, 74, 2}}},
      {"Transverse line card T", kHead + kLines + "8SPAN A1  1 LAST\n" + kBents,
       At({{1, "T 1PTPTDISTB"}, {13, "       10."}, {23, " 1"}, {25, "     10."}, {33, "A 2"}, {37, "PROBE LINE"}}),
       "9\n", 0,
       {{"line 1", "12", 30, 4}, {"line 2", "34", 49, 4}, {"railing flag", "5", 53, 3}, {"line skips", kSkips, 74, 2}}},
      {"Coordinate continuation card",
       kHead + kLines + "8SPAN A1  1 LAST\n" + kBents +
           At({{1, "T 1PTPTCOOR"}, {13, "      510."}, {25, "      0."}, {37, "PROBE LINE"}}) + "\n",
       At({{1, "T  CONTINUED"}}), "9\n", 1,
       {{"X of point 2", "-123456781", 18, 12}, {"Y of point 2", "-1234561", 34, 12}, {"ignored number", "12"}}},
      {"Coordinate point card c", kHead + kLines + "8COOR C1  1 LAST\n",
       At({{1, "cx"}, {5, "CPXY"}, {29, "PROBE POINT"}}), "9\n", 0,
       {{"point number", "37", 4, 3}, {"X", "5012345671", 44, 12}, {"Y", "-001234567", 56, 12}}},
  };
  return probes;
}

const std::map<std::string, std::vector<std::string>>& ProbedFields() {
  static const auto fields = [] {
    std::map<std::string, std::vector<std::string>> m;
    for (const ProbeCard& c : Probes())
      for (const ProbeField& f : c.fields) m[c.section].push_back(f.name);
    return m;
  }();
  return fields;
}

// The probe card with every probed field laid out by the table.
std::string LaidCard(const ProbeCard& c, const std::vector<DocField>& rows, const std::string& ignoredText) {
  std::string card = c.card;
  card.resize(80, ' ');
  for (const ProbeField& f : c.fields)
    for (const DocField& r : rows) {
      if (r.name != f.name) continue;
      std::string value = f.reportCol == 0 && !ignoredText.empty() ? ignoredText : f.value;
      if (value.size() < static_cast<size_t>(r.width()) && f.reportCol == 0)
        value = std::string(static_cast<size_t>(r.width()) - value.size(), value[0]) + value;
      EXPECT_TRUE(Place(card, rows, r, value)) << c.section << ", " << r.name << ": " << f.value
                                               << " does not fit columns " << r.from << "-" << r.to;
    }
  return card;
}

const std::string* EchoRow(const EngineRun& run, const ProbeCard& c) {
  for (size_t i = 0; i < run.report.size(); ++i)
    if (run.report[i].find("PROBE") != std::string::npos) {
      size_t at = i + static_cast<size_t>(c.rowAfterMarker);
      return at < run.report.size() ? &run.report[at] : nullptr;
    }
  return nullptr;
}

std::string ReportCols(const std::string& row, int col, int width) {
  std::string padded = row;
  padded.resize(static_cast<size_t>(col + width), ' ');
  return padded.substr(static_cast<size_t>(col - 1), static_cast<size_t>(width));
}

// The engine reads, from the table's columns, the value the table promises.
TEST(CardsDoc, EngineReadsTheFieldsWhereTheTablesSay) {
  for (const ProbeCard& c : Probes()) {
    SCOPED_TRACE(c.section);
    const std::vector<DocField>& rows = Table(c.section);
    const std::string card = LaidCard(c, rows, "");
    const EngineRun run = RunEngine(c.before + card + "\n" + c.after);
    ASSERT_EQ(EndOf(run.end), EndOf(dg::RunEnd::Normal)) << "the engine could not read the card\n" << card;
    const std::string* row = EchoRow(run, c);
    ASSERT_NE(row, nullptr) << "no report row echoes the card\n" << card;
    for (const ProbeField& f : c.fields) {
      EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&f](const DocField& r) { return r.name == f.name; }))
          << "no row for the field " << f.name;
      if (f.reportCol == 0) continue;
      for (const DocField& r : rows) {
        if (r.name != f.name) continue;
        if (r.decimals == "flags") {
          for (int k = 0; k < r.width(); ++k) {
            std::string shown = Trim(ReportCols(*row, f.reportCol + k * f.reportWidth, f.reportWidth));
            EXPECT_EQ(shown, std::string(1, f.value[static_cast<size_t>(k)]))
                << r.name << ", column " << r.from + k << "\n" << card << "\n" << *row;
          }
          continue;
        }
        const std::string shown = ReportCols(*row, f.reportCol, f.reportWidth);
        EXPECT_NEAR(std::stod(shown), ValueOf(f.value, r), 1e-9)
            << r.name << " in columns " << r.from << "-" << r.to << " with " << r.decimals << " decimals\n"
            << card << "\n" << *row;
      }
    }
  }
}

// The fields read and ignored take digits, and letters there end the run.
TEST(CardsDoc, EngineReadsTheIgnoredNumberFields) {
  for (const ProbeCard& c : Probes()) {
    for (const ProbeField& f : c.fields) {
      if (f.reportCol != 0) continue;
      SCOPED_TRACE(c.section + ", " + f.name);
      const std::vector<DocField>& rows = Table(c.section);
      const std::string digits = LaidCard(c, rows, "");
      EXPECT_EQ(EndOf(RunEngine(c.before + digits + "\n" + c.after).end), EndOf(dg::RunEnd::Normal)) << digits;
      const std::string letters = LaidCard(c, rows, "Q");
      EXPECT_EQ(EndOf(RunEngine(c.before + letters + "\n" + c.after).end), EndOf(dg::RunEnd::ConversionError))
          << letters;
    }
  }
}

// A whole-number field refuses a written point, which a field with
// decimals takes: "1." in each field of two columns or more.
TEST(CardsDoc, EngineReadsAPointOnlyInDecimalFields) {
  for (const ProbeCard& c : Probes()) {
    const std::vector<DocField>& rows = Table(c.section);
    for (const ProbeField& f : c.fields) {
      if (f.reportCol == 0) continue;
      for (const DocField& r : rows) {
        if (r.name != f.name || r.decimals == "flags" || r.width() < 2) continue;
        SCOPED_TRACE(c.section + ", " + r.name);
        std::string card = LaidCard(c, rows, "");
        card.replace(static_cast<size_t>(r.from - 1), static_cast<size_t>(r.width()),
                     std::string(static_cast<size_t>(r.width()) - 2, ' ') + "1.");
        const dg::RunEnd expected = r.decimals == "whole" ? dg::RunEnd::ConversionError : dg::RunEnd::Normal;
        EXPECT_EQ(EndOf(RunEngine(c.before + card + "\n" + c.after).end), EndOf(expected)) << card;
      }
    }
  }
}

// The reference's example deck: cards of the example file it names, which
// the engine runs to their end without an error line.
std::vector<std::string> ExampleDeck() {
  std::ifstream in(DG_CARDS_DOC);
  std::vector<std::string> deck;
  bool section = false, block = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("## ", 0) == 0) section = line == "## An example deck";
    if (!section) continue;
    if (line.rfind("```", 0) == 0) {
      if (block) break;
      block = true;
      continue;
    }
    if (block) deck.push_back(line);
  }
  return deck;
}

TEST(CardsDoc, ExampleDeckIsTheExampleFilesProblemAndRuns) {
  const std::vector<std::string> deck = ExampleDeck();
  ASSERT_GT(deck.size(), 2u);
  std::ifstream in(std::string(DG_EXAMPLES_DIR) + "/flat-crossing-and-ramp.inp");
  std::vector<std::string> file;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    file.push_back(line);
  }
  auto first = std::find(file.begin(), file.end(), deck.front());
  ASSERT_NE(first, file.end()) << "the example file has no card " << deck.front();
  for (size_t i = 0; i < deck.size(); ++i) {
    ASSERT_LT(first + static_cast<long>(i), file.end());
    EXPECT_EQ(deck[i], *(first + static_cast<long>(i))) << "card " << i + 1;
  }
  std::string text;
  for (const std::string& card : deck) text += card + "\r\n";
  const EngineRun run = RunEngine(text);
  EXPECT_EQ(EndOf(run.end), EndOf(dg::RunEnd::Normal));
  for (const std::string& line : run.report) EXPECT_EQ(line.rfind(" ERROR", 0), std::string::npos) << line;
  EXPECT_GT(run.report.size(), 50u);
}

}  // namespace
