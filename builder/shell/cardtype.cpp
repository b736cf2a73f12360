#include "shell/cardtype.h"

#include "engine/card.h"

const char* const kCardTypeTexts[kCardTypeCount] = {
    "Problem ID. and Measurement Definition   Create this card first!",
    "Location Data",
    "Horizontal Curve Data",
    "Vertical Curve Data -Stations",
    "Vertical Curve Data -Grades and Elevations",
    "Crown/S.E. Lane Definitions",
    "Superelevation Data",
    "Longitudinal Line Data",
    "Span Identification",
    "Back Bent Data",
    "Ahead Bent Data",
    "Transverse Line Data",
};

CardEditor EditorForType(int cardType) {
  static const CardEditor editors[kCardTypeCount] = {
      CardEditor::Problem, CardEditor::Card1,    CardEditor::Card2,     CardEditor::Card3,
      CardEditor::Card4,   CardEditor::Card5,    CardEditor::Card6,     CardEditor::Card7,
      CardEditor::Card8,   CardEditor::BackBent, CardEditor::AheadBent, CardEditor::Transverse,
  };
  if (cardType < 0 || cardType >= kCardTypeCount) return CardEditor::None;
  return editors[cardType];
}

CardEditor EditorForLine(std::string_view line) {
  char kind = line.empty() ? ' ' : line[0];
  switch (kind) {
    case '*':
    case 'E':
    case 'M': return CardEditor::Problem;
    case 'B': return CardEditor::BackBent;
    case 'A': return CardEditor::AheadBent;
    case 'T': return CardEditor::Transverse;
    default:
      if (kind >= '1' && kind <= '8') return EditorForType(kind - '0');
      return CardEditor::None;
  }
}

int UnitsOfDeck(const std::vector<std::string>& cards) {
  // The engine takes the units from its first title card, passing over the
  // blank cards before it; one it refuses for its column 2 (report units
  // other than B, E or M) leaves them to a later '*' card: English.
  for (const std::string& card : cards) {
    if (dg::atTitlePlace(card) == dg::TitlePlace::Blank) continue;
    const char reportUnits = card.size() > 1 ? card[1] : ' ';
    return card[0] == 'M' && (reportUnits == 'B' || reportUnits == 'E' || reportUnits == 'M') ? 1 : 0;
  }
  return 0;
}
