// The curve offset line (COS).
#pragma once

#include "editors/lines/card7.h"

// Dialog 162, "COS DATA".
class CCard7Cos : public Card7Dialog {
  Q_OBJECT
 public:
  enum { IDD = 162 };
  CCard7Cos(int units, int resourceId, QWidget* parent);
};
