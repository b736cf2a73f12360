// The line parallel to a reference line (PAR).
#pragma once

#include "editors/lines/card7.h"

// Dialog 154, "PAR DATA".
class CCard7Par : public Card7Dialog {
  Q_OBJECT
 public:
  enum { IDD = 154 };
  CCard7Par(int units, int resourceId, QWidget* parent);
};
