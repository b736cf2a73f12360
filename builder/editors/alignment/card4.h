// The grade and elevation card (column 1 '4'): the elevation at P.V.I. Z,
// three grades in percent and two lengths of vertical curve.
#pragma once

#include <string_view>
#include <vector>

#include "editors/cardfields.h"
#include "editors/fieldcodec.h"
#include "framework/datadialog.h"

struct Card4Fields {
  double elevation = 0;  // columns 2-9, 4 decimals
  double grade1 = 0;     // 10-18, 6 decimals, percent
  double lvc1 = 0;       // 19-25, 3 decimals
  double grade2 = 0;     // 26-34
  double lvc2 = 0;       // 35-41
  double grade3 = 0;     // 42-50
};

// The fields the dialog shows, by control.
extern const std::vector<cards::CardField> kCard4Fields;

Card4Fields ParseCard4(std::string_view line);
CardLine FormatCard4(const Card4Fields& f);

// Dialog 138, "VERT. CURVE DATA".
class CCard4 : public fw::DataDialog {
  Q_OBJECT
 public:
  enum { IDD = 138 };
  CCard4(int units, int resourceId, QWidget* parent);
  Card4Fields m_fields;
};
