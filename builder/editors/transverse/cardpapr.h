// The T-line parallel to a bent at a proportion of a longitudinal line (PARL PROP).
#pragma once

#include "editors/transverse/cardt.h"

// Dialog 166, "PARL/PROP DATA".
class CCardpapr : public TCardDialog {
  Q_OBJECT
 public:
  enum { IDD = 166 };
  CCardpapr(int resourceId, QWidget* parent);
};
