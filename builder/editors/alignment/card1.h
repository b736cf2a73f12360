// The location card (column 1 '1'): the limiting stations of the
// structure, the reference point, its angle and the curve direction.
#pragma once

#include <string_view>
#include <vector>

#include "editors/cardfields.h"
#include "editors/fieldcodec.h"
#include "framework/datadialog.h"

struct Card1Fields {
  double back = 0;        // columns 2-11
  double ahead = 0;       // 12-21
  double refStation = 0;  // 22-31
  int refDeg = 0;         // 32-34
  int refMin = 0;         // 35-36
  double refSec = 0;      // 37-40, 2 decimals
  double refDist = 0;     // 41-50
  int direction = -1;     // column 51: -1 none, 0 left ('L'), 1 right ('R')
};

// The fields the dialog shows, by control.
extern const std::vector<cards::CardField> kCard1Fields;

Card1Fields ParseCard1(std::string_view line);
// No direction chosen writes 'R': the engine takes anything but 'L' as
// right. An edited card (card not empty) keeps its own text but for the
// fields whose value changed, the scale text in columns 52-55 too.
CardLine FormatCard1(const Card1Fields& f, std::string_view card = {});

// Dialog 134, "LOCATION DATA -CARD1".
class CCard1 : public fw::DataDialog {
  Q_OBJECT
 public:
  enum { IDD = 134 };
  CCard1(int units, int resourceId, QWidget* parent);
  Card1Fields m_fields;
};
