// The card reference (docs/cards.md) against the programs. Every row of
// every card table is held to the fields the engine reads from that card
// (its card reader notes them on a run of decks that hold every card):
// its columns, and whether they are text, a whole number, a number of so
// many implied decimals, one-digit flags or not read at all. The
// builder's field lists must have the same columns and reading. Fields no
// dialog shows are also laid out on a card as the table says, with a
// digit pattern of their own, and run through the engine, whose report
// must show the value the table promises.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <set>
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
  std::string name, meaning, decimals;
  bool numeric() const { return decimals != "-"; }
  // A row of columns the engine passes over.
  bool unread() const { return meaning == "not read" || meaning == "not used"; }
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
  int colColumns = -1, colField = -1, colMeaning = -1, colDecimals = -1;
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
      colColumns = colField = colMeaning = colDecimals = -1;
      for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
        if (cells[i] == "Columns") colColumns = i;
        if (cells[i] == "Field") colField = i;
        if (cells[i] == "Meaning") colMeaning = i;
        if (cells[i] == "Decimals") colDecimals = i;
      }
      EXPECT_TRUE(colField >= 0 && colMeaning >= 0 && colDecimals >= 0) << "table under \"" << heading << "\"";
      tables[heading];
      inTable = true;
      continue;
    }
    if (cells.empty() || cells[0].rfind("---", 0) == 0) continue;
    if (static_cast<int>(cells.size()) <= std::max({colColumns, colField, colMeaning, colDecimals})) {
      ADD_FAILURE() << "short row under \"" << heading << "\": " << line;
      continue;
    }
    DocField f;
    const std::string& cols = cells[static_cast<size_t>(colColumns)];
    size_t dash = cols.find('-');
    f.from = std::stoi(cols.substr(0, dash));
    f.to = dash == std::string::npos ? f.from : std::stoi(cols.substr(dash + 1));
    f.name = cells[static_cast<size_t>(colField)];
    f.meaning = cells[static_cast<size_t>(colMeaning)];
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

// Each builder field has its row, with the same columns and reading.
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

