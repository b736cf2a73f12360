// The line through two points given by coordinates (COR).
#pragma once

#include "editors/lines/card7.h"

// Dialog 160, "COR DATA".
class CCard7cor : public Card7Dialog {
  Q_OBJECT
 public:
  enum { IDD = 160 };
  CCard7cor(int units, int resourceId, QWidget* parent);
};
