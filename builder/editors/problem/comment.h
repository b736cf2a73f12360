// The problem identification card (column 1 'E' or 'M') and its comment
// cards (column 1 '*'): the fields, their parse and write, and the dialog.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "editors/cardfields.h"
#include "editors/fieldcodec.h"
#include "framework/datadialog.h"

struct ProblemCardFields {
  int inputUnits = -1;       // -1 none (a comment card), 0 English, 1 metric
  int outputUnits = -1;      // -1 none, 0 English, 1 metric
  std::string number;        // columns 5-8, also on a '*' card
  std::string title;         // columns 9-76
  int cont = 0;              // 1: "CONT" in columns 77-80
};

// The fields the dialog shows, by control.
extern const std::vector<cards::CardField> kProblemCardFields;

// The check box is set only for "CONT", the word the engine looks for.
ProblemCardFields ParseProblemCard(std::string_view line);
// A new card; an edited card (card not empty) keeps its own text but for
// the fields whose value changed: columns 2-4 of a continuation card, a
// 'B' (or any other letter) in column 2, the last letters of a long title
// in columns 77-80.
CardLine FormatProblemCard(const ProblemCardFields& f, std::string_view card = {});

// Dialog 133, "Problem Identification".
class CComment : public fw::DataDialog {
  Q_OBJECT
 public:
  enum { IDD = 133 };
  CComment(int resourceId, QWidget* parent);
  ProblemCardFields m_fields;
};
