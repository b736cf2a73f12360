// The T-line through two points at proportions of longitudinal lines (PTPT PROP).
#pragma once

#include "editors/transverse/cardt.h"

// Dialog 170, "PTPT/PROP DATA".
class CCardptpr : public TCardDialog {
  Q_OBJECT
 public:
  enum { IDD = 170 };
  CCardptpr(int resourceId, QWidget* parent);
};
