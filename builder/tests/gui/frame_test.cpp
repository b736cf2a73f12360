// The application and main frame: caption, menus, accelerators, about box.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "fakes.h"

// Each private slot is one QTest case; every slot makes its own Builder and checks what its files,
// messages and dialogs members recorded.
class FrameTest : public QObject {
  Q_OBJECT
 private slots:
  // A fresh window is untitled with no cards; opening a file puts its path in the caption and one
  // list entry per card, two here for two lines.
  void captionAtStartUpAndAfterOpen() {
    Builder b;
    QCOMPARE(b.frame().windowTitle(), QString("Untitled - DECKGEO File Builder"));
    QCOMPARE(b.view().m_cardList->GetCount(), 0);
    QCOMPARE(b.doc().m_cardCount, 0);
    QVERIFY(!b.doc().IsModified());

    QTemporaryDir dir;
    std::string path = dir.filePath("deck one.INP").toStdString();
    Put(path, "EE   1  T\r\n9\r\n");
    b.files.answers.push_back(path);
    b.doc().OnFileOpen();
    QCOMPARE(b.frame().windowTitle(), QString::fromStdString(path + " - DECKGEO File Builder"));
    QVERIFY(path.front() == '/');  // the full path, directories included
    QCOMPARE(b.view().m_cardList->GetCount(), 2);
  }

  // Checks the menu bar order, then, for each command id, its text and shortcut; an empty
  // QKeySequence means the item must have no shortcut.
  void menusHoldTheCommands() {
    Builder b;
    QStringList menus;
    for (QAction* a : b.frame().menuBar()->actions()) menus << a->text();
    QCOMPARE(menus, (QStringList{"&File", "&Deckgeo", "&Help"}));
    struct Item {
      int id;
      const char* text;
      QKeySequence key;
    };
    const Item items[] = {
        {57600, "&New", QKeySequence("Ctrl+N")},   {57601, "&Open...", QKeySequence("Ctrl+O")},
        {57603, "&Save", QKeySequence("Ctrl+S")},  {57604, "Save &As...", QKeySequence()},
        {57665, "E&xit", QKeySequence()},          {32771, "&Make Report", QKeySequence()},
        {32772, "&View Report", QKeySequence()},   {57664, "&About dgnbld...", QKeySequence()},
    };
    // A null action for an id fails the check with the item's text as the message.
    for (const Item& i : items) {
      QAction* a = b.frame().action(i.id);
      QVERIFY2(a, i.text);
      QCOMPARE(a->text(), QString(i.text));
      QCOMPARE(a->shortcut(), i.key);
    }
  }

  // Alt and a letter reaches one thing in the main window: a button that
  // shared a menu's letter took the key and the menu could not be opened.
  void mnemonicsOfMenusAndButtonsDiffer() {
    Builder b;
    QStringList texts;
    for (QAction* a : b.frame().menuBar()->actions()) texts << a->text();
    for (QPushButton* p : b.frame().findChildren<QPushButton*>()) texts << p->text();
    QVERIFY(texts.contains("De&lete Card"));
    QSet<QChar> letters;
    // Only the first '&' of a text counts, and a trailing '&' with no letter after it is skipped.
    // Letters are lowered, so "&File" gives f and "De&lete Card" gives l; a second f or l anywhere
    // fails the test.
    for (const QString& t : texts) {
      int amp = t.indexOf('&');
      if (amp < 0 || amp + 1 >= t.size()) continue;
      QChar letter = t[amp + 1].toLower();
      QVERIFY2(!letters.contains(letter), qPrintable(t));
      letters.insert(letter);
    }
  }

