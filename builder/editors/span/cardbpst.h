// The bent parallel to a reference line, crossing the alignment at a station (PSTA).
#pragma once

#include "editors/span/cardb.h"

// Dialog 187, "Bent Data- Parallel to R.L. @ a Station".
class CCardBPsta : public BentDialog {
  Q_OBJECT
 public:
  enum { IDD = 187 };
  CCardBPsta(int units, int resourceId, QWidget* parent);
};
