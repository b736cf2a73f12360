// The horizontal curve card (column 1 '2') in its English layout: three
// degrees of curve and the P.C. and P.T. stations of curve 2. Which layout
// a card is read and written in follows the units flag alone.
#pragma once

#include <string_view>
#include <vector>

#include "editors/cardfields.h"
#include "editors/fieldcodec.h"
#include "framework/datadialog.h"

struct Card2EngFields {
  int deg[3] = {0, 0, 0};        // columns 2-3, 20-21, 38-39
  int min[3] = {0, 0, 0};        // 4-5, 22-23, 40-41
  double sec[3] = {0, 0, 0};     // 6-9, 24-27, 42-45, 2 decimals
  double pcStation = 0;          // 10-19
  double ptStation = 0;          // 28-37
};

// The fields the dialog shows, by control.
extern const std::vector<cards::CardField> kCard2EngFields;

Card2EngFields ParseCard2Eng(std::string_view line);
CardLine FormatCard2Eng(const Card2EngFields& f);

// Dialog 136, "HORIZ. CURVE DATA -CARD2".
class CCard2Eng : public fw::DataDialog {
  Q_OBJECT
 public:
  enum { IDD = 136 };
  CCard2Eng(int resourceId, QWidget* parent);
  Card2EngFields m_fields;
};
