// The END card that closes a block of longitudinal lines.
#pragma once

#include "editors/lines/card7.h"

// Dialog 161, "END DATA".
class CCard7end : public Card7Dialog {
  Q_OBJECT
 public:
  enum { IDD = 161 };
  CCard7end(int resourceId, QWidget* parent);
};
