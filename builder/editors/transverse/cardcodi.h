// Points at a constant distance along every longitudinal line (CONS DIST).
#pragma once

#include "editors/transverse/cardt.h"

// Dialog 173, "CONS/DIST DATA".
class CCardcodi : public TCardDialog {
  Q_OBJECT
 public:
  enum { IDD = 173 };
  CCardcodi(int units, int resourceId, QWidget* parent);
};
