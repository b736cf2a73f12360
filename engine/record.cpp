/*
 * Builds report records in memory: each field overwrites the last line at column pos_, padding it
 * with blanks, nl() opens a new line, and Report::put writes each line ending in CR LF.
 */
#include "record.h"

#include "numtext.h"

namespace dg {

Rec& Rec::text(std::string_view s) {
    std::string& line = lines_.back();
    // The line only grows when needed, so columns already written beyond this field survive a
    // backward T or TL move.
    if (line.size() < pos_ + s.size()) line.resize(pos_ + s.size(), ' ');
    line.replace(pos_, s.size(), s);
    pos_ += s.size();
    return *this;
}

Rec& Rec::A(std::string_view s, int width) {
    if (width <= 0) return *this;
    std::size_t w = static_cast<std::size_t>(width);
    if (w > s.size()) return text(std::string(w - s.size(), ' ') + std::string(s));
    return text(s.substr(0, w));
}

Rec& Rec::A(const Word& w, int width) { return A(w.view(), width); }

Rec& Rec::I(long long v, int w) { return text(formatInt(v, w)); }

Rec& Rec::F(double v, int w, int d) { return text(formatFixed(v, w, d)); }

Rec& Rec::nl() {
    lines_.emplace_back();
    pos_ = 0;
    return *this;
}

void Report::put(const Rec& r) {
    for (const std::string& line : r.lines()) {
        out_.write(line.data(), static_cast<std::streamsize>(line.size()));
        out_.write("\r\n", 2);
    }
}

}  // namespace dg
