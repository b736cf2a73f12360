// The T-line parallel to a bent at a normal distance (PARL NORM).
#pragma once

#include "editors/transverse/cardt.h"

// Dialog 164, "PARL/NORM DATA".
class CCardpano : public TCardDialog {
  Q_OBJECT
 public:
  enum { IDD = 164 };
  CCardpano(int units, int resourceId, QWidget* parent);
};
