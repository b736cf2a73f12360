// The crown card of superelevated lanes (column 1 '5', columns 2-4
// blank): the ten offsets from the main line, in card order.
#pragma once

#include <string_view>
#include <vector>

#include "editors/cardfields.h"
#include "editors/fieldcodec.h"
#include "framework/datadialog.h"

struct Card5LaneFields {
  // S.R.INS., S.R. 1, INS.PIV., S.R. 2, S.R. 3 (8 columns each from
  // column 5), then S.R.OUTS., S.R. 4, OUTS.PIV., S.R. 5, S.R. 6 (7 columns
  // each from column 45); all with 4 decimals.
  double offset[10] = {};
};

// The fields the dialog shows, by control.
extern const std::vector<cards::CardField> kCard5LaneFields;

Card5LaneFields ParseCard5Lanes(std::string_view line);
CardLine FormatCard5Lanes(const Card5LaneFields& f);

// Dialog 142, "S.E. LANE DEFINITIONS -CARD5".
class CCard5se : public fw::DataDialog {
  Q_OBJECT
 public:
  enum { IDD = 142 };
  CCard5se(int units, int resourceId, QWidget* parent);
  Card5LaneFields m_fields;
};
