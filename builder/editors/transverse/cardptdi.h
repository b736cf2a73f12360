// The T-line through two points at distances along longitudinal lines (PTPT DIST).
#pragma once

#include "editors/transverse/cardt.h"

// Dialog 169, "PTPT/DIST DATA".
class CCardptdi : public TCardDialog {
  Q_OBJECT
 public:
  enum { IDD = 169 };
  CCardptdi(int units, int resourceId, QWidget* parent);
};
