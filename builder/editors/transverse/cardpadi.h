// The T-line parallel to a bent at a distance along a longitudinal line (PARL DIST).
#pragma once

#include "editors/transverse/cardt.h"

// Dialog 165, "PARL/DIST DATA".
class CCardpadi : public TCardDialog {
  Q_OBJECT
 public:
  enum { IDD = 165 };
  CCardpadi(int units, int resourceId, QWidget* parent);
};
