// The card list view: the cards under an 80-column ruler, the card type
// choice, Add, Insert, Delete and double-click editing, and the units flag
// the card editors are handed (editors/cardeditor.h).
#pragma once

#include <string>
#include <vector>

#include "editors/cardline.h"
#include "shell/cardtype.h"
#include "framework/formview.h"

class QButtonGroup;
class CDgnbldDoc;
namespace fw {
class ListBox;
}

class CDgnbldView : public fw::FormView {
  Q_OBJECT
 public:
  explicit CDgnbldView(CDgnbldDoc& doc, QWidget* parent = nullptr);

  CDgnbldDoc& GetDocument() const;

  // Command handlers.
  void OnAddCard();
  void OnInsertCard();
  void OnDeleteCard();
  void OnDblclkCardList();
  void OnUpdate() override;

  // Data exchange with the card type radio group.
  void UpdateData(bool save);

  fw::ListBox* m_cardList;
  int m_cardType = -1;  // 0..11, -1 none chosen
  int m_units = 0;      // 0 English, 1 metric

  QButtonGroup* cardTypeGroup() const { return typeGroup_; }
  QWidget* ruler() const { return ruler_; }

 private:
  std::vector<std::string> Lines() const;
  // Runs the editor with this view as its host; 0 for CardEditor::None.
  int RunEditor(CardEditor editor, CardLine& line, int editing);
  void FinishChange();
  // The line's number and its first columns, as a message names a card.
  static constexpr size_t kCardNamedColumns = 20;
  std::string CardNamed(int at) const;
  bool RefuseWhenFull();
  QButtonGroup* typeGroup_;
  QWidget* ruler_;
};