EngineRun RunEngine(const std::string& deck, dg::FieldReads* reads = nullptr) {
  std::istringstream in(deck);
  std::ostringstream out;
  auto p = std::make_unique<dg::Problem>();
  dg::CardSource cards(in);
  cards.noteReads(reads);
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

// --- Every row against the fields the engine reads --------------------

// A card of a deck and the section of the reference that lays it out.
struct TaggedCard {
  std::string section, card;
};

const char kLineSection[] = "Longitudinal line card 7 and END card";

// Decks that hold every card of the reference, each read in full: an
// English problem with a continued title, a superelevation table, lines
// that read a reference line and lines that do not, a span of coordinate
// points and a span with a T card through two plan points; a metric
// problem for the metric curve card. A tangent through (500, 0) along -y,
// stations 4000 to 5000.
const std::vector<std::vector<TaggedCard>>& TaggedDecks() {
  static const auto decks = [] {
    const auto location = At({{1, "1"}, {2, "     4000."}, {12, "     5000."}, {22, "     4500."}, {32, "  0"},
                              {41, "      500."}, {51, "R"}});
    const auto profile = At({{1, "3"}, {2, "     4000."}});
    const auto grade = At({{1, "4"}, {2, "    120."}, {10, "      1.5"}});
    const auto line = [](const std::string& kind, const std::string& dr, const std::string& sta,
                         const std::string& tr, const std::string& y2, const std::string& remarks,
                         const std::string& symbology = " ") {
      return TaggedCard{kLineSection,
                        At({{1, kind}, {9, dr}, {19, sta}, {29, tr}, {39, y2}, {50, remarks}, {80, symbology}})};
    };
    return std::vector<std::vector<TaggedCard>>{
        {
            {"Title card", At({{1, "*"}, {5, "0001"}, {9, "FIELDS READ"}, {77, "CONT"}})},
            {"Continuation card", At({{1, "*"}, {2, "THE TITLE CONTINUED"}})},
            {"Location card 1", location},
            {"Horizontal curve card 2, English input", "2"},
            {"Profile station card 3", profile},
            {"Grade and elevation card 4", grade},
            {"Crown card 5", At({{1, "5"}, {5, "    -20."}, {13, "    -10."}, {21, "      0."}, {29, "     10."},
                                 {37, "     20."}, {45, "    20."}, {73, "    20."}})},
            {"Superelevation card 6", At({{1, "6START"}, {7, "     4000."}, {17, "   .24"}})},
            {"Superelevation card 6", At({{1, "6"}, {7, "     4500."}, {17, "   .24"}})},
            {"Superelevation card 6", At({{1, "6FINIS"}, {7, "     5000."}, {17, "   .24"}})},
            line("7 1CRD", "      -16.", "", "", "", "CHORD"),
            line("7 2RLG 1", "        1.", "", "", "", "RAILING", "S"),
            line("7 3ARC", "       16.", "", "", "", "ARC"),
            line("7 4PAR 3", "        1.", "", "", "", "PARALLEL"),
            line("7 5STP", "        5.", "     4500.", "        0.", "", "TAPER"),
            line("7 6COS", "       10.", "     4500.", "     5000.", "", "CURVE OFFSET"),
            line("7 7COR", "      490.", "      100.", "      490.", "     -100.", "TWO POINTS"),
            line("7 8PIB 1", "        2.", "", "", "", "THROUGH BENT B"),
            {kLineSection, "7 9END"},
            {"Span card 8", At({{1, "8COOR"}, {7, "C1"}, {9, "  1"}, {18, "POINTS"}})},
            {"Coordinate point card c",
             At({{1, "c"}, {3, " 1"}, {5, "CP1"}, {9, "      500."}, {19, "        0."}, {29, "ON THE ALIGNMENT"}})},
            {"Span card 8", At({{1, "8SPAN"}, {7, "A1"}, {9, "  2"}, {13, "LAST"}, {18, "ONE SPAN"}})},
            {"Bent cards B and A", At({{1, "B1 1SKEW"}, {9, "     4450."}, {37, "BENT B"}, {50, "S"}})},
            {"Bent cards B and A", At({{1, "A  2SKEW"}, {9, "     4550."}, {37, "BENT A"}})},
            {"Transverse line card T",
             At({{1, "T 1PTPTCOOR"}, {13, "      510."}, {25, "      0."}, {37, "THROUGH POINTS"}})},
            {"Coordinate continuation card", At({{1, "T"}, {13, "      490."}, {25, "      0."}})},
            {"Transverse line card T", At({{1, "T 2SKEWSTAT"}, {13, "     4520."}, {37, "SKEW"}})},
            {"End card 9", "9"},
        },
        {
            {"Title card", At({{1, "MM"}, {5, "0002"}, {9, "METRIC"}})},
            {"Location card 1", location},
            {"Horizontal curve card 2, metric input", "2"},
            {"Profile station card 3", profile},
            {"Grade and elevation card 4", grade},
            {"Crown card 5", "5LVL"},
            line("7 1CRD", "       -5.", "", "", "", "LEFT"),
            line("7 2CRD", "        5.", "", "", "", "RIGHT"),
            {kLineSection, "7 3END"},
            {"Span card 8", At({{1, "8SPAN"}, {7, "M1"}, {9, "  0"}, {13, "LAST"}})},
            {"Bent cards B and A", At({{1, "B  1SKEW"}, {9, "     4450."}})},
            {"Bent cards B and A", At({{1, "A  2SKEW"}, {9, "     4550."}})},
            {"End card 9", "9"},
        },
    };
  }();
  return decks;
}

// A field the engine read, by its columns and how.
struct ReadField {
  int from = 0, to = 0;
  char how = 'A';
  int decimals = 0;
  auto operator<=>(const ReadField&) const = default;
};

// The fields the engine reads from the cards of each section, gathered
// from runs of the decks, each of which must end well without an error.
const std::map<std::string, std::set<ReadField>>& EngineReads() {
  static const auto reads = [] {
    std::map<std::string, std::set<ReadField>> bySection;
    for (const auto& deck : TaggedDecks()) {
      std::string text;
      for (const TaggedCard& c : deck) text += c.card + "\n";
      dg::FieldReads noted;
      const EngineRun run = RunEngine(text, &noted);
      EXPECT_EQ(EndOf(run.end), EndOf(dg::RunEnd::Normal)) << text;
      for (const std::string& l : run.report) EXPECT_EQ(l.rfind(" ERROR", 0), std::string::npos) << l << "\n" << text;
      for (const dg::FieldRead& f : noted) {
        if (f.card < 1 || f.card > static_cast<long>(deck.size())) continue;
        bySection[deck[static_cast<size_t>(f.card - 1)].section].insert(
            {f.col, f.col + f.width - 1, f.how, f.how == 'F' ? f.decimals : 0});
      }
    }
    return bySection;
  }();
  return reads;
}

std::string ReadingOf(const ReadField& f) {
  if (f.how == 'A') return "-";
  if (f.how == 'I') return "whole";
  return std::to_string(f.decimals);
}

std::string Shown(const ReadField& f) {
  return "columns " + std::to_string(f.from) + "-" + std::to_string(f.to) + " (" + ReadingOf(f) + ")";
}

bool ReadsAs(const DocField& row, const ReadField& f) {
  return row.decimals == "flags" ? f.how == 'I' && f.from == f.to : row.decimals == ReadingOf(f);
}

bool Holds(const DocField& row, const ReadField& f) { return row.from <= f.from && f.to <= row.to; }
bool Meets(const DocField& row, const ReadField& f) { return row.from <= f.to && f.from <= row.to; }

// A row that lies within a wider row of its table: a part of a text field
// (a symbology letter, the continuation mark), not a field of its own.
bool WithinAnother(const std::vector<DocField>& rows, const DocField& r) {
  return std::any_of(rows.begin(), rows.end(), [&r](const DocField& g) {
    return &g != &r && g.from <= r.from && r.to <= g.to && g.width() > r.width();
  });
}

// The parts of a text field that the engine takes with the rest but the
// builder reads on their own: whether the builder reads the letter put in
// `col` as the part.
const std::map<std::pair<std::string, std::string>, bool (*)(int)> kBuilderLetters = {
    {{kLineSection, "symbology"},
     [](int col) {
       std::string card = At({{1, "7 1CRD"}});
       card[static_cast<size_t>(col - 1)] = 'S';
       return ParseCard7(card).second.symbology == 3;
     }},
};

TEST(CardsDoc, EveryTableHasACardTheEngineReads) {
  for (const auto& [section, rows] : Doc())
    EXPECT_TRUE(EngineReads().count(section)) << "no deck of the test holds a card of \"" << section << "\"";
}

// Each field the engine reads lies within a row that reads it so; each
// row is read as it says, over all its columns, or not at all where it
// says "not read". A part of a text row is a field the engine reads of
// its own, or a letter the builder reads there.
TEST(CardsDoc, RowsAreTheFieldsTheEngineReads) {
  for (const auto& [section, reads] : EngineReads()) {
    SCOPED_TRACE(section);
    const std::vector<DocField>& rows = Table(section);
    std::vector<const DocField*> outer;
    for (const DocField& r : rows)
      if (!WithinAnother(rows, r)) outer.push_back(&r);
    for (const ReadField& f : reads) {
      bool held = false;
      for (const DocField* r : outer) {
        if (!Meets(*r, f)) continue;
        if (r->unread())
          ADD_FAILURE() << "the engine reads " << Shown(f) << ", which the row " << r->from << "-" << r->to
                        << " says are not read";
        else if (!Holds(*r, f))
          ADD_FAILURE() << "the engine reads " << Shown(f) << " as one field, across the edge of the row "
                        << r->name << " (" << r->from << "-" << r->to << ")";
        else if (!ReadsAs(*r, f))
          ADD_FAILURE() << "the engine reads " << Shown(f) << ", the row " << r->name << " says " << r->decimals;
        held = true;
      }
      EXPECT_TRUE(held) << "the engine reads " << Shown(f) << ", which no row of the table holds";
    }
    for (const DocField* r : outer) {
      if (r->unread()) continue;
      std::vector<ReadField> in;
      for (const ReadField& f : reads)
        if (Holds(*r, f)) in.push_back(f);
      for (int col = r->from; col <= r->to; ++col)
        if (std::none_of(in.begin(), in.end(), [col](const ReadField& f) { return f.from <= col && col <= f.to; })) {
          ADD_FAILURE() << r->name << " (" << r->from << "-" << r->to << "): the engine reads no field in column "
                        << col;
          break;
        }
      if (r->numeric() && r->decimals != "flags") {
        EXPECT_TRUE(in.size() == 1 && in[0].from == r->from && in[0].to == r->to)
            << r->name << " (" << r->from << "-" << r->to << "): a number the engine reads as " << in.size()
            << " fields";
      }
    }
    for (const DocField& r : rows) {
      if (!WithinAnother(rows, r)) continue;
      const bool read = std::any_of(reads.begin(), reads.end(),
                                    [&r](const ReadField& f) { return f.from == r.from && f.to == r.to; });
      auto letter = kBuilderLetters.find({section, r.name});
      const bool builder = letter != kBuilderLetters.end() && r.width() == 1 && letter->second(r.from);
      EXPECT_TRUE(read || builder) << r.name << " (" << r.from << "-" << r.to
                                   << "): neither a field the engine reads nor a letter the builder reads there";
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
