// The horizontal curve card (column 1 '2') in its metric layout: three
// radii in metres and the P.C. and P.T. stations of curve 2.
#pragma once

#include <string_view>
#include <vector>

#include "editors/cardfields.h"
#include "editors/fieldcodec.h"
#include "framework/datadialog.h"

struct Card2MetFields {
  double radius[3] = {0, 0, 0};  // columns 2-9, 20-27, 38-45, 3 decimals
  double pcStation = 0;          // 10-19
  double ptStation = 0;          // 28-37
};

// The fields the dialog shows, by control.
extern const std::vector<cards::CardField> kCard2MetFields;

Card2MetFields ParseCard2Met(std::string_view line);
CardLine FormatCard2Met(const Card2MetFields& f);

// Dialog 135, "HORIZ. CURVE DATA".
class CCard2Met : public fw::DataDialog {
  Q_OBJECT
 public:
  enum { IDD = 135 };
  CCard2Met(int resourceId, QWidget* parent);
  Card2MetFields m_fields;
};
