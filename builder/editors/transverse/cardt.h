// The transverse line card (column 1 'T'): eleven forms, one per pair of
// the LINE word (columns 4-7) and the CODE word (8-11). The record, its
// parse and write, the base of the eleven data dialogs, the form chooser,
// and the five form editors, one per LINE word. The builder neither
// numbers the T cards nor checks their count: the engine does.
#pragma once

#include <string>
#include <string_view>
#include <vector>
#include <utility>

#include "editors/cardrules.h"
#include "editors/cardfields.h"
#include "editors/fieldcodec.h"
#include "framework/datadialog.h"

struct EditorHost;

// Chooser values, in the chooser's button order.
enum TCardKind {
  kTParlNorm, kTParlDist, kTParlProp, kTAnglDist, kTAnglProp, kTPtptDist,
  kTPtptProp, kTPtptCoor, kTSkewStat, kTConsDist, kTConsProp,
};
inline constexpr int kTCardKinds = 11;

struct TCardFields {
  int lineNumber = 0;        // columns 2-3
  int bent1 = -1;            // column 12: 0 Bent A ('A'), 1 Bent B ('B'), -1 none (any other letter)
  double value1 = 0;         // 13-22, 4 decimals
  std::string refLine1;      // 23-24
  double value2 = 0;         // 25-32, 4 decimals (PTPT forms)
  cards::SignedAngle angle;  // 25-32, the packed angle (ANGL and SKEW forms)
  int bent2 = -1;            // column 33, as bent1 (PTPT/DIST, PTPT/PROP)
  std::string refLine2;      // 34-35
  int railingFlag = 0;       // column 36: "Ignore in Output Data"
  std::string remarks;       // 37-50 (37-49 on CONS/DIST)
  cards::SkipFlags skips{};  // 51-80
};

// The form of a card by its LINE and CODE words; -1 for an unknown LINE word.
int TCardKindOf(std::string_view lineWord, std::string_view codeWord);
// True when the engine takes the CODE word with the LINE word (SKEW takes
// any); a card of another pair fails in the engine and no form shows it.
bool TCardPairKnown(std::string_view lineWord, std::string_view codeWord);

// The fields the dialogs of every form show, by control.
extern const std::vector<cards::CardField> kTCardFields;

// The form (-1 for an unknown LINE word, then no field is read) and the
// fields that form has.
std::pair<int, TCardFields> ParseTCard(std::string_view line);
// The keyword pair follows the form, whatever the card held before. A new
// card with no bent chosen gets Bent B's letter.
CardLine FormatTCard(int kind, const TCardFields& f);
// The card a dialog opened on a card writes: a bent left unchosen (the
// card held a letter the engine refuses) writes a blank, so the kept-card
// step keeps the card's letter, and Bent B chosen writes 'B'.
CardLine FormatEditedTCard(int kind, const TCardFields& f);

// The fields the transverse line dialogs share, each added where the dialog has it.
class TCardDialog : public fw::DataDialog {
  Q_OBJECT
 public:
  TCardFields m_fields;

 protected:
  TCardDialog(int resourceId, QWidget* parent, const char* caption, int units = 0)
      : DataDialog(resourceId, parent, caption, units) {}
  void addLineNumber(fw::IntRule rule = fw::IntRange(0, 99, 2));
  void addBent1(const char* title = "Reference Bent");
  void addValue1(int id, const char* label, fw::DoubleRule rule, fw::UnitLabel unit = fw::kNoUnit);
  void addRefLine1(const char* label);
  void addValue2(int id, const char* label, fw::DoubleRule rule, fw::UnitLabel unit = fw::kNoUnit);
  void addAngle(const char* degreesLabel);
  void addPoint2(const char* refLineLabel);  // point 2's bent and line
  // "Ignore in Output Data", the remarks and the thirty skips.
  void addCommon(int remarksMax = 14);
};

// Dialog 163, "TRANSVERSE LINE DATA".
class CCardT : public fw::ChooserDialog {
  Q_OBJECT
 public:
  enum { IDD = 163 };
  CCardT(int resourceId, QWidget* parent);
};

// The form editors, one per LINE word: code is the card's columns 8-11
// (used when editing), kind the chooser's value (used when adding, -1
// when editing). Result as the editor contract.
int EditTParlCard(EditorHost host, CardLine& line, std::string_view code, int kind, int editing);
int EditTAnglCard(EditorHost host, CardLine& line, std::string_view code, int kind, int editing);
int EditTPtptCard(EditorHost host, CardLine& line, std::string_view code, int kind, int editing);
int EditTSkewCard(EditorHost host, CardLine& line, std::string_view code, int kind, int editing);
int EditTConsCard(EditorHost host, CardLine& line, std::string_view code, int kind, int editing);
