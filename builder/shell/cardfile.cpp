#include "shell/cardfile.h"

namespace {

bool EndsLine(char c) { return c == '\r' || c == '\n' || c == '\t' || c == '\0'; }

}  // namespace

bool CardReader::Feed(std::string_view bytes) {
  for (char c : bytes)
    if (!Take(c)) return false;
  return true;
}

bool CardReader::Take(char c) {
  if (state_ == State::AfterLineEnd) {
    state_ = State::LineStart;
    if (c == '\n') return true;  // the LF of a CR, TAB or NUL ending the line
  }
  if (state_ == State::LineStart) {
    // An empty line, a TAB or NUL at the start of a line, or a full deck
    // ends the file.
    if (EndsLine(c) || result_.cards.size() == static_cast<size_t>(kMaxCards)) {
      state_ = State::Tail;
    } else {
      card_.assign(kCardColumns, ' ');
      column_ = 0;
      state_ = State::InLine;
    }
  }
  switch (state_) {
    case State::InLine:
      if (EndsLine(c)) {
        result_.cards.push_back(card_);
        state_ = c == '\n' ? State::LineStart : State::AfterLineEnd;
      } else {
        if (column_ < static_cast<size_t>(kCardColumns)) card_[column_] = c;
        // Column 81 is a blank in the cards the builder writes and carries
        // no meaning; text past it would be lost.
        else if (column_ > static_cast<size_t>(kCardColumns) && c != ' ')
          result_.whole = false;
        ++column_;
      }
      return true;
    case State::Tail:
      // Anything but line ends after the last card is a card not taken.
      if ((c != '\r' && c != '\n' && c != '\0') || ++tail_ > kTailLimit) {
        result_.whole = false;
        state_ = State::Done;
        return false;
      }
      return true;
    default:
      return false;
  }
}

CardsRead CardReader::Finish() {
  if (state_ == State::InLine) result_.cards.push_back(card_);
  state_ = State::Done;
  return std::move(result_);
}

CardsRead ReadCards(std::string_view bytes) {
  CardReader reader;
  reader.Feed(bytes);
  return reader.Finish();
}

std::string WriteCards(const std::vector<std::string>& cards) {
  std::string out;
  for (const std::string& card : cards) {
    out += card;
    out += "\r\n";
  }
  return out;
}
