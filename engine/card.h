// The record reader: one card (one line of the input file) read field by
// field, as the card layouts are written: A, I and F fields of a width,
// X skips and T moves (also back to a column already read).
//
//     Card c = in.read();
//     Word kind = c.A(1);  c.X(3);  p.NPROB = c.A(4);
//     double sta = c.T(11).F(10, 4);
//
// Columns past the end of a short line read as blanks. A numeric field
// that is not a number throws CardConversionError: the run ends there.
#pragma once

#include <istream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "word.h"

namespace dg {

// A numeric field on a card could not be read ("input conversion error").
struct CardConversionError : std::runtime_error {
    long cardNumber;
    explicit CardConversionError(long n)
        : std::runtime_error("input conversion error"), cardNumber(n) {}
};

// The input ended where a card of a problem was needed.
struct EndOfInputError : std::runtime_error {
    long cardNumber;  // number of the card that was expected
    explicit EndOfInputError(long n)
        : std::runtime_error("end-of-file during read"), cardNumber(n) {}
};

// Columns of a card; a longer line's further bytes are never read.
constexpr std::size_t kCardColumns = 80;

// What a card is to the run where it looks for the next problem's title
// card: after a problem, at each card it skips after a failed one, and
// (where a 9 is a title card, which fails) at the run's first card. The
// engine's run ends by it and the builder reads where that run ends by it.
enum class TitlePlace {
    Blank,  // only blanks in its 80 columns (an empty line too): passed over
    End,    // 9 in column 1: the run ends
    Card,   // any other card
};
TitlePlace atTitlePlace(std::string_view columns);

// A field read from a card: its columns and how they were read, 'A' as
// text (a single column looked at too), 'I' as a whole number, 'F' as a
// number with `decimals` implied decimals. A source given a list notes
// there every field read from its cards: the layouts the card reference
// documents are compared with these.
struct FieldRead {
    long card;
    int col;
    int width;
    char how;
    int decimals;
};
using FieldReads = std::vector<FieldRead>;

class Card {
public:
    Card() = default;
    Card(std::string bytes, long number, FieldReads* reads = nullptr)
        : bytes_(std::move(bytes)), number_(number), reads_(reads) {}

    Card& T(int col) { pos_ = col < 1 ? 0 : col - 1; return *this; }
    Card& X(int n) { pos_ = n < 0 && static_cast<std::size_t>(-n) > pos_ ? 0 : pos_ + n; return *this; }

    Word A(int w);                 // text into a 4-character word
    std::string Astr(int w);       // text of w characters as it stands
    int I(int w);                  // whole number
    double F(int w, int d);        // decimal number, d implied decimals

    char column(int col) const;    // the byte in a column (blank past the end)
    TitlePlace titlePlace() const; // atTitlePlace of its columns; column 1 read
    const std::string& bytes() const { return bytes_; }
    long number() const { return number_; }

private:
    std::string take(int w, char how, int decimals = 0);
    void note(std::size_t at, int w, char how, int decimals) const;

    std::string bytes_;
    long number_ = 0;
    std::size_t pos_ = 0;
    FieldReads* reads_ = nullptr;
};

// The input file as a sequence of cards.
class CardSource {
public:
    explicit CardSource(std::istream& in) : in_(in) {}

    // The next card, or nothing at the end of the file.
    std::optional<Card> tryRead();
    // The next card where one must follow: the end throws EndOfInputError.
    Card read();
    // Gives a card back: the next read returns it again, from column 1.
    void putBack(const Card& c) { pending_ = Card(c.bytes(), c.number(), reads_); }
    // Notes every field read from the cards to come in `reads`.
    void noteReads(FieldReads* reads) { reads_ = reads; }

    long cardsRead() const { return count_; }

private:
    std::istream& in_;
    long count_ = 0;
    std::optional<Card> pending_;  // a card given back, read again next
    FieldReads* reads_ = nullptr;
};

}  // namespace dg