  // Eleven cut, copy, paste, undo, print and pane keys sent to the card list must change nothing:
  // not the clipboard, the cards, the dialogs or the boxes. Then only Ctrl+O, Ctrl+N and Ctrl+S
  // act, each shown by one more recorded file dialog.
  void onlyThreeAcceleratorsAct() {
    Builder b;
    b.frame().show();
    QVERIFY(QTest::qWaitForWindowExposed(&b.frame()));
    b.frame().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&b.frame()));
    b.load({"EE   1"});
    b.view().m_cardList->setFocus();
    b.view().m_cardList->SetCurSel(0);
    // Seeds the clipboard with a known text, so any cut or copy key that acted would show here.
    QApplication::clipboard()->setText("before");
    for (const char* key : {"Ctrl+P", "Ctrl+Z", "Alt+Backspace", "Ctrl+X", "Shift+Del", "Ctrl+C",
                            "Ctrl+Ins", "Ctrl+V", "Shift+Ins", "F6", "Shift+F6"})
      QTest::keySequence(b.view().m_cardList, QKeySequence(key));
    QCOMPARE(QApplication::clipboard()->text(), QString("before"));
    QCOMPARE(b.lines(), (std::vector<std::string>{"EE   1"}));
    QVERIFY(b.files.asked.empty());
    QVERIFY(b.messages.shown.empty());
    QVERIFY(b.dialogs.captions.empty());

    QTest::keySequence(&b.frame(), QKeySequence("Ctrl+O"));
    QCOMPARE(b.files.asked.size(), size_t(1));
    QVERIFY(!b.files.asked[0].save);
    QTest::keySequence(&b.frame(), QKeySequence("Ctrl+N"));
    QCOMPARE(b.files.asked.size(), size_t(2));
    QVERIFY(!b.files.asked[1].save);
    QTest::keySequence(&b.frame(), QKeySequence("Ctrl+S"));  // unnamed: Save As
    QCOMPARE(b.files.asked.size(), size_t(3));
    QVERIFY(b.files.asked[2].save);
  }

  // The script is queued before the trigger, so the about dialog is answered with OK; its recorded
  // caption proves it opened.
  void aboutBox() {
    Builder b;
    b.dialogs.scripts.push_back(PressOk());
    b.frame().action(57664)->trigger();
    QCOMPARE(b.dialogs.captions, std::vector<std::string>{"About dgnbld"});
  }

  // The five commands, run on an empty deck, must raise at least five boxes between them. Every
  // box, whatever its command, carries the program caption and the plain-text format.
  void everyMessageBoxBearsTheApplicationTitle() {
    Builder b;
    b.view().OnAddCard();
    b.view().OnInsertCard();
    b.view().OnDeleteCard();
    b.doc().OnViewReport();
    b.doc().OnMakeReport();
    QVERIFY(b.messages.shown.size() >= 5);
    for (const auto& m : b.messages.shown) {
      QCOMPARE(QString::fromStdString(m.caption), QString("DECKGEO Input File Building Program"));
      QCOMPARE(m.format, fw::TextFormat::Plain);
    }
  }

  // The real message box shows its text as it stands, never as rich
  // text: a file name or a card word that looks like markup is shown
  // letter by letter, a file name decoded as file names are, card bytes
  // as Latin-1.
  void messageBoxesShowTheirTextAsItStands() {
    // The platform's boxes are read before the Builder exists, then installed over it by
    // ScopedPlatform for the rest of this test; the other three slots are null.
    fw::MessageBoxes* qtBoxes = fw::CurrentPlatform().messages;
    Builder b;
    fw::ScopedPlatform realBoxes{fw::Platform{qtBoxes, nullptr, nullptr, nullptr}};
    struct Seen {
      Qt::TextFormat format;
      QString text;
    };
    std::vector<Seen> seen;
    // Each box that opens is looked at and closed (Cancel, or its only OK).
    QTimer closer;
    // The boxes are modal and block the calls below. Polling every 10 ms from the event loop they
    // run records each box and closes it.
    closer.setInterval(10);
    connect(&closer, &QTimer::timeout, [&seen] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box || !box->isVisible()) continue;
        seen.push_back({box->textFormat(), box->text()});
        box->reject();
      }
    });
    closer.start();

    QTemporaryDir dir;
    // The file name holds markup-like text and non-ASCII bytes, and the cards hold "<hr>" and a
    // byte above 127; each must come back letter for letter.
    const std::string path = dir.filePath("<img src=x.png>\xC3\x89.INP").toStdString();
    Put(path, "EE   1\r\nB  1<hr>\r\nA  1SK\xC9W\r\n");
    b.files.answers = {path};
    b.doc().OnFileOpen();
    b.view().m_cardList->SetCurSel(1);
    // Each double-click on cards 1 and 2 raises one box, recorded as seen[0] and seen[1].
    b.view().OnDblclkCardList();
    b.view().m_cardList->SetCurSel(2);
    b.view().OnDblclkCardList();
    b.doc().SetModifiedFlag(true);
    b.doc().OnFileOpen();  // the save question, answered Cancel
    closer.stop();

    QCOMPARE(seen.size(), size_t(3));
    for (const Seen& s : seen) QCOMPARE(s.format, Qt::PlainText);
    QVERIFY(seen[0].text.startsWith("Back bent type \"<hr>\""));
    QVERIFY(seen[1].text.startsWith(QString::fromUtf8("Ahead bent type \"SK\xC3\x89W\"")));
    // The expected text decodes the path as Qt decodes file names, so the check holds whatever
    // bytes the path contains.
    QCOMPARE(seen[2].text, "Save changes to file: " + QFile::decodeName(QByteArray::fromStdString(path)));
    QVERIFY(seen[2].text.contains(QString::fromUtf8("<img src=x.png>\xC3\x89.INP")));
    QVERIFY(b.doc().IsModified());
    QCOMPARE(b.files.asked.size(), size_t(1));  // no open dialog after Cancel
  }
};

// Registers the class under its name with a factory that makes a new instance. The .moc include
// gives the Q_OBJECT code for a class declared in a .cpp file.
static RegisterTest reg("FrameTest", [] { return new FrameTest; });
#include "frame_test.moc"
