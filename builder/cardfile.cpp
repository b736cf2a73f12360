#include "cardfile.h"

namespace {

bool EndsLine(char c) { return c == '\r' || c == '\n' || c == '\t' || c == '\0'; }

// Anything but line ends left after reading stopped is a card not taken.
bool HoldsData(std::string_view rest) {
  for (char c : rest)
    if (c != '\r' && c != '\n' && c != '\0') return true;
  return false;
}

}  // namespace

CardsRead ReadCards(std::string_view bytes) {
  CardsRead result;
  size_t i = 0;
  while (i < bytes.size() && !EndsLine(bytes[i])) {
    if (static_cast<int>(result.cards.size()) == kMaxCards) break;
    std::string card(kCardColumns, ' ');
    size_t start = i;
    while (i < bytes.size() && !EndsLine(bytes[i])) ++i;
    std::string_view line = bytes.substr(start, i - start);
    card.replace(0, std::min(line.size(), card.size()), line.substr(0, kCardColumns));
    // Column 81 is a blank in the cards the builder writes and carries no
    // meaning; text past it would be lost.
    if (line.size() > kCardColumns + 1 &&
        line.substr(kCardColumns + 1).find_first_not_of(' ') != std::string_view::npos)
      result.whole = false;
    result.cards.push_back(std::move(card));
    if (i < bytes.size()) {
      char end = bytes[i++];
      if (end != '\n' && i < bytes.size() && bytes[i] == '\n') ++i;
    }
  }
  if (HoldsData(bytes.substr(i))) result.whole = false;
  return result;
}

std::string WriteCards(const std::vector<std::string>& cards) {
  std::string out;
  for (const std::string& card : cards) {
    out += card;
    out += "\r\n";
  }
  return out;
}
