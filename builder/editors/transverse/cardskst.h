// The T-line skewed at a station of the alignment (SKEW STAT).
#pragma once

#include "editors/transverse/cardt.h"

// Dialog 172, "SKEW/STAT DATA".
class CCardskst : public TCardDialog {
  Q_OBJECT
 public:
  enum { IDD = 172 };
  CCardskst(int resourceId, QWidget* parent);
};
