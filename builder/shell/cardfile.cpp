#include "shell/cardfile.h"

#include <algorithm>
#include <string_view>

#include "engine/card.h"

bool EndsTheRun(const std::string& card, bool continuation) {
  return !continuation && dg::atTitlePlace(card) == dg::TitlePlace::End && std::string_view(card).substr(std::min<std::size_t>(3, card.size()), 3) != "END";
}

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
    return true;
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
  // The empty lines after a 9 card are blank cards once a card follows.
  for (; blanks_ > 0; --blanks_)
    if (!AddCard(std::string(kCardColumns, ' '))) return false;
  if (result_.cards.size() == static_cast<size_t>(kMaxCards))
    return StopAt(CardsRead::Stop::CardLimit, result_.cards.size() + 1);
  card_.assign(kCardColumns, ' ');
  return true;
}

bool CardReader::AddCard(const std::string& card) {
  if (result_.cards.size() == static_cast<size_t>(kMaxCards))
    return StopAt(CardsRead::Stop::CardLimit, result_.cards.size() + 1);
  result_.cards.push_back(card);
  afterNine_ = EndsTheRun(card, place_.Next(card));
  return true;
}

bool CardReader::EndLine() {
  ++lines_;
  if (column_ == 0) return EmptyLine();
  column_ = 0;
  // Room for the card was made when it started.
  return AddCard(card_);
}

bool CardReader::EmptyLine() {
  if (!afterNine_) return AddCard(std::string(kCardColumns, ' '));
  if (++blanks_ <= kTailLimit) return true;
  return StopAt(CardsRead::Stop::EmptyLines, lines_);
}

bool CardReader::StopAt(CardsRead::Stop why, size_t line) {
  result_.whole = false;
  result_.stop = why;
  result_.stopLine = line;
  done_ = true;
  return false;
}

CardsRead CardReader::Finish() {
  if (!done_) {
    // A line without a line end is a card; a CR at the very end ends it,
    // and alone on its line it is an empty line.
    if (column_ > 0) {
      AddCard(card_);
    } else if (cr_) {
      ++lines_;
      EmptyLine();
    }
  }
  done_ = true;
  return std::move(result_);
}

CardsRead ReadCards(std::string_view bytes) {
  CardReader reader;
  reader.Feed(bytes);
  return reader.Finish();
}

std::string NotReadWholeText(const CardsRead& read) {
  if (read.whole) return "";
  const size_t n = read.cards.size();
  std::string text = n == 1 ? "Only the first card of the file was read"
                            : "Only the first " + std::to_string(n) + " cards of the file were read";
  const std::string line = std::to_string(read.stopLine);
  if (read.stop == CardsRead::Stop::CardLimit)
    text += ": the reading stopped at its line " + line + ", as a document holds no more than " +
            std::to_string(kMaxCards) + " cards.";
  else
    text += ": the reading stopped at its line " + line + ", empty line " +
            std::to_string(CardReader::kTailLimit + 1) + " after the 9 card of line " +
            std::to_string(n) + "; what comes after it is not known.";
  return text + " Saving it will not keep the rest.";
}

std::string WriteCards(const std::vector<std::string>& cards) {
  std::string out;
  for (const std::string& card : cards) {
    out += card;
    out += "\r\n";
  }
  return out;
}
