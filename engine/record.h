// The report record writer: one record group built field by field, as the
// report layouts are written, then handed to the report in one piece.
//
//     rep.put(Rec().text(" ERROR").I(p.IERR, 3).text(" PROB. NO. ").A(p.NPROB, 4));
//
// A record ends at its last written character: blanks written by a field
// count, X and T moves alone do not. T and TL may move back; a later field
// overwrites the columns it writes. nl() ends a record ("/").
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "word.h"

namespace dg {

class Rec {
public:
    Rec() : lines_(1) {}

    Rec& text(std::string_view s);                 // a quoted literal
    Rec& A(const Word& w, int width);              // a 4-character word
    Rec& A(std::string_view s, int width);         // a string of its own length
    Rec& I(long long v, int w);
    Rec& F(double v, int w, int d);
    Rec& X(int n) { pos_ += n; return *this; }
    Rec& T(int col) { pos_ = col < 1 ? 0 : col - 1; return *this; }
    Rec& TL(int n) { pos_ = n > static_cast<int>(pos_) ? 0 : pos_ - n; return *this; }
    Rec& nl();                                     // "/": end the record

    const std::vector<std::string>& lines() const { return lines_; }

private:
    std::vector<std::string> lines_;
    std::size_t pos_ = 0;
};

// The report file: every record a line ended by CR LF.
class Report {
public:
    explicit Report(std::ostream& out) : out_(out) {}
    void put(const Rec& r);
    void blank() { put(Rec()); }
    bool good() const { return static_cast<bool>(out_); }
    void flush() { out_.flush(); }

private:
    std::ostream& out_;
};

}  // namespace dg
