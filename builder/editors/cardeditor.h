// The twelve card editors, one unit each, and the one table the card list
// view runs them through. The editors know the view only by what it hands
// them here: the window their dialogs and messages belong to and the deck's
// units.
//
// The editor contract, the same for every card editor:
//   int EditX(EditorHost host, CardLine& line, int editing);
// editing 1: line holds the card to edit (parse it into the dialog);
// editing 0: a new card is made (the dialog keeps its initial values).
// Run the dialog with DoModal(); when its OK flag m_ok is 1, build the card
// into line (editors/fieldcodec.h: start from NewCardLine, write each field
// at its columns) and return 1; otherwise return 0 and leave line alone. Card
// types with several forms ask for the form with a fw::ChooserDialog when
// adding (cancelled or nothing chosen: return 0) and take it from the
// card's keyword when editing. host.units is passed to the dialogs that
// show unit labels, as their units argument.
#pragma once

#include "editors/cardline.h"

class QWidget;

// What an editor needs of the view it edits for.
struct EditorHost {
  QWidget* parent;  // of every dialog and message box the editor shows
  int units;        // 0 English, 1 metric: the input units of the deck
};

enum class CardEditor {
  None,
  Problem,
  Card1,
  Card2,
  Card3,
  Card4,
  Card5,
  Card6,
  Card7,
  Card8,
  BackBent,
  AheadBent,
  Transverse,
};

// Runs the editor by the contract above; 0 for CardEditor::None.
int RunCardEditor(CardEditor editor, EditorHost host, CardLine& line, int editing);

// The editors RunCardEditor runs, each defined in its card's unit.
int EditProblemCard(EditorHost host, CardLine& line, int editing);     // problem/comment
int EditCard1(EditorHost host, CardLine& line, int editing);           // alignment/card1
int EditCard2(EditorHost host, CardLine& line, int editing);           // alignment/card2eng
int EditCard3(EditorHost host, CardLine& line, int editing);           // alignment/card3
int EditCard4(EditorHost host, CardLine& line, int editing);           // alignment/card4
int EditCard5(EditorHost host, CardLine& line, int editing);           // crown/card5
int EditCard6(EditorHost host, CardLine& line, int editing);           // crown/card6
int EditCard7(EditorHost host, CardLine& line, int editing);           // lines/card7
int EditCard8(EditorHost host, CardLine& line, int editing);           // span/card8
int EditBackBentCard(EditorHost host, CardLine& line, int editing);    // span/cardb
int EditAheadBentCard(EditorHost host, CardLine& line, int editing);   // span/benta
int EditTransverseCard(EditorHost host, CardLine& line, int editing);  // transverse/cardt
