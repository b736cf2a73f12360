// The railing and the lines through an intersection ahead or back (RLG, PIA, PIB).
#pragma once

#include "editors/lines/card7.h"

// Dialog 153, "RLG/PIA/PIB DATA".
class CCard7Rlg : public Card7Dialog {
  Q_OBJECT
 public:
  enum { IDD = 153 };
  CCard7Rlg(int units, int resourceId, QWidget* parent);
};
