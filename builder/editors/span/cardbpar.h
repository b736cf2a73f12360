// The bent parallel to a reference line at a normal distance (PARL).
#pragma once

#include "editors/span/cardb.h"

// Dialog 147, "Bent Data- Parallel to R.L. @ Normal Distance".
class CCardBParl : public BentDialog {
  Q_OBJECT
 public:
  enum { IDD = 147 };
  CCardBParl(int units, int resourceId, QWidget* parent);
};
