// Helpers of the card editor tests: columns of a card, and a card laid out
// by hand from the engine's column table.
#pragma once

#include <string>
#include <string_view>

#include "editors/fieldcodec.h"

inline std::string Cols(const CardLine& line, int from, int to) {
  CardLine padded = line;
  if (padded.size() < static_cast<size_t>(to)) padded.resize(static_cast<size_t>(to), ' ');
  return padded.substr(static_cast<size_t>(from - 1), static_cast<size_t>(to - from + 1));
}

// A card of blanks with each text placed at its first column.
struct Laid {
  CardLine line = CardLine(80, ' ');
  Laid& at(int col, const std::string& text) {
    line.replace(static_cast<size_t>(col - 1), text.size(), text);
    return *this;
  }
  operator CardLine() const { return line; }
  operator std::string_view() const { return line; }
};
