// The span card (column 1 '8'): a new card is an ordinary span, keyword
// "SPAN"; an edited card keeps its own keyword (a coordinate span's "COOR").
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "editors/cardfields.h"
#include "editors/fieldcodec.h"
#include "framework/datadialog.h"

struct Card8Fields {
  // Columns 7-8, which the engine reads as two characters ("01", "A1"):
  // the id without its blanks; written right-aligned.
  std::string span;
  int tLines = 0;            // 9-11, written in 10-11 (column 9 blank)
  int last = 0;              // 1: "LAST" in 13-16
  std::string remarks;       // 18-73, at most 56 characters
  int newLines = 0;          // 1: "YES" in 74-76
};

// The fields the dialog shows, by control.
extern const std::vector<cards::CardField> kCard8Fields;

Card8Fields ParseCard8(std::string_view line);
// A new card; an edited card (card not empty) keeps its own text but for
// the fields whose value changed.
CardLine FormatCard8(const Card8Fields& f, std::string_view card = {});

// Dialog 144, "TRANSVERSE LINE DATA -CARD8".
class CCard8 : public fw::DataDialog {
  Q_OBJECT
 public:
  enum { IDD = 144 };
  CCard8(int resourceId, QWidget* parent);
  Card8Fields m_fields;
};
