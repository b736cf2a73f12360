// The ahead bent parallel to the back bent, through a station or at a normal distance (PREV).
#pragma once

#include "editors/span/cardb.h"

// Dialog 150, "Bent Data- Previous Line Definition".
class CCardA : public BentDialog {
  Q_OBJECT
 public:
  enum { IDD = 150 };
  CCardA(int units, int resourceId, QWidget* parent);
};
