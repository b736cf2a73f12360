// The twelve card types of the card list, the editor for each, the editor
// a card line is edited with, and the units flag of a deck.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "editors/cardeditor.h"

inline constexpr int kCardTypeCount = 12;

// Radio button texts of the card types 0 to 11.
extern const char* const kCardTypeTexts[kCardTypeCount];

// The editor of card type 0..11; None for any other value (-1: no type).
CardEditor EditorForType(int cardType);

// The editor a line is edited with, by its column 1: '*', 'E' or 'M' the
// problem identification editor, '1'..'8', 'B', 'A', 'T' theirs; None for
// any other character. A blank column 1 (an empty line's missing column
// too) has no editor: such a card is mostly a coordinate continuation
// card, and the problem editor would make it a '*' card, which the engine
// takes for the next problem's title after a failure. A card in the
// continuation card's place is known by that place (shell/coordcont.h),
// before its column 1 is looked at.
CardEditor EditorForLine(std::string_view line);

// 1 (metric) when the first card that is not blank is an 'M' title card
// the engine accepts, else 0 (English): the input units the engine will
// take from the file.
int UnitsOfDeck(const std::vector<std::string>& cards);
