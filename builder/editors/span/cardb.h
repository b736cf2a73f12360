// The bent cards of a span, back ('B') and ahead ('A'): one layout, four
// types each told by columns 5-8 (SKEW, PARL, PSTA, and SAME on the back
// bent or PREV on the ahead bent). The record, its parse and write, the
// base of the five data dialogs, the back bent chooser and the editing
// steps both bent editors share.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editors/cardeditor.h"
#include "editors/cardrules.h"
#include "editors/cardfields.h"
#include "editors/fieldcodec.h"
#include "framework/datadialog.h"

// Chooser values; the fourth type is SAME on the back bent, PREV on the ahead bent.
enum BentType { kBentSkew = 0, kBentParl = 1, kBentPsta = 2, kBentFourth = 3 };

struct BentFields {
  int railing = 0;            // column 2: '1' when the bent meets the railing lines
  std::string number;         // 3-4, text as the engine reads it (A1 is a bent number), blanks around it dropped
  double station = 0;         // 9-18, 4 decimals
  cards::SignedAngle angle;   // 19-26, the packed skew angle
  double normalDistance = 0;  // 27-36, 4 decimals
  std::string remarks;        // 37-49, at most 13 characters
  int symbology = -1;         // column 50: -1 none, 0 'B', 1 'C', 2 'S'
  cards::SkipFlags skips{};   // 51-80
};

// The type of a bent card of kind 'B' or 'A' being edited, by columns 5-8:
// SKEW, PARL and PSTA, and SAME on a back bent or PREV on an ahead bent;
// nothing for a word no bent dialog offers (PREV on a back bent, say).
std::optional<BentType> BentTypeOfLine(std::string_view line, char kind);

// The fields the dialogs of every type show, by control.
extern const std::vector<cards::CardField> kBentFields;

// kind: 'B' or 'A'. Only the fields the type's dialog has are read; the
// angle is the whole number of columns 19-26 as the engine reads and
// unpacks it.
BentFields ParseBentCard(std::string_view line, char kind, BentType type);
// A new card: the keyword follows the type (and, for the fourth, the kind).
// An edited card (card not empty) keeps its own text but for the fields
// whose value changed.
CardLine FormatBentCard(char kind, BentType type, const BentFields& f, std::string_view card = {});

// The fields the bent data dialogs share, each added where the dialog has it.
class BentDialog : public fw::DataDialog {
  Q_OBJECT
 public:
  BentFields m_fields;

 protected:
  BentDialog(int resourceId, QWidget* parent, const char* caption, int units = 0)
      : DataDialog(resourceId, parent, caption, units) {}
  void addRailing();
  // The bent number is text to the engine: any two characters.
  void addNumber(int id);
  void addStation(const char* label, fw::DoubleRule rule);
  // degrees bounds the signed degrees (a negative angle, which the engine
  // takes on every bent type, carries its sign there); minutes and seconds
  // are not negative.
  void addSkewAngle(const char* label, fw::IntRule degrees, fw::DoubleRule seconds);
  void addNormalDistance(fw::DoubleRule rule);
  void addRemarks();
  void addSymbologyAndSkips();
};

// Dialog 145, "Back Bent Definition".
class CCardB : public fw::ChooserDialog {
  Q_OBJECT
 public:
  enum { IDD = 145 };
  CCardB(int resourceId, QWidget* parent);
};

// The steps of both bent editors: the type from the chooser when adding
// (-1: nothing is made) or from the card when editing, then its dialog.
int EditBentCard(EditorHost host, char kind, int chosenType, CardLine& line, int editing);
