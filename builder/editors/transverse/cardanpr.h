// The T-line at an angle to a longitudinal line, at a proportion of it (ANGL PROP).
#pragma once

#include "editors/transverse/cardt.h"

// Dialog 168, "ANGL/PROP DATA".
class CCardanpr : public TCardDialog {
  Q_OBJECT
 public:
  enum { IDD = 168 };
  CCardanpr(int resourceId, QWidget* parent);
};
