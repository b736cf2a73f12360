#include "shell/cardfile.h"

bool CardReader::Feed(std::string_view bytes) {
  for (char c : bytes)
    if (!Take(c)) return false;
  return true;
}

bool CardReader::Take(char c) {
  if (done_) return false;
  if (cr_) {
    cr_ = false;
    if (c == '\n') return EndLine();
    // A CR not ending the line is a character of the card.
    if (!Column('\r')) return false;
  }
  if (c == '\n') return EndLine();
  if (c == '\r') {
    cr_ = true;
    return column_ > 0 || CountTail();
  }
  return Column(c);
}

bool CardReader::Column(char c) {
  if (column_ == 0 && !StartCard()) return false;
  if (column_ < static_cast<size_t>(kCardColumns))
    card_[column_] = c;
  // Blanks past column 80 carry nothing (the builder's own cards have an
  // 81st); anything else there is never read by the engine and is lost.
  else if (c != ' ')
    result_.cutPastColumn80 = true;
  ++column_;
  return true;
}

bool CardReader::StartCard() {
  // The empty lines before this card are blank cards.
  for (; blanks_ > 0; --blanks_) {
    if (result_.cards.size() == static_cast<size_t>(kMaxCards)) break;
    result_.cards.emplace_back(kCardColumns, ' ');
  }
  if (blanks_ > 0 || result_.cards.size() == static_cast<size_t>(kMaxCards)) {
    result_.whole = false;
    done_ = true;
    return false;
  }
  card_.assign(kCardColumns, ' ');
  tail_ = 0;
  return true;
}

bool CardReader::EndLine() {
  if (column_ == 0) {
    ++blanks_;
    return CountTail();
  }
  result_.cards.push_back(card_);
  column_ = 0;
  return true;
}

bool CardReader::CountTail() {
  if (++tail_ <= kTailLimit) return true;
  result_.whole = false;
  done_ = true;
  return false;
}

CardsRead CardReader::Finish() {
  // A line without a line end is a card; a CR at the very end ends it.
  if (!done_ && column_ > 0) result_.cards.push_back(card_);
  done_ = true;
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
