// The ahead bent chooser; the ahead bent card shares the back bent's
// layout and dialogs (cardb.h), with PREV as its fourth type.
#pragma once

#include "framework/datadialog.h"

// Dialog 186, "Ahead Bent Definition".
class CBentA : public fw::ChooserDialog {
  Q_OBJECT
 public:
  enum { IDD = 186 };
  CBentA(int resourceId, QWidget* parent);
};
