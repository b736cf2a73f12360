#include "shell/dgnbvw.h"

#include <QButtonGroup>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "editors/cardeditor.h"
#include "shell/coordcont.h"
#include "shell/dgnbdoc.h"
#include "framework/latin1.h"
#include "framework/listbox.h"
#include "framework/platform.h"
#include "shell/ruler.h"

using fw::Answer;
using fw::Buttons;
using fw::Icon;

namespace {

// Qt moves the focus among a group's radio buttons by their places on the
// screen, which in the two columns of card types is not their order (Down
// from the first type lands at the top of the second column, Right from
// the foot of the first column on the first type). Here the arrows go
// through the types in their order, as in a dialog's radio group: Down
// and Right to the next type, Up and Left to the one before, stopping at
// the first and the last; the choice moves with the focus once one is made.
class TypeOrderArrows : public QObject {
 public:
  explicit TypeOrderArrows(QButtonGroup* group) : QObject(group), group_(group) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    int step = 0;
    switch (key->key()) {
      case Qt::Key_Down:
      case Qt::Key_Right: step = 1; break;
      case Qt::Key_Up:
      case Qt::Key_Left: step = -1; break;
      default: return false;
    }
    auto* from = qobject_cast<QAbstractButton*>(watched);
    const int type = from ? group_->id(from) : -1;
    if (type < 0) return false;
    if (QAbstractButton* to = group_->button(type + step)) {
      to->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
      if (from->isChecked()) to->setChecked(true);
    }
    return true;
  }

 private:
  QButtonGroup* group_;
};

}  // namespace

CDgnbldView::CDgnbldView(CDgnbldDoc& doc, QWidget* parent) : FormView(doc, parent) {
  QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  fixed.setStyleHint(QFont::Monospace);
  fixed.setFixedPitch(true);

  auto* layout = new QVBoxLayout(this);
  auto* edit = new QGroupBox("Edit Controls");
  auto* editLayout = new QVBoxLayout(edit);
  editLayout->setSpacing(0);
  m_cardList = new fw::ListBox;
  m_cardList->setObjectName("cardList");  // control 1076
  m_cardList->setFont(fixed);
  // Room for a whole card of 81 columns without scrolling.
  m_cardList->setMinimumWidth(QFontMetrics(fixed).horizontalAdvance(QString(81, '0')) +
                              2 * fw::ListBox::kTextMargin + 2 * m_cardList->frameWidth() +
                              m_cardList->verticalScrollBar()->sizeHint().width());
  m_cardList->setMinimumHeight(QFontMetrics(fixed).height() * 16);
  ruler_ = new CardRuler(m_cardList);
  editLayout->addWidget(ruler_);
  editLayout->addWidget(m_cardList, 1);
  editLayout->addSpacing(4);
  editLayout->addWidget(new QLabel("Double Click on a Line to Edit"));
  layout->addWidget(edit, 1);

  auto* types = new QGroupBox;
  auto* grid = new QGridLayout(types);
  typeGroup_ = new QButtonGroup(this);
  auto* arrows = new TypeOrderArrows(typeGroup_);
  for (int t = 0; t < kCardTypeCount; ++t) {
    auto* radio = new QRadioButton(QString::fromLatin1(kCardTypeTexts[t]));
    typeGroup_->addButton(radio, t);
    radio->installEventFilter(arrows);
    // Type 0 spans the row: it is to be made first.
    if (t == 0)
      grid->addWidget(radio, 0, 0, 1, 2);
    else
      grid->addWidget(radio, 1 + (t - 1) % 6, (t - 1) / 6);
  }
  layout->addWidget(types);

  auto* buttons = new QHBoxLayout;
  auto* add = new QPushButton("&Add Card");
  auto* insert = new QPushButton("&Insert Card");
  auto* del = new QPushButton("De&lete Card");
  add->setObjectName("addCard");
  insert->setObjectName("insertCard");
  del->setObjectName("deleteCard");
  buttons->addWidget(add);
  buttons->addWidget(insert);
  buttons->addWidget(del);
  buttons->addStretch();
  layout->addLayout(buttons);
  layout->addWidget(
      new QLabel("Note: Insert will insert new card above highlighted line in edit box."));

  connect(add, &QPushButton::clicked, this, [this] { OnAddCard(); });
  connect(insert, &QPushButton::clicked, this, [this] { OnInsertCard(); });
  connect(del, &QPushButton::clicked, this, [this] { OnDeleteCard(); });
  connect(m_cardList, &QListWidget::itemDoubleClicked, this, [this] { OnDblclkCardList(); });
}

CDgnbldDoc& CDgnbldView::GetDocument() const {
  return static_cast<CDgnbldDoc&>(FormView::GetDocument());
}

void CDgnbldView::UpdateData(bool save) {
  if (save) {
    m_cardType = typeGroup_->checkedId();
    return;
  }
  if (QAbstractButton* b = typeGroup_->button(m_cardType)) b->setChecked(true);
}

