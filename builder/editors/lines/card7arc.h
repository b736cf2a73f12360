// The chord and arc lines (CRD, ARC): an offset from the alignment.
#pragma once

#include "editors/lines/card7.h"

// Dialog 151, "ARC/CRD DATA".
class CCard7Arc : public Card7Dialog {
  Q_OBJECT
 public:
  enum { IDD = 151 };
  CCard7Arc(int units, int resourceId, QWidget* parent);
};
