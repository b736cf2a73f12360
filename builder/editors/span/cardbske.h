// The bent skewed at a station (SKEW).
#pragma once

#include "editors/span/cardb.h"

// Dialog 146, "SKEW DATA -CARDB".
class CCardBSkew : public BentDialog {
  Q_OBJECT
 public:
  enum { IDD = 146 };
  CCardBSkew(int resourceId, QWidget* parent);
};
