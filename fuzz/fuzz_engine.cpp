// The engine's whole run on an in-memory deck: every card read, every
// problem solved, the report written to memory with a fixed date and time.
//
// What must hold for any deck:
// - the run ends normally (with or without ERROR lines), or by an
//   unreadable card or an early end of the input, and then the report's
//   last record is the abort line; never by a fault of the engine itself;
// - every record ends with CR LF and is at most 133 columns, the widest
//   row of the report (the bent and T-line echo rows, whose 30 line skips
//   fill columns 74-133);
// - no number prints as "nan" or "inf": such a text may only be an echo
//   of the deck's own text;
// - an ERROR line carries one of the engine's error numbers, 1 to 17.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "check.h"
#include "driver.h"

namespace {

constexpr std::size_t kWidestRow = 133;
constexpr std::string_view kAbortStart = " *** RUN ENDED: ";
constexpr int kLastErrorNumber = 17;

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// " ERROR nnn PROB. NO. xxxx": the error line of a failed problem.
void checkErrorLine(std::string_view line) {
  if (line.size() != 24 || line.substr(0, 6) != " ERROR" || line.substr(9, 11) != " PROB. NO. ")
    return;
  std::string_view digits = line.substr(6, 3);
  int n = 0;
  bool seen = false;
  for (char c : digits) {
    if (c == ' ' && !seen) continue;
    if (c < '0' || c > '9') return;  // not an error line but an echoed text
    n = n * 10 + (c - '0');
    seen = true;
  }
  FUZZ_CHECK(seen && n >= 1 && n <= kLastErrorNumber, "ERROR line with an unknown error number");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string deck(reinterpret_cast<const char*>(data), size);
  std::istringstream in(deck);
  std::ostringstream out;
  // A fresh problem state each run, as the engine's main program has.
  auto p = std::make_unique<dg::Problem>();
  dg::CardSource cards(in);
  dg::Report rep(out);
  const dg::RunResult r = dg::runDeck(*p, cards, rep, dg::RunClock{1, 2, 2026, 3, 4}, "FUZZ.INP");
  FUZZ_CHECK(rep.good(), "report stream failed");
  FUZZ_CHECK(r.end != dg::RunEnd::InternalError, "run ended by a fault of the engine");

  const std::string report = out.str();
  const std::string deckLower = lower(deck);
  const std::string reportLower = lower(report);
  for (const char* word : {"nan", "inf"})
    FUZZ_CHECK(reportLower.find(word) == std::string::npos || deckLower.find(word) != std::string::npos,
               "report holds nan or inf");

  std::string_view rest = report;
  std::string_view last;
  while (!rest.empty()) {
    const std::size_t end = rest.find("\r\n");
    FUZZ_CHECK(end != std::string_view::npos, "report record without CR LF");
    const std::string_view line = rest.substr(0, end);
    FUZZ_CHECK(line.size() <= kWidestRow, "report record wider than the widest report row");
    checkErrorLine(line);
    last = line;
    rest.remove_prefix(end + 2);
  }
  if (r.end != dg::RunEnd::Normal)
    FUZZ_CHECK(last.substr(0, kAbortStart.size()) == kAbortStart, "early end without the abort line");
  return 0;
}
