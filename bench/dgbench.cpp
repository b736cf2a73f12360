// Generates an input file of many bridge problems, runs dgex on it and
// reports the time and the peak memory of the run; then does the same
// with an input several times larger. The engine works problem by
// problem, so its peak memory must not grow with the input.
//
//     dgbench [problems] [spans per problem] [growth factor]
//
// Exit status 0 when every problem of both runs solved (no ERROR line).
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "numtext.h"

// Passed to posix_spawn so that dgex runs with the benchmark's own environment.
extern char** environ;

namespace {

// A card built column by column; numbers are written with their point,
// right-aligned in their fields.
class CardLine {
public:
    // Every card starts as 80 blanks. Text reaching past column 80 lengthens the string instead of
    // being cut.
    CardLine() : s_(80, ' ') {}
    CardLine& text(int col, std::string_view t) {
        // Columns are 1-based: the text overwrites t.size() columns starting at col.
        s_.replace(static_cast<std::size_t>(col - 1), t.size(), t);
        return *this;
    }
    // decimals 0: a whole number (no point, which would not fit).
    CardLine& num(int col, int width, double v, int decimals) {
        // The cast truncates toward zero, so 2.7 would be written as 2. The callers here pass only
        // whole values such as 90 and 2.
        if (decimals == 0) return whole(col, width, static_cast<long long>(v));
        return text(col, dg::formatFixed(v, width, decimals));
    }
    CardLine& whole(int col, int width, long long v) { return text(col, dg::formatInt(v, width)); }
    std::string str() const {
        // Trailing blanks are trimmed so that each line ends at its last nonblank column; an
        // all-blank card becomes an empty line.
        std::string t = s_;
        while (!t.empty() && t.back() == ' ') t.pop_back();
        return t;
    }

private:
    std::string s_;
};

// One problem: a tangent, a 2-degree curve and a tangent; a profile with
// one vertical curve; lanes with a superelevation transition; six
// longitudinal lines; `spans` spans marching ahead 100 ft each.
void writeProblem(std::ostream& out, int number, int spans) {
    // For 5 spans: pt = 500 + 250 + 200 = 950 and ahead = 400 + 500 + 600 = 1500, well past the
    // 900 where the last span ends.
    const double pc = 500, pt = 500 + 50.0 * spans + 200;
    const double ahead = 400 + 100.0 * spans + 600;
    auto put = [&out](const CardLine& c) { out << c.str() << "\r\n"; };

    // Problem 1 gets "EE" in column 1 and every later one gets "*". The number wraps at 10000 to
    // fit its 4 columns.
    put(CardLine().text(1, number == 1 ? "EE" : "*").whole(5, 4, number % 10000)
            .text(9, "GENERATED BENCHMARK PROBLEM"));
    put(CardLine().text(1, "1").num(2, 10, 0, 1).num(12, 10, ahead, 1).num(22, 10, pc, 1)
            .num(32, 3, 90, 0));
    put(CardLine().text(1, "2").num(10, 10, pc, 1).num(20, 2, 2, 0).num(28, 10, pt, 1));
    put(CardLine().text(1, "3").num(2, 10, 0, 1).num(12, 10, (pc + pt) / 2, 1));
    put(CardLine().text(1, "4").num(2, 8, 100, 2).num(10, 9, 1.0, 2).num(19, 7, 200, 1)
            .num(26, 9, -1.0, 2));
    // Lanes: inside -26..0 about the grade line, outside 0..26.
    put(CardLine().text(1, "5").num(5, 8, -26, 1).num(13, 8, -14, 1).num(21, 8, 0, 1)
            .num(29, 8, -2, 1).num(37, 8, 0, 1).num(45, 7, 0, 1).num(52, 7, 12, 1)
            .num(59, 7, 0, 1).num(66, 7, 24, 1).num(73, 7, 26, 1));
    // The superelevation rates are ±0.24 from station 0 to pc-100, then change to 0.72 on both
    // sides by pc+100, and are held there to the ahead station.
    struct Se {
        const char* desc;
        double sta, in, outside;
    } table[] = {{"STAR", 0, 0.24, -0.24},
                 {"    ", pc - 100, 0.24, -0.24},
                 {"    ", pc + 100, 0.72, 0.72},
                 {"FINI", ahead, 0.72, 0.72}};
    for (const Se& s : table) {
        CardLine c;
        c.text(1, "6").text(2, s.desc).num(7, 10, s.sta, 1);
        // Six 6-column rates start at columns 17, 23, 29, 35, 41 and 47. The first three take the
        // inside rate and the last three the outside rate.
        for (int k = 0; k < 6; ++k) c.num(17 + 6 * k, 6, k < 3 ? s.in : s.outside, 2);
        put(c);
    }
    struct Line {
        const char* type;
        int ref;
        double dr;
    } lines[] = {{"CRD", 0, -20}, {"ARC", 0, 0}, {"RLG", 1, -2},
                 {"PAR", 1, 5},   {"ARC", 0, 12}, {"RLG", 5, 2}};
    int n = 0;
    for (const Line& l : lines) {
        ++n;
        put(CardLine().text(1, "7").whole(2, 2, n).text(4, l.type).whole(7, 2, l.ref)
                .num(9, 10, l.dr, 1).text(50, "GENERATED LINE"));
    }
    // After the loop n is 6, so the END card is numbered 7.
    put(CardLine().text(1, "7").whole(2, 2, n + 1).text(4, "END"));

    for (int k = 1; k <= spans; ++k) {
        // Span k starts at 400 + 100(k-1); for k = 3 that is 600, and its first T card lies at
        // midspan, 650.
        const double back = 400 + 100.0 * (k - 1);
        CardLine span;
        // k % 100 equals k here because main rejects more than 99 spans. Only the final span gets
        // "LAST" in columns 13-16.
        span.text(1, "8SPAN").whole(7, 2, k % 100).whole(9, 3, 3).text(18, "GENERATED SPAN");
        if (k == spans) span.text(13, "LAST");
        put(span);
        // Only span 1 gives a back station; each later span writes "SAME".
        if (k == 1) {
            put(CardLine().text(1, "B1 1SKEW").num(9, 10, back, 1));
        } else {
            put(CardLine().text(1, "B   SAME"));
        }
        put(CardLine().text(1, "A1").whole(3, 2, k + 1).text(5, "PREV").num(27, 10, 100, 1));
        put(CardLine().text(1, "T 1SKEWSTAT").num(13, 10, back + 50, 1).whole(25, 8, 20000)
                .text(37, "MIDSPAN"));
        put(CardLine().text(1, "T 2CONSPROPB").num(13, 10, 0.25, 2));
        put(CardLine().text(1, "T 3PARLNORMB").num(13, 10, 25, 1).text(36, "1"));
    }
}

struct RunResult {
    double seconds = 0;
    long maxRssKb = 0;
    long reportLines = 0;
    long errorLines = 0;
    bool ok = false;
};

// Spawns dgex on the input, waits for it, times the run and counts the lines of the report the run
// leaves beside the input.
RunResult runEngine(const std::filesystem::path& input) {
    RunResult r;
    std::string exe = DGEX_PATH, arg = input.string();
    std::vector<char*> argv{exe.data(), arg.data(), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    // If the spawn fails, the result comes back with ok false and zero time and memory.
    if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return r;
    int status = 0;
    rusage usage{};
    // wait4 both reaps the child and returns that child's resource usage, so the peak RSS measured
    // is dgex's and not the benchmark's.
    if (wait4(pid, &status, 0, &usage) != pid) return r;
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.maxRssKb = usage.ru_maxrss;
    // The report path is the input path with its extension replaced: BENCH1000.INP is reported in
    // BENCH1000.RPT.
    std::ifstream rpt(std::filesystem::path(input).replace_extension("RPT"), std::ios::binary);
    std::string line;
    while (std::getline(rpt, line)) {
        ++r.reportLines;
        // rfind with position 0 is a prefix test; a line counts only if it starts with " ERROR".
        if (line.rfind(" ERROR", 0) == 0) ++r.errorLines;
    }
    // A run counts as good only when dgex ended normally rather than by a signal, wrote at least
    // one report line, and wrote no ERROR line.
    r.ok = WIFEXITED(status) && r.reportLines > 0 && r.errorLines == 0;
    return r;
}

// The whole text must be a number from 1 to 1000000: "12x", "0", "" and a missing argument all
// yield the fallback.
long positive(const char* s, long fallback) {
    char* end = nullptr;
    const long v = s ? std::strtol(s, &end, 10) : 0;
    return s && end && *end == '\0' && v > 0 && v <= 1000000 ? v : fallback;
}

}  // namespace

int main(int argc, char** argv) {
    const long problems = positive(argc > 1 ? argv[1] : nullptr, 1000);
    const long spans = positive(argc > 2 ? argv[2] : nullptr, 5);
    const long growth = positive(argc > 3 ? argv[3] : nullptr, 4);
    // Span numbers are written in 2 columns of the span card, hence the limit of 99.
    if (spans > 99) {
        std::cerr << "at most 99 spans per problem\n";
        return 2;
    }
    // The process id in the directory name keeps concurrent benchmarks apart.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("dgbench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);

    bool ok = true;
    std::cout << "problems   spans    cards  seconds  peak RSS kB  report lines\n";
    // Two runs, the second growth times larger; the defaults give 1000 and 4000 problems.
    for (long n : {problems, problems * growth}) {
        const auto input = dir / ("BENCH" + std::to_string(n) + ".INP");
        long cards = 0;
        {
            // Binary mode writes each CR LF exactly as given.
            std::ofstream out(input, std::ios::binary);
            for (long p = 1; p <= n; ++p) writeProblem(out, static_cast<int>(p), static_cast<int>(spans));
            out << "9\r\n";
        }
        {
            // Cards are counted by rereading the file. Each problem has 17 + 6·spans cards, plus
            // the one closing "9", so the defaults give 47 per problem and 47001 in all.
            std::ifstream in(input, std::ios::binary);
            std::string line;
            while (std::getline(in, line)) ++cards;
        }
        const RunResult r = runEngine(input);
        std::cout << dg::formatInt(n, 8) << dg::formatInt(n * spans, 8) << dg::formatInt(cards, 9)
                  << dg::formatFixed(r.seconds, 9, 3) << dg::formatInt(r.maxRssKb, 13)
                  << dg::formatInt(r.reportLines, 14);
        if (!r.ok) std::cout << "  FAILED (" << r.errorLines << " ERROR lines)";
        std::cout << "\n";
        ok = ok && r.ok;
    }
    // Removes the generated inputs and dgex's reports with the directory.
    std::filesystem::remove_all(dir);
    return ok ? 0 : 1;
}
