/*
 * Edits the crown card in whichever of its three forms applies. For a new card a chooser picks the
 * form; for an edited card Card5FormOfLine reads it from columns 2-4. The lanes and parabolic
 * forms each run their own data dialog through RunAndKeep. A level card is written with no dialog,
 * and editing one only shows a message.
 */
#include "editors/crown/card5.h"

#include "editors/crown/card5par.h"
#include "editors/crown/card5se.h"
#include "editors/cardrules.h"
#include "editors/cardeditor.h"
#include "framework/platform.h"

Card5Form Card5FormOfLine(std::string_view line) {
  const std::string code = FieldText(line, 2, 3);
  return code == "PAR" ? kCard5Parabolic : code == "LVL" ? kCard5Level : kCard5Lanes;
}

CardLine FormatCard5Level() {
  CardLine line = NewCardLine('5');
  WriteText(line, 2, 3, "LVL");
  return line;
}

CCard5::CCard5(int resourceId, QWidget* parent)
    : ChooserDialog(resourceId, parent, "CROWN & LANE DEFINITIONS -CARD5", "Crown / Lane Type",
                    {{1036, "Parabolic Crown"}, {1037, "SuperElevated Lanes"}, {1038, "Level Crown"}}) {}

int EditCard5(EditorHost host, CardLine& line, int editing) {
  int form = -1;
  if (editing) {
    form = Card5FormOfLine(line);
  } else {
    CCard5 chooser(CCard5::IDD, host.parent);
    form = chooser.Choose();
  }
  switch (form) {
    case kCard5Lanes: {
      CCard5se dlg(host.units, CCard5se::IDD, host.parent);
      if (editing) dlg.m_fields = ParseCard5Lanes(line);
      return cards::RunAndKeep(dlg, line, editing, FormatCard5Lanes, kCard5LaneFields);
    }
    case kCard5Parabolic: {
      CCard5Par dlg(host.units, CCard5Par::IDD, host.parent);
      if (editing) dlg.m_fields = ParseCard5Par(line);
      return cards::RunAndKeep(dlg, line, editing, FormatCard5Par, kCard5ParFields);
    }
    case kCard5Level:
      // Editing a level card changes nothing: the message is shown and 0 leaves the line as it
      // was.
      if (editing) {
        fw::MessageBox(kLevelCrownMessage, fw::Buttons::Ok, fw::Icon::None, host.parent);
        return 0;
      }
      // A new level card needs no input, so only column 1 and the LVL code are written.
      line = FormatCard5Level();
      return 1;
    default: return 0;  // chooser cancelled or nothing chosen
  }
}
