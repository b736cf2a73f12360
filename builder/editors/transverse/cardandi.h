// The T-line at an angle to a longitudinal line, at a distance along it (ANGL DIST).
#pragma once

#include "editors/transverse/cardt.h"

// Dialog 167, "ANGL/DIST DATA".
class CCardandi : public TCardDialog {
  Q_OBJECT
 public:
  enum { IDD = 167 };
  CCardandi(int units, int resourceId, QWidget* parent);
};
