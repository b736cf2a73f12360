// The crown card (column 1 '5') in its three forms, told apart by columns
// 2-4: "PAR" for a parabolic crown, "LVL" for a level crown (which has no
// fields), anything else (the builder writes blanks) for superelevated
// lanes.
#pragma once

#include <string_view>

#include "editors/fieldcodec.h"
#include "framework/datadialog.h"

// Chooser values, in the chooser's button order.
enum Card5Form { kCard5Parabolic = 0, kCard5Lanes = 1, kCard5Level = 2 };

// The form of a card being edited as the engine reads it, by the whole
// code of columns 2-4, letter case and all: "PAR" the parabolic crown,
// "LVL" the level crown, any other code ("PRA", "lvl", "X", blanks) the
// lanes, with their ten offsets and a superelevation table after them.
Card5Form Card5FormOfLine(std::string_view line);

CardLine FormatCard5Level();

inline constexpr const char* kLevelCrownMessage = "Level Crowns have no entries to edit";

// Dialog 139, "CROWN & LANE DEFINITIONS -CARD5".
class CCard5 : public fw::ChooserDialog {
  Q_OBJECT
 public:
  enum { IDD = 139 };
  CCard5(int resourceId, QWidget* parent);
};
