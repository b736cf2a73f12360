// The units flag of a deck and the editor each card type and line gets.
#include "shell/cardtype.h"

#include <gtest/gtest.h>

namespace {

TEST(UnitsOfDeck, FollowsColumn1OfTheFirstCardThatIsNotBlank) {
  EXPECT_EQ(UnitsOfDeck({}), 0);
  // A first title card refused for its column 2 sets no units: a later '*'
  // card then runs English.
  EXPECT_EQ(UnitsOfDeck({"M"}), 0);
  EXPECT_EQ(UnitsOfDeck({"MX  1"}), 0);
  EXPECT_EQ(UnitsOfDeck({"ME  1"}), 1);
  EXPECT_EQ(UnitsOfDeck({"MB  1"}), 1);
  EXPECT_EQ(UnitsOfDeck({"MM  1   T"}), 1);
  EXPECT_EQ(UnitsOfDeck({"EE  1", "MM  2"}), 0);
  EXPECT_EQ(UnitsOfDeck({"*  comment", "M"}), 0);
  EXPECT_EQ(UnitsOfDeck({"m"}), 0);
  EXPECT_EQ(UnitsOfDeck({""}), 0);
  // Blank cards before the first title card are passed over, as the engine
  // passes them over.
  EXPECT_EQ(UnitsOfDeck({"", std::string(80, ' '), "MM  1"}), 1);
  EXPECT_EQ(UnitsOfDeck({"   ", "EM  1", "M"}), 0);
  EXPECT_EQ(UnitsOfDeck({"", ""}), 0);
}

TEST(Dispatch, CardTypesAndColumn1) {
  const CardEditor byType[] = {
      CardEditor::Problem, CardEditor::Card1,    CardEditor::Card2,     CardEditor::Card3,
      CardEditor::Card4,   CardEditor::Card5,    CardEditor::Card6,     CardEditor::Card7,
      CardEditor::Card8,   CardEditor::BackBent, CardEditor::AheadBent, CardEditor::Transverse};
  for (int t = 0; t < kCardTypeCount; ++t) EXPECT_EQ(EditorForType(t), byType[t]) << t;
  EXPECT_EQ(EditorForType(-1), CardEditor::None);
  EXPECT_EQ(EditorForType(12), CardEditor::None);

  struct Case {
    const char* line;
    CardEditor editor;
  };
  const Case lines[] = {
      {" blank", CardEditor::None},    {"*", CardEditor::Problem},
      {"EE", CardEditor::Problem},     {"M", CardEditor::Problem},
      {"", CardEditor::None},          {"1", CardEditor::Card1},
      {"5LVL", CardEditor::Card5},     {"8SPAN", CardEditor::Card8},
      {"B", CardEditor::BackBent},     {"A", CardEditor::AheadBent},
      {"T", CardEditor::Transverse},   {"9", CardEditor::None},
      {"c", CardEditor::None},         {"0", CardEditor::None},
      {"X", CardEditor::None},         {"e", CardEditor::None},
  };
  for (const Case& c : lines) EXPECT_EQ(EditorForLine(c.line), c.editor) << c.line;
}

}  // namespace
