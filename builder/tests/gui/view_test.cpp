// The card list view: Add, Insert, Delete and double-click with their
// messages, the 300-card limit, the units flag and the card types' arrow
// keys.
#include <QApplication>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include "editors/problem/comment.h"
#include "fakes.h"

namespace {

const std::string kTitle = FormatProblemCard({0, 0, "1", "FIRST", 0});
const std::string kComment = FormatProblemCard({-1, -1, " ", "NOTE", 0});

}  // namespace

class ViewTest : public QObject {
  Q_OBJECT
 private slots:
  void addNeedsACardType() {
    Builder b;
    b.view().OnAddCard();
    QCOMPARE(b.messages.last(), std::string("Choose card type to add first"));
    QVERIFY(b.dialogs.captions.empty());
    QVERIFY(!b.doc().IsModified());
  }

  void addAppendsTheEditedCard() {
    Builder b;
    b.chooseType(0);
    b.dialogs.scripts.push_back(FillProblem("1", "FIRST", 1052, 1054, false));
    b.view().OnAddCard();
    QCOMPARE(b.dialogs.captions, std::vector<std::string>{"Problem Identification"});
    QCOMPARE(b.lines(), std::vector<std::string>{kTitle});
    QCOMPARE(b.doc().m_cardCount, 1);
    QCOMPARE(b.doc().m_cards[0], kTitle);
    QVERIFY(b.doc().IsModified());
    QCOMPARE(b.view().m_cardType, 0);
    QCOMPARE(b.view().m_units, 0);

    // A metric title card put first makes the units metric.
    b.view().m_cardList->SetCurSel(0);
    b.dialogs.scripts.push_back(FillProblem("2", "M", 1053, 1055, false));
    b.view().OnInsertCard();
    QCOMPARE(b.view().m_units, 1);
    QCOMPARE(b.lines()[0].substr(0, 8), std::string("MM  2   "));
    QCOMPARE(b.lines()[1], kTitle);
  }

  void cancelledEditorChangesNothing() {
    Builder b;
    b.load({kTitle});
    b.chooseType(0);
    b.dialogs.scripts.push_back(PressCancel());
    b.view().OnAddCard();
    b.view().m_cardList->SetCurSel(0);
    b.dialogs.scripts.push_back(PressCancel());
    b.view().OnDblclkCardList();
    QCOMPARE(b.lines(), std::vector<std::string>{kTitle});
    QCOMPARE(b.doc().m_cardCount, 1);
    QVERIFY(!b.doc().IsModified());
    // Every other type's editor, cancelled, makes no card.
    for (int t = 1; t < kCardTypeCount; ++t) {
      b.chooseType(t);
      b.view().OnAddCard();
    }
    QCOMPARE(b.lines().size(), size_t(1));
    QVERIFY(b.messages.shown.empty());
  }

  void insertMessagesAndPosition() {
    Builder b;
    b.view().OnInsertCard();
    QCOMPARE(b.messages.last(), std::string("An Input Type must be chosen for Insert Function!"));
    b.chooseType(0);
    b.load({kTitle, "9"});
    b.view().OnInsertCard();
    QCOMPARE(b.messages.last(), std::string("You must highlight a line for the insertion point!"));
    QVERIFY(b.dialogs.captions.empty());

    b.view().m_cardList->SetCurSel(1);
    b.dialogs.scripts.push_back(FillProblem("", "NOTE", 0, 0, false));
    b.view().OnInsertCard();
    QCOMPARE(b.lines(), (std::vector<std::string>{kTitle, kComment, "9"}));
    QCOMPARE(b.doc().Cards(), b.lines());
  }

  void deleteAsksFirst() {
    Builder b;
    b.view().OnDeleteCard();
    QCOMPARE(b.messages.last(), std::string("You must highlight line for deletion!"));
    b.load({kTitle}, 0);
    b.messages.answers = {fw::Answer::No, fw::Answer::Yes};
    b.view().OnDeleteCard();
    std::string named = kTitle.substr(0, 20);
    named.erase(named.find_last_not_of(' ') + 1);
    QCOMPARE(b.messages.last(), "Are you sure you want to delete line?\nLine 1: " + named);
    QCOMPARE(b.messages.shown.back().buttons, fw::Buttons::YesNo);
    QCOMPARE(b.lines().size(), size_t(1));
    QVERIFY(!b.doc().IsModified());
    b.view().OnDeleteCard();  // Yes: the only card goes
    QVERIFY(b.lines().empty());
    QCOMPARE(b.doc().m_cardCount, 0);
    QVERIFY(b.doc().IsModified());
    QCOMPARE(b.messages.unexpected, 0);
  }

