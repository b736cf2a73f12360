// The back bent that is the preceding span's ahead bent (SAME): only its symbology and skips.
#pragma once

#include "editors/span/cardb.h"

// Dialog 149, "SAME BENT".
class CCardBSame : public BentDialog {
  Q_OBJECT
 public:
  enum { IDD = 149 };
  CCardBSame(int resourceId, QWidget* parent);
};
