// The T-line through two points by coordinates (PTPT COOR); point 2 is on the coordinate continuation card, which the builder does not write.
#pragma once

#include "editors/transverse/cardt.h"

// Dialog 171, "PTPT/COOR DATA".
class CCardptco : public TCardDialog {
  Q_OBJECT
 public:
  enum { IDD = 171 };
  CCardptco(int resourceId, QWidget* parent);
};
