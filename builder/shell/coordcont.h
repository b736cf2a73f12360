// The coordinate continuation card: the card right after a T card of a
// line through two points given by coordinates, which the engine reads as
// point 2 of that line whatever its column 1 holds. It has no kind letter
// of its own, so it is known by its place alone.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// A T card whose point 2 follows it: 'T' in column 1, the LINE word PTPT
// and the CODE word COOR, compared as the engine compares them.
bool IsCoordinateTCard(std::string_view card);

// Follows a deck card by card, from its first: whether each card stands
// where the engine reads a coordinate continuation card. Such a card is
// never a T card itself, so the card after it is read afresh.
class ContinuationPlace {
 public:
  // Takes the next card; true when it stands in that place.
  bool Next(std::string_view card) {
    const bool continuation = pending_;
    pending_ = !continuation && IsCoordinateTCard(card);
    return continuation;
  }

 private:
  bool pending_ = false;
};

// True when card `at` of the deck stands in that place (its T card is
// card at - 1).
bool IsContinuationCard(const std::vector<std::string>& deck, int at);

// Why Insert puts no card at such a place: the new card would be read as
// point 2, and the continuation card as the next T card.
inline constexpr const char* kInsertAtContinuationCard =
    "Nothing is inserted: the highlighted line is the coordinate continuation card of the T card "
    "above it, and the engine reads the card in this place as point 2 of that T card. Insert "
    "above the T card, or below its continuation card.";
