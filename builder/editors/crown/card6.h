// The superelevation card (column 1 '6'): the kind of the break in
// columns 2-6, its station and the rates of the six lanes.
#pragma once

#include <string_view>
#include <vector>

#include "editors/cardfields.h"
#include "editors/fieldcodec.h"
#include "framework/datadialog.h"

struct Card6Fields {
  int type = -1;         // -1 none, 0 "CONST", 1 "START", 2 intermediate (blanks), 3 "FINIS"
  double station = 0;    // columns 7-16, 4 decimals
  double rate[6] = {};   // 17-22, 23-28, ... 47-52, 4 decimals each
};

// The fields the dialog shows, by control.
extern const std::vector<cards::CardField> kCard6Fields;

Card6Fields ParseCard6(std::string_view line);
CardLine FormatCard6(const Card6Fields& f);

// Dialog 143, "S.E. DATA -CARD6".
class CCard6 : public fw::DataDialog {
  Q_OBJECT
 public:
  enum { IDD = 143 };
  CCard6(int units, int resourceId, QWidget* parent);
  Card6Fields m_fields;
};
