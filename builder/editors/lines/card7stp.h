// The straight and curve tapers (STP, CTP).
#pragma once

#include "editors/lines/card7.h"

// Dialog 155, "STP/CTP DATA".
class CCard7Stp : public Card7Dialog {
  Q_OBJECT
 public:
  enum { IDD = 155 };
  CCard7Stp(int units, int resourceId, QWidget* parent);
};
