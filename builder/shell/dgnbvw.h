// The card list view: the cards under an 80-column ruler, the card type
// choice, Add, Insert, Delete and double-click editing, and the units flag
// the card editors use. The card editors are members of the view.
//
// The editor contract, the same for every card editor:
//   int EditX(CardLine& line, int editing);
// editing 1: line holds the card to edit (parse it into the dialog);
// editing 0: a new card is made (the dialog keeps its initial values).
// Run the dialog with DoModal(); when its OK flag m_ok is 1, build the card
// into line (editors/fieldcodec.h: start from NewCardLine, write each field
// at its columns) and return 1; otherwise return 0 and leave line alone. Card
// types with several forms ask for the form with a fw::ChooserDialog when
// adding (cancelled or nothing chosen: return 0) and take it from the
// card's keyword when editing. m_units (0 English, 1 metric) is passed to
// the dialogs that show unit labels, as their units argument.
#pragma once

#include <string>
#include <vector>

#include "shell/cardline.h"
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

  // Card editors (one source unit each); the contract is above.
  int EditProblemCard(CardLine& line, int editing);
  int EditCard1(CardLine& line, int editing);
  int EditCard2(CardLine& line, int editing);
  int EditCard3(CardLine& line, int editing);
  int EditCard4(CardLine& line, int editing);
  int EditCard5(CardLine& line, int editing);
  int EditCard6(CardLine& line, int editing);
  int EditCard7(CardLine& line, int editing);
  int EditCard8(CardLine& line, int editing);
  int EditBackBentCard(CardLine& line, int editing);
  int EditAheadBentCard(CardLine& line, int editing);
  int EditTransverseCard(CardLine& line, int editing);

  // Runs the editor; 0 for CardEditor::None.
  int RunEditor(CardEditor editor, CardLine& line, int editing);

  fw::ListBox* m_cardList;
  int m_cardType = -1;  // 0..11, -1 none chosen
  int m_units = 0;      // 0 English, 1 metric

  QButtonGroup* cardTypeGroup() const { return typeGroup_; }
  QWidget* ruler() const { return ruler_; }

 private:
  std::vector<std::string> Lines() const;
  void FinishChange();
  // The line's number and its first columns, as a message names a card.
  static constexpr size_t kCardNamedColumns = 20;
  std::string CardNamed(int at) const;
  bool RefuseWhenFull();
  QButtonGroup* typeGroup_;
  QWidget* ruler_;
};
