#include "card.h"

#include "fault_watch.h"
#include "numtext.h"

namespace dg {

void Card::note(std::size_t at, int w, char how, int decimals) const {
    if (reads_ && w > 0) reads_->push_back({number_, static_cast<int>(at) + 1, w, how, decimals});
}

std::string Card::take(int w, char how, int decimals) {
    note(pos_, w, how, decimals);
    std::string s(static_cast<std::size_t>(w < 0 ? 0 : w), ' ');
    for (std::size_t i = 0; i < s.size(); ++i) {
        std::size_t at = pos_ + i;
        if (at < bytes_.size()) s[i] = bytes_[at];
    }
    pos_ += s.size();
    return s;
}

Word Card::A(int w) {
    std::string s = take(w, 'A');
    // A field wider than a word keeps its rightmost four characters.
    if (s.size() > 4) s.erase(0, s.size() - 4);
    return Word(s);
}

std::string Card::Astr(int w) { return take(w, 'A'); }

int Card::I(int w) {
    auto v = parseCardInt(take(w, 'I'));
    if (!v) throw CardConversionError(number_);
    return *v;
}

double Card::F(int w, int d) {
    auto v = parseCardReal(take(w, 'F', d), d);
    if (!v) throw CardConversionError(number_);
    watchNumberRead(*v);
    return *v;
}

char Card::column(int col) const {
    std::size_t at = static_cast<std::size_t>(col - 1);
    if (col >= 1) note(at, 1, 'A', 0);
    return col >= 1 && at < bytes_.size() ? bytes_[at] : ' ';
}

TitlePlace Card::titlePlace() const {
    note(0, 1, 'A', 0);
    return atTitlePlace(bytes_);
}

TitlePlace atTitlePlace(std::string_view columns) {
    columns = columns.substr(0, kCardColumns);
    if (columns.find_first_not_of(' ') == std::string_view::npos) return TitlePlace::Blank;
    return columns[0] == '9' ? TitlePlace::End : TitlePlace::Card;
}

std::optional<Card> CardSource::tryRead() {
    if (pending_) {
        std::optional<Card> c = std::move(pending_);
        pending_.reset();
        return c;
    }
    // A card is 80 columns: the rest of a longer line is passed over
    // unkept, so a line of any length costs no memory. One byte past
    // column 80 is kept to tell a CR that ends the line (not part of the
    // card) from one inside it.
    constexpr std::size_t kKept = kCardColumns + 1;
    std::streambuf* buf = in_.rdbuf();
    if (!in_.good() || buf == nullptr) return std::nullopt;
    std::string line;
    line.reserve(kKept);
    std::size_t length = 0;
    int ch = buf->sbumpc();
    if (ch == std::char_traits<char>::eof()) {
        in_.setstate(std::ios::eofbit | std::ios::failbit);
        return std::nullopt;
    }
    for (; ch != std::char_traits<char>::eof() && ch != '\n'; ch = buf->sbumpc(), ++length)
        if (line.size() < kKept) line.push_back(static_cast<char>(ch));
    if (ch == std::char_traits<char>::eof()) in_.setstate(std::ios::eofbit);
    if (length == line.size() && !line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > kCardColumns) line.resize(kCardColumns);
    return Card(std::move(line), ++count_, reads_);
}

Card CardSource::read() {
    auto c = tryRead();
    if (!c) throw EndOfInputError(count_ + 1);
    return *c;
}

}  // namespace dg
