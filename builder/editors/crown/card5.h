// The crown card (column 1 '5') in its three forms, told apart by columns
// 2-4: blanks for superelevated lanes, "PAR" for a parabolic crown, "LVL"
// for a level crown (which has no fields).
#pragma once

#include <string_view>

#include "editors/fieldcodec.h"
#include "framework/datadialog.h"

// Chooser values, in the chooser's button order.
enum Card5Form { kCard5Parabolic = 0, kCard5Lanes = 1, kCard5Level = 2 };

// The form of a card being edited, by column 2 alone: a blank the lanes,
// 'P' the parabolic crown, anything else the level crown.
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
