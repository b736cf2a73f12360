// The profile station card (column 1 '3'): the stations of the points of
// vertical intersection Z, 1 and 2.
#pragma once

#include <string_view>
#include <vector>

#include "editors/cardfields.h"
#include "editors/fieldcodec.h"
#include "framework/datadialog.h"

struct Card3Fields {
  double pvi[3] = {0, 0, 0};  // columns 2-11, 12-21, 22-31
};

// The fields the dialog shows, by control.
extern const std::vector<cards::CardField> kCard3Fields;

Card3Fields ParseCard3(std::string_view line);
CardLine FormatCard3(const Card3Fields& f);

// Dialog 137, "VERT. CURVE DATA -CARD3".
class CCard3 : public fw::DataDialog {
  Q_OBJECT
 public:
  enum { IDD = 137 };
  CCard3(int resourceId, QWidget* parent);
  Card3Fields m_fields;
};