  void doubleClickEditsInPlace() {
    Builder b;
    b.load({kComment, "EB  7   OLD TITLE", "9", "c  1", "X"});
    // A real double-click on the second line.
    QListWidget* list = b.view().m_cardList;
    b.frame().show();
    QVERIFY(QTest::qWaitForWindowExposed(&b.frame()));
    QTest::qWait(20);
    QRect r = list->visualItemRect(list->item(1));
    QVERIFY(!r.isEmpty());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    b.dialogs.scripts.push_back([](fw::DataDialog& d) {
      QCOMPARE(d.controlText(1010), std::string("7   "));
      QCOMPARE(d.controlText(1012).substr(0, 9), std::string("OLD TITLE"));
      QVERIFY(d.isChecked(1052));
      QVERIFY(!d.isChecked(1054) && !d.isChecked(1055));  // 'B' shows no output units
      d.setControlText(1012, "NEW");
      d.setChecked(1055, true);
      d.PressOk();
    });
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, r.center());
    QCOMPARE(b.dialogs.captions.size(), size_t(1));
    QCOMPARE(b.lines().size(), size_t(5));
    QCOMPARE(b.lines()[1].substr(0, 12), std::string("EM  7   NEW "));
    QCOMPARE(b.lines()[0], kComment);
    QCOMPARE(b.lines()[2], std::string("9"));
    QVERIFY(b.doc().IsModified());

