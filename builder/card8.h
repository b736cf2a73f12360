// The span card (column 1 '8') of an ordinary span, keyword "SPAN".
#pragma once

#include <string>
#include <string_view>

#include "fieldcodec.h"
#include "framework/datadialog.h"

struct Card8Fields {
  int span = 0;              // columns 7-8
  int tLines = 0;            // 10-11 (column 9 blank)
  int last = 0;              // 1: "LAST" in 13-16
  std::string remarks;       // 18-73, at most 56 characters
  int newLines = 0;          // 1: "YES" in 74-76
};

Card8Fields ParseCard8(std::string_view line);
CardLine FormatCard8(const Card8Fields& f);

// Dialog 144, "TRANSVERSE LINE DATA -CARD8".
class CCard8 : public fw::DataDialog {
  Q_OBJECT
 public:
  enum { IDD = 144 };
  CCard8(int resourceId, QWidget* parent);
  Card8Fields m_fields;
};
