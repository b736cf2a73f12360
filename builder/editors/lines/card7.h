// The longitudinal line cards (column 1 '7'): ten line types and the END
// card that closes a block, told by the type word in columns 4-6. The
// record, its parse and write, the base of the seven data dialogs and the
// kind chooser. The builder neither numbers the cards nor checks a block:
// the engine does.
#pragma once

#include <string>
#include <string_view>
#include <vector>
#include <utility>

#include "editors/cardfields.h"
#include "editors/fieldcodec.h"
#include "framework/datadialog.h"

// Chooser values, in the chooser's button order.
enum Card7Kind {
  kCard7Crd, kCard7Arc, kCard7Rlg, kCard7Par, kCard7Pia, kCard7Pib,
  kCard7Cos, kCard7Stp, kCard7Ctp, kCard7Cor, kCard7End,
};
inline constexpr int kCard7Kinds = 11;

struct Card7Fields {
  int lineNumber = 0;         // columns 2-3
  std::string referenceLine;  // 7-8 (RLG, PIA, PIB, PAR), at most 2 characters
  // DR, STA, TR, Y2 in 9-18, 19-28, 29-38, 39-48, 4 decimals, as far as the kind has them.
  double value[4] = {0, 0, 0, 0};
  int skip = 0;               // column 49: '1' when set
  std::string remarks;        // 50-79 (29 characters for PAR, STP and CTP)
  int symbology = -1;         // column 80: -1 none, 0 'B', 1 'C', 2 'E', 3 'S'
};

// The type word of a kind ("CRD" .. "END").
const char* Card7Word(int kind);

// The fields the dialogs of every kind show, by control.
extern const std::vector<cards::CardField> kCard7Fields;

// The kind by the exact type word of columns 4-6 (any unknown word, END
// among them, is the END kind) and the fields that kind has.
std::pair<int, Card7Fields> ParseCard7(std::string_view line);
// The END card ends after its type word (6 characters); every other card
// keeps each field in its columns up to the symbology letter in 80.
CardLine FormatCard7(int kind, const Card7Fields& f);

// The fields the longitudinal line dialogs share, each added where the dialog has it.
class Card7Dialog : public fw::DataDialog {
  Q_OBJECT
 public:
  Card7Fields m_fields;

 protected:
  Card7Dialog(int resourceId, QWidget* parent, const char* caption, int units)
      : DataDialog(resourceId, parent, caption, units) {}
  void addSequence(int id, fw::IntRule rule);
  void addReferenceLine();
  // Value k (0 to 3), no range of its own: only its 10 columns bound it.
  void addValue(int k, const char* label, fw::UnitLabel unit = fw::kFeetOrMetres);
  void addSkip();
  void addRemarks(int maxChars);
  void addSymbology();
};

// Dialog 158, "LONGITUDINAL LINE DATA".
class CCard7 : public fw::ChooserDialog {
  Q_OBJECT
 public:
  enum { IDD = 158 };
  CCard7(int resourceId, QWidget* parent);
};
