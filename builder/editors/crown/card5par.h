// The parabolic crown card (column 1 '5', "PAR" in columns 2-4).
#pragma once

#include <string_view>
#include <vector>

#include "editors/cardfields.h"
#include "editors/fieldcodec.h"
#include "framework/datadialog.h"

struct Card5ParFields {
  double gutter = 0;        // columns 13-20: crown to the gutter
  double apex = 0;          // 21-28: main line to the apex of the crown
  double controlPoint = 0;  // 29-36: crown to the control point
  double drop = 0;          // 37-44: drop to the control point, inches or mm
};

// The fields the dialog shows, by control.
extern const std::vector<cards::CardField> kCard5ParFields;

Card5ParFields ParseCard5Par(std::string_view line);
CardLine FormatCard5Par(const Card5ParFields& f);

// Dialog 140, "PARABOLIC CROWN DATA -CARD5".
class CCard5Par : public fw::DataDialog {
  Q_OBJECT
 public:
  enum { IDD = 140 };
  CCard5Par(int units, int resourceId, QWidget* parent);
  Card5ParFields m_fields;
};
