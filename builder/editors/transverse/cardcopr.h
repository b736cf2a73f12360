// Points at a constant proportion of every longitudinal line (CONS PROP).
#pragma once

#include "editors/transverse/cardt.h"

// Dialog 174, "CONS/PROP DATA".
class CCardcopr : public TCardDialog {
  Q_OBJECT
 public:
  enum { IDD = 174 };
  CCardcopr(int units, int resourceId, QWidget* parent);
};
