// Reading back the rows of a report, and running a whole deck into a
// report with a fixed date and time, for the tests of whole problems.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "driver.h"
#include "numtext.h"

namespace dg::testreport {

inline std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The report of a deck, run in-process with a fixed clock.
inline std::string runDeckText(const std::string& deck, const std::string& name = "TEST.INP") {
    Problem p;
    initConstants(p);
    std::istringstream in(deck);
    CardSource src(in);
    std::ostringstream out;
    Report rep(out);
    runDeck(p, src, rep, RunClock{1, 2, 2026, 3, 4}, name);
    return out.str();
}

inline std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> v;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t e = text.find("\r\n", at);
        if (e == std::string::npos) e = text.size();
        v.push_back(text.substr(at, e - at));
        at = e + 2;
    }
    return v;
}

inline std::string cols(const std::string& s, int from, int to) {
    std::string padded = s + std::string(200, ' ');
    return padded.substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(to - from + 1));
}

inline double number(const std::string& field) {
    auto v = parseCardReal(field, 0);
    return v ? *v : NAN;
}

// "hhh+tu.uuuu" as a station; the sign is that of the hundreds.
inline double station(const std::string& field) {
    const std::size_t plus = field.find('+');
    if (plus == std::string::npos) return NAN;
    const double hundreds = number(field.substr(0, plus));
    const double rest = number(field.substr(plus + 1));
    const bool negative = field.substr(0, plus).find('-') != std::string::npos;
    return negative ? hundreds * 100 - rest : hundreds * 100 + rest;
}

// "ddd-mm-ss.s" as degrees, the sign that of the degrees; a following
// sign line (a lone "-") makes a 0-degree angle negative.
inline double angle(const std::string& field, bool signLine) {
    const std::size_t first = field.find('-', field.find_first_not_of(' ') + 1);
    if (first == std::string::npos) return NAN;
    const std::string d = field.substr(0, first);
    const double deg = number(d);
    const double minutes = number(field.substr(first + 1, 2));
    const double seconds = number(field.substr(first + 4));
    const bool negative = d.find('-') != std::string::npos || signLine;
    const double mag = std::fabs(deg) + minutes / 60 + seconds / 3600;
    return negative ? -mag : mag;
}

// One crossing or end row of a longitudinal line table.
struct Row {
    std::string label;  // "B  1", "T  3" (columns 1-6 without the blanks)
    double sta = 0, elev = 0, dtml = 0, dtbt = 0, dtpp = 0, angleDeg = 0, x = 0, y = 0;
    bool star = false;
};

inline std::string trimmed(const std::string& s) {
    const std::size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// The rows of table "LONG. LINE n" of the span whose heading holds
// spanTitle ("SPAN  1 OUTPUT DATA").
inline std::vector<Row> lineTable(const std::vector<std::string>& lines, const std::string& spanTitle,
                                  int n) {
    std::vector<Row> rows;
    std::size_t i = 0;
    while (i < lines.size() && lines[i].find(spanTitle) == std::string::npos) ++i;
    const std::string title = "LONG. LINE" + formatInt(n, 3);
    while (i < lines.size() && lines[i].find(title) == std::string::npos) ++i;
    for (i += 3; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        const std::string head = cols(l, 1, 4);
        if (head != "  T " && head != "  B ") {
            if (trimmed(l) == "-") continue;
            break;
        }
        Row r;
        r.label = trimmed(cols(l, 3, 3)) + trimmed(cols(l, 5, 6));
        r.sta = station(cols(l, 7, 21));
        r.elev = number(cols(l, 22, 32));
        r.star = l.size() >= 33 && l[32] == '*';
        r.dtml = number(cols(l, 34, 43));
        r.dtbt = number(cols(l, 44, 53));
        r.dtpp = number(cols(l, 54, 63));
        const bool sign = i + 1 < lines.size() && trimmed(lines[i + 1]) == "-";
        r.angleDeg = angle(cols(l, 64, 76), sign);
        r.x = number(cols(l, 77, 88));
        r.y = number(cols(l, 89, 100));
        rows.push_back(r);
    }
    return rows;
}

// A deck of the test data and its golden report: data/<base>.inp and
// data/<base>.RPT. When the report differs, it is written to
// <base>.actual.RPT in the working directory for a look at the change.
struct GoldenRun {
    std::string report, golden;
    std::vector<std::string> lines;
    bool matches() const { return report == golden; }
};

inline GoldenRun runGolden(const std::string& base) {
    const std::string dir = DG_TESTDATA_DIR;
    GoldenRun g;
    g.report = runDeckText(slurp(dir + "/" + base + ".inp"), base + ".INP");
    g.golden = slurp(dir + "/" + base + ".RPT");
    g.lines = splitLines(g.report);
    if (!g.matches()) std::ofstream(base + ".actual.RPT", std::ios::binary) << g.report;
    return g;
}

// A test over one golden deck: load(base) in SetUp.
class GoldenDeckTest : public ::testing::Test {
protected:
    void load(const std::string& base) {
        run = runGolden(base);
        lines = run.lines;
    }
    GoldenRun run;
    std::vector<std::string> lines;
};

}  // namespace dg::testreport