std::vector<std::string> CDgnbldView::Lines() const {
  std::vector<std::string> lines;
  for (int i = 0; i < m_cardList->GetCount(); ++i) lines.push_back(m_cardList->GetText(i));
  return lines;
}

void CDgnbldView::FinishChange() {
  UpdateData(true);
  std::vector<std::string> lines = Lines();
  GetDocument().SyncDeckFromList(lines);
  GetDocument().SetModifiedFlag(true);
  m_units = UnitsOfDeck(lines);
}

std::string CDgnbldView::CardNamed(int at) const {
  // The card's first columns, drawn as the list draws them.
  std::string shown = fw::CardTextUtf8(m_cardList->GetText(at).substr(0, kCardNamedColumns));
  shown.erase(shown.find_last_not_of(' ') + 1);
  return "Line " + std::to_string(at + 1) + ": " + shown;
}

bool CDgnbldView::RefuseWhenFull() {
  if (m_cardList->GetCount() < kMaxCards) return false;
  fw::MessageBox("The input file already holds 300 cards; no more can be added.", Buttons::Ok,
                 Icon::Exclamation, this);
  return true;
}

int CDgnbldView::RunEditor(CardEditor editor, CardLine& line, int editing) {
  return RunCardEditor(editor, {this, m_units}, line, editing);
}

void CDgnbldView::OnAddCard() {
  UpdateData(true);
  if (m_cardType == -1) {
    fw::MessageBox("Choose card type to add first", Buttons::Ok, Icon::None, this);
    return;
  }
  if (RefuseWhenFull()) return;
  CardLine line;
  if (RunEditor(EditorForType(m_cardType), line, 0) != 1) return;
  m_cardList->AddString(line);
  FinishChange();
}

void CDgnbldView::OnInsertCard() {
  UpdateData(true);
  if (m_cardType == -1) {
    fw::MessageBox("An Input Type must be chosen for Insert Function!", Buttons::Ok, Icon::None,
                   this);
    return;
  }
  int at = m_cardList->GetCurSel();
  if (at < 0) {
    fw::MessageBox("You must highlight a line for the insertion point!", Buttons::Ok, Icon::None,
                   this);
    return;
  }
  // A card put there would be read as point 2, and the continuation card
  // after it as the next T card: the problem would be lost.
  if (IsContinuationCard(Lines(), at)) {
    fw::MessageBox(kInsertAtContinuationCard, Buttons::Ok, Icon::None, this);
    return;
  }
  if (RefuseWhenFull()) return;
  CardLine line;
  if (RunEditor(EditorForType(m_cardType), line, 0) != 1) return;
  m_cardList->InsertString(at, line);
  FinishChange();
}

void CDgnbldView::OnDeleteCard() {
  int at = m_cardList->GetCurSel();
  if (at < 0) {
    fw::MessageBox("You must highlight line for deletion!", Buttons::Ok, Icon::None, this);
    return;
  }
  if (fw::MessageBox("Are you sure you want to delete line?\n" + CardNamed(at), Buttons::YesNo,
                     Icon::None, this) != Answer::Yes)
    return;
  m_cardList->DeleteString(at);
  FinishChange();
}

void CDgnbldView::OnDblclkCardList() {
  int at = m_cardList->GetCurSel();
  if (at < 0) return;
  if (IsContinuationCard(Lines(), at)) {
    // No dialog holds it, and the one its column 1 names would read another card's fields.
    fw::MessageBox("Line " + std::to_string(at + 1) +
                       " is the coordinate continuation card of the T card on line " +
                       std::to_string(at) +
                       ": the engine reads it as point 2 of that transverse line (X in columns "
                       "13-22, Y in columns 25-32), whatever its column 1 holds. It has no dialog.",
                   Buttons::Ok, Icon::None, this);
    return;
  }
  CardLine line = m_cardList->GetText(at);
  if (RunEditor(EditorForLine(line), line, 1) != 1) return;
  m_cardList->InsertString(at, line);
  m_cardList->DeleteString(at + 1);
  // The card just edited stays the one a Delete or an Insert acts on.
  m_cardList->SetCurSel(at);
  FinishChange();
}

void CDgnbldView::OnUpdate() {
  CDgnbldDoc& doc = GetDocument();
  // Another deck (Open, a file read again) is shown from its first card,
  // not where the last one was scrolled to; the same cards shown again
  // after a save keep their place.
  const bool sameCards = Lines() == doc.Cards();
  m_cardList->ResetContent();
  for (int i = 0; i < doc.m_cardCount; ++i) m_cardList->AddString(doc.m_cards[i]);
  if (!sameCards) m_cardList->scrollToTop();
  UpdateData(true);
  m_units = UnitsOfDeck(doc.Cards());
}
