#include "shell/coordcont.h"

#include "engine/card.h"

bool IsCoordinateTCard(std::string_view card) {
  // The engine's own reader: its words and its blanks past a short line.
  dg::Card c{std::string(card), 0};
  return c.A(1) == dg::Word("T") && c.T(4).A(4) == dg::Word("PTPT") && c.A(4) == dg::Word("COOR");
}

bool IsContinuationCard(const std::vector<std::string>& deck, int at) {
  ContinuationPlace place;
  for (int i = 0; i < at && i < static_cast<int>(deck.size()); ++i) place.Next(deck[i]);
  return at >= 0 && at < static_cast<int>(deck.size()) && place.Next(deck[at]);
}