    // '9', 'c' and other letters open nothing.
    for (int at : {2, 3, 4}) {
      list->setCurrentRow(at);
      b.view().OnDblclkCardList();
    }
    QCOMPARE(b.dialogs.captions.size(), size_t(1));
    QCOMPARE(b.dialogs.unexpected, 0);
  }

  // The edited card stays selected, so Delete acts on it; the question
  // names the card by its line and its first 20 columns, drawn as the
  // list draws them (Latin-1, control bytes as their signs).
  void editedCardStaysSelectedAndDeleteNamesIt() {
    Builder b;
    b.load({kComment, "EB  7   OLD TITLE", "9"}, 1);
    b.dialogs.scripts.push_back([](fw::DataDialog& d) {
      d.setControlText(1012, "NEW");
      d.PressOk();
    });
    b.view().OnDblclkCardList();
    QCOMPARE(b.view().m_cardList->GetCurSel(), 1);
    QCOMPARE(b.lines()[1].substr(0, 12), std::string("EB  7   NEW "));
    b.messages.answers = {fw::Answer::Yes};
    b.view().OnDeleteCard();
    QCOMPARE(b.messages.last(), std::string("Are you sure you want to delete line?\nLine 2: EB  7   NEW"));
    QCOMPARE(b.lines(), (std::vector<std::string>{kComment, "9"}));

    struct Case {
      std::string card;
      std::string named;  // UTF-8
    };
    const Case cases[] = {
        {"T 5 SK\xE9W  12345678901234567890", "Line 1: T 5 SK\u00E9W  1234567890"},
        {"*\tA\rB", "Line 1: *\u21E5A\u21B5B"},
        {std::string(80, ' '), "Line 1: "},
    };
    for (const Case& c : cases) {
      Builder b2;
      b2.load({c.card}, 0);
      b2.messages.answers = {fw::Answer::No};
      b2.view().OnDeleteCard();
      QCOMPARE(b2.messages.last(), "Are you sure you want to delete line?\n" + c.named);
      QCOMPARE(b2.lines(), std::vector<std::string>{c.card});
    }
  }

  // A coordinate continuation card (column 1 blank) has no editor: it must
  // never become a '*' card, which the engine would take for a title.
  void blankColumn1IsLeftAlone() {
    for (std::string card : {std::string("                 -110.     1950."), std::string(80, ' ')}) {
      Builder b;
      b.load({kTitle, card}, 1);
      b.view().OnDblclkCardList();
      QVERIFY(b.dialogs.captions.empty());
      QVERIFY(b.messages.shown.empty());
      QCOMPARE(b.lines()[1], card);
      QVERIFY(!b.doc().IsModified());
    }
  }

  // The card after a coordinate T card is point 2 of its line whatever its
  // column 1 holds: no dialog opens for it, and a message says what it is.
  // The card after it is edited by its column 1 again.
  void coordinateContinuationCardIsKnownByItsPlace() {
    const std::string tCard = "T 9PTPTCOOR      -140.     1870.   1DRAIN LINE";
    const std::string point2 = "                -110.     1950.";
    for (char mark : std::string(" *EM18TABc9")) {
      Builder b;
      const std::vector<std::string> deck = {kTitle, tCard, mark + point2, "*" + point2};
      b.load(deck, 2);
      b.view().OnDblclkCardList();
      QVERIFY2(b.dialogs.captions.empty(), std::string(1, mark).c_str());
      QCOMPARE(b.messages.texts(),
               std::vector<std::string>{
                   "Line 3 is the coordinate continuation card of the T card on line 2: the engine "
                   "reads it as point 2 of that transverse line (X in columns 13-22, Y in columns "
                   "25-32), whatever its column 1 holds. It has no dialog."});
      QCOMPARE(b.lines(), deck);
      QVERIFY(!b.doc().IsModified());

      b.view().m_cardList->SetCurSel(3);
      b.dialogs.scripts.push_back(PressCancel());
      b.view().OnDblclkCardList();
      QCOMPARE(b.dialogs.captions, std::vector<std::string>{"Problem Identification"});
    }
    // A card with the words of a coordinate T card in that place is point
    // 2 too, and the card after it is not.
    Builder b;
    b.load({kTitle, tCard, "T10PTPTCOOR     -110.     1950.", "T11PTPTCOOR"}, 3);
    b.dialogs.scripts.push_back(PressCancel());
    b.view().OnDblclkCardList();
    QCOMPARE(b.dialogs.captions, std::vector<std::string>{"PTPT/COOR DATA"});
    QVERIFY(b.messages.shown.empty());
  }

  // Insert at the continuation card would put the new card in point 2's
  // place: nothing is inserted, no dialog opens, and a message says why.
  // Above the T card and below the continuation card, Insert works.
  void insertAtTheContinuationCardInsertsNothing() {
    const std::string tCard = "T 9PTPTCOOR      -140.     1870.   1DRAIN LINE";
    const std::string point2 = "                -110.     1950.";
    const std::string after = "T10SKEWSTAT     1750.0   0000000";
    const std::vector<std::string> deck = {kTitle, tCard, point2, after};
    Builder b;
    b.chooseType(0);
    b.load(deck, 2);
    b.view().OnInsertCard();
    QVERIFY(b.dialogs.captions.empty());
    QCOMPARE(b.messages.texts(),
             std::vector<std::string>{
                 "Nothing is inserted: the highlighted line is the coordinate continuation card of "
                 "the T card above it, and the engine reads the card in this place as point 2 of "
                 "that T card. Insert above the T card, or below its continuation card."});
    QCOMPARE(b.lines(), deck);
    QVERIFY(!b.doc().IsModified());
    // Above the T card, and below its continuation card.
    for (int at : {3, 1}) {
      b.view().m_cardList->SetCurSel(at);
      b.dialogs.scripts.push_back(FillProblem("", "NOTE", 0, 0, false));
      b.view().OnInsertCard();
    }
    QCOMPARE(b.lines(), (std::vector<std::string>{kTitle, kComment, tCard, point2, kComment, after}));
    QCOMPARE(b.messages.shown.size(), size_t(1));
  }

  // A deck opened or read again is shown from its first card, wherever the
  // list was scrolled to; Save shows the same cards where they were.
  void openedDeckIsShownFromItsTop() {
    Builder b;
    QListWidget* list = b.view().m_cardList;
    b.frame().resize(700, 500);
    b.frame().show();
    QVERIFY(QTest::qWaitForWindowExposed(&b.frame()));
    auto topRow = [list] {
      QCoreApplication::processEvents();
      return list->indexAt(QPoint(2, 2)).row();
    };
    auto scrolledDown = [list, topRow] {
      list->scrollToBottom();
      return topRow();
    };
    QTemporaryDir dir;
    const std::string curved = dir.filePath("CURVED.INP").toStdString();
    const std::string saved = dir.filePath("SAVED.INP").toStdString();
    Put(curved, Slurp(DG_EXAMPLES_DIR "/curved-bridge.inp"));

    b.files.answers.push_back(curved);
    b.doc().OnFileOpen();
    const int scrolled = scrolledDown();
    QVERIFY(scrolled > 0);
    b.files.answers.push_back(saved);
    b.doc().OnFileSaveAs();
    QCOMPARE(topRow(), scrolled);

    // Changed on disk and read again.
    Put(saved, Slurp(DG_EXAMPLES_DIR "/alignment-crown.inp"));
    b.files.answers.push_back(saved);
    b.messages.answers = {fw::Answer::Yes};
    b.doc().OnFileOpen();
    QCOMPARE(b.lines().size(), size_t(26));
    QCOMPARE(topRow(), 0);

    QVERIFY(scrolledDown() > 0);
    b.files.answers.push_back(curved);
    b.doc().OnFileOpen();
    QCOMPARE(b.lines().size(), size_t(54));
    QCOMPARE(topRow(), 0);
    QCOMPARE(list->verticalScrollBar()->value(), 0);
    QCOMPARE(b.view().m_cardList->GetCurSel(), -1);
    QCOMPARE(b.messages.unexpected, 0);
  }

  // TAB, NUL and CR are characters of a card, and so are the C1 controls
  // and the soft hyphen, which fonts draw with no width: the list keeps
  // each byte, shows it by a sign in its own column, and column 1 alone
  // picks the editor.
  void controlBytesStayInTheirCards() {
    const std::vector<std::string> deck = {
        "EE  1   BRIDGE\tOVER RIVER", std::string("T 5S\0EWSTAT     1750.0", 22), "\tX",
        std::string("\0", 1), "1 A\rB", "*A\xad" "D\x85\x9f|0123456789"};
    Builder b;
    b.load(deck);
    QCOMPARE(b.lines(), deck);
    QCOMPARE(b.doc().Cards(), deck);
    fw::ListBox* list = b.view().m_cardList;
    QCOMPARE(fw::ListBox::ShownText(list->item(0)->text()),
             QString("EE  1   BRIDGE") + QChar(0x21E5) + "OVER RIVER");
    QCOMPARE(fw::ListBox::ShownText(list->item(1)->text()).mid(4, 1), QString(QChar(0x2205)));
    QCOMPARE(fw::ListBox::ShownText(list->item(4)->text()), QString("1 A") + QChar(0x21B5) + "B");
    QCOMPARE(fw::ListBox::ShownText(list->item(5)->text()),
             QString("*A") + QChar(0xFFFD) + "D" + QChar(0xFFFD) + QChar(0xFFFD) + "|0123456789");
    // Painted, a mark takes its one column: what follows it is drawn where
    // it is drawn after any other character (to within a pixel: a column
    // may be a fraction of a pixel wide).
    b.frame().show();
    QVERIFY(QTest::qWaitForWindowExposed(&b.frame()));
    b.load({"XRIVER", "\tRIVER", std::string("\0RIVER", 6), "\rRIVER", "\xadRIVER", "\x85RIVER",
            "\x9fRIVER"});
    QTest::qWait(20);
    const QImage shot = list->viewport()->grab().toImage();
    // The first and last pixel columns inked right of column 1 of a row.
    auto ink = [&](int row) {
      QRect r = list->visualItemRect(list->item(row));
      const int from = fw::ListBox::kTextMargin + 3 * list->columnWidth() / 2;
      const QRgb paper = shot.pixel(r.left() + from, r.top());
      int first = -1, last = -1;
      for (int x = r.left() + from; x < r.right(); ++x)
        for (int y = r.top(); y <= r.bottom(); ++y)
          if (shot.pixel(x, y) != paper) {
            if (first < 0) first = x;
            last = x;
          }
      return std::pair{first, last};
    };
    const auto [first, last] = ink(0);
    QVERIFY(first > 0 && last - first > 3 * list->columnWidth());
    for (int row = 1; row < list->count(); ++row) {
      QVERIFY2(std::abs(ink(row).first - first) <= 1, qPrintable(QString::number(row)));
      QVERIFY2(std::abs(ink(row).second - last) <= 1, qPrintable(QString::number(row)));
    }
    b.load(deck);
    // A TAB or NUL in column 1 is no card kind the editors know.
    for (int at : {2, 3}) {
      list->setCurrentRow(at);
      b.view().OnDblclkCardList();
    }
    QVERIFY(b.dialogs.captions.empty());
    // The title and the location card open their editors with their bytes.
    list->setCurrentRow(0);
    b.dialogs.scripts.push_back(PressCancel());
    b.view().OnDblclkCardList();
    list->setCurrentRow(4);
    b.dialogs.scripts.push_back(PressCancel());
    b.view().OnDblclkCardList();
    QCOMPARE(b.dialogs.captions.size(), size_t(2));
    QCOMPARE(b.lines(), deck);
    QVERIFY(!b.doc().IsModified());
  }

  // The arrow keys go through the card types in their order, whatever
  // their places in the two columns: Down from the first type to the
  // second, Right from the foot of the first column to the top of the
  // second; they stop at the first and the last type. The choice moves
  // with the focus once a type is chosen, and Add takes it.
  void arrowKeysGoThroughTheCardTypesInTheirOrder() {
    Builder b;
    b.frame().show();
    b.frame().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&b.frame()));
    QButtonGroup* group = b.view().cardTypeGroup();
    auto focused = [group] { return group->id(qobject_cast<QAbstractButton*>(QApplication::focusWidget())); };
    std::vector<int> forth, back;
    for (int t = 1; t < kCardTypeCount; ++t) forth.push_back(t);
    forth.push_back(kCardTypeCount - 1);
    for (int t = kCardTypeCount - 2; t >= 0; --t) back.push_back(t);
    back.push_back(0);
    struct Case {
      Qt::Key key;
      const std::vector<int>& types;  // focused after each press
    };
    const Case cases[] = {{Qt::Key_Down, forth}, {Qt::Key_Up, back}, {Qt::Key_Right, forth}, {Qt::Key_Left, back}};
    for (bool chosen : {false, true}) {
      group->button(0)->setFocus();
      if (chosen) group->button(0)->setChecked(true);
      QCOMPARE(focused(), 0);
      for (const Case& c : cases)
        for (int t : c.types) {
          QTest::keyClick(QApplication::focusWidget(), c.key);
          QCOMPARE(focused(), t);
          QCOMPARE(group->checkedId(), chosen ? t : -1);
        }
    }
    // Superelevation Data, then Right: Longitudinal Line Data.
    group->button(6)->setFocus();
    group->button(6)->setChecked(true);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QCOMPARE(focused(), 7);
    b.dialogs.scripts.push_back(PressCancel());  // the longitudinal line chooser
    b.view().OnAddCard();
    QCOMPARE(b.view().m_cardType, 7);
    QCOMPARE(b.dialogs.captions.size(), size_t(1));
  }

  void neverMoreThan300Cards() {
    Builder b;
    b.load(std::vector<std::string>(300, "9"));
    b.chooseType(0);
    b.view().OnAddCard();
    b.view().m_cardList->SetCurSel(5);
    b.view().OnInsertCard();
    QCOMPARE(b.messages.texts(),
             std::vector<std::string>(2, "The input file already holds 300 cards; no more can be added."));
    QVERIFY(b.dialogs.captions.empty());
    QCOMPARE(b.view().m_cardList->GetCount(), 300);
  }

  void unitsFollowTheFirstCardAfterOpenAndEdits() {
    Builder b;
    b.load({"EE  1", "MM  2"});
    QCOMPARE(b.view().m_units, 0);
    b.load({"MM  1"});
    QCOMPARE(b.view().m_units, 1);
    b.load({"*   1"});
    QCOMPARE(b.view().m_units, 0);
    b.load({"MM  1"}, 0);
    b.messages.answers = {fw::Answer::Yes};
    b.view().OnDeleteCard();
    QCOMPARE(b.view().m_units, 0);  // an empty deck is English
  }
};

static RegisterTest reg("ViewTest", [] { return new ViewTest; });
#include "view_test.moc"
