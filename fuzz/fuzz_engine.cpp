// The engine's whole run on an in-memory deck: every card read, every
// problem solved, the report written to memory with a fixed date and time.
//
// What must hold for any deck:
// - the run ends normally (with or without ERROR lines), or by an
//   unreadable card or an early end of the input, and then the report's
//   last record is the abort line; never by a fault of the engine itself;
// - no table index ever leaves its bounds: the engine turns one into
//   ERROR 16 to stay safe, but it is a fault of the engine, not of the deck;
// - a value that is not finite ends a problem only when the deck holds a
//   number out of the moderate range below: from moderate numbers such a
//   value is a division or a function's domain the engine forgot to guard;
// - a problem that ends without error printed no value that is not finite
//   (it would show as asterisks in a report that looks complete);
// - every record ends with CR LF and is at most 133 columns, the widest
//   row of the report (the bent and T-line echo rows, whose 30 line skips
//   fill columns 74-133);
// - an ERROR line carries one of the engine's error numbers, 1 to 17 (0
//   would be a failure whose cause was never set);
// - the same deck run again in the same process gives the same report:
//   nothing of one run is left over for the next;
// - a run that ends normally gives the same report and end, and as many
//   console lines (which may name a card by its number), with blank lines
//   (empty, of blanks, with LF and CR LF) before the deck and after it:
//   they stand where a title card is expected, or after the run's end,
//   and are passed over.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "check.h"
#include "driver.h"
#include "fault_watch.h"

namespace {

constexpr std::size_t kWidestRow = 133;
constexpr std::string_view kAbortStart = " *** RUN ENDED: ";
constexpr int kLastErrorNumber = 17;

// A deck's numbers are moderate when every number read from its cards is
// 0 or between these magnitudes (a tiny one is no more moderate than a
// huge one: 1e-300 degrees of curve is a radius past any double). A value
// the engine refuses is judged by the numbers read up to then, the only
// ones it can come from. The engine's arithmetic on them stays far from
// overflow: the conversions to its units scale a number by at most
// 100 (a metric taper to a rate per 100 ft; metres to feet is 3.3), a
// radius is 100 over a degree of curve in radians (at most 6e9 ft from
// 1e-6 degrees), and squares and products of a few such values stay below
// 1e40, nowhere near the 1e308 where a double overflows. So a value that
// is not finite comes from a division by zero or a root or arc function
// outside its domain, which every such operation must guard.
constexpr double kModerateLargest = 1e6;
constexpr double kModerateSmallest = 1e-6;

// What the hooks saw in the current run.
struct Seen {
    bool moderate = true;        // every number read so far is moderate
    long printedNonFinite = 0;   // in the current problem
};
Seen seen;

void onIndexFault() { FUZZ_CHECK(false, "table index outside its bounds"); }

void onNonFinite() {
    FUZZ_CHECK(!seen.moderate, "value not finite from a deck of moderate numbers");
}

void onNumberRead(double v) {
    const double a = std::fabs(v);
    if (a != 0 && !(a >= kModerateSmallest && a < kModerateLargest)) seen.moderate = false;
}

void onPrintedNonFinite() { ++seen.printedNonFinite; }

void onProblemEnded(bool solved) {
    FUZZ_CHECK(!solved || seen.printedNonFinite == 0,
               "a problem solved without error printed a value that is not finite");
    seen.printedNonFinite = 0;
}

// " ERROR nnn PROB. NO. xxxx": the error line of a failed problem.
void checkErrorLine(std::string_view line) {
    if (line.size() != 24 || line.substr(0, 6) != " ERROR" || line.substr(9, 11) != " PROB. NO. ")
        return;
    std::string_view digits = line.substr(6, 3);
    int n = 0;
    bool seenDigit = false;
    for (char c : digits) {
        if (c == ' ' && !seenDigit) continue;
        if (c < '0' || c > '9') return;  // not an error line but an echoed text
        n = n * 10 + (c - '0');
        seenDigit = true;
    }
    FUZZ_CHECK(seenDigit && n >= 1 && n <= kLastErrorNumber, "ERROR line with an unknown error number");
}

struct Run {
    dg::RunResult result;
    std::string report;
    std::string console;
};

Run runOnce(const std::string& deck) {
    seen = Seen{};
    std::istringstream in(deck);
    std::ostringstream out;
    // A fresh problem state each run, as the engine's main program has.
    auto p = std::make_unique<dg::Problem>();
    dg::CardSource cards(in);
    dg::Report rep(out);
    Run r;
    std::ostringstream console;
    r.result = dg::runDeck(*p, cards, rep, dg::RunClock{1, 2, 2026, 3, 4}, "FUZZ.INP", dg::engineSteps(), console);
    r.report = out.str();
    r.console = console.str();
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    dg::faultWatch = {onIndexFault, onNonFinite, onNumberRead, onPrintedNonFinite, onProblemEnded};
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string deck(reinterpret_cast<const char*>(data), size);
    const Run r = runOnce(deck);
    FUZZ_CHECK(r.result.end != dg::RunEnd::InternalError, "run ended by a fault of the engine");

    std::string_view rest = r.report;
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
    if (r.result.end != dg::RunEnd::Normal)
        FUZZ_CHECK(last.substr(0, kAbortStart.size()) == kAbortStart, "early end without the abort line");

    const Run again = runOnce(deck);
    FUZZ_CHECK(again.report == r.report && again.result.end == r.result.end &&
                   again.result.cardNumber == r.result.cardNumber,
               "the same deck run again gives another report");

    if (r.result.end == dg::RunEnd::Normal) {
        // The LF first ends a last line that has none (a CR before it
        // having ended it already).
        const Run padded = runOnce("\n   \r\n" + deck + "\n\r\n  \n");
        const auto lines = [](const std::string& s) { return std::count(s.begin(), s.end(), '\n'); };
        FUZZ_CHECK(padded.report == r.report && lines(padded.console) == lines(r.console) &&
                       padded.result.end == dg::RunEnd::Normal,
                   "blank lines before or after a deck change its run");
    }
    return 0;
}
