// New, Open, Save, Save As and the close check, with Yes, No and Cancel,
// and a save that fails.
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>

#include "../held_lock.h"
#include "../pipe_releaser.h"
#include "fakes.h"
#include "shell/deckwrite.h"

namespace {

// Nothing but the files the test made: no temporary file left behind.
QStringList Entries(const QTemporaryDir& dir) {
  return QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
}

// The questions asked of a file changed on disk since it was read or
// saved.
std::string ReadAgainQuestion(const std::string& path) {
  return "The file has been changed on disk since it was read or saved here:\n" + path +
         "\nRead it again? The cards shown are replaced by those of the file.";
}
std::string SaveOverQuestion(const std::string& path) {
  return "The file has been changed on disk since it was read or saved here:\n" + path +
         "\nSave the cards over it? Its changes on disk will be lost. (No: nothing is written.)";
}

// Another program's changes to a file: its E cards made M cards, and
// each change alters only one of what tells a version of a file: its
// size (a card added), its modification time (by a nanosecond), or the
// file itself (a new one renamed into its place, with the old one's size
// and time).
void WriteInPlace(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}
void SetTime(const std::string& path, const timespec& t) {
  timespec both[2] = {t, t};
  QCOMPARE(::utimensat(AT_FDCWD, path.c_str(), both, 0), 0);
}
timespec TimeOf(const std::string& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st.st_mtim;
}
std::string Metric(const std::string& path) {
  std::string bytes = Slurp(path);
  for (char& c : bytes)
    if (c == 'E') c = 'M';
  return bytes;
}
struct Change {
  const char* what;
  std::function<void(const std::string& path)> make;
};
std::vector<Change> Changes() {
  return {
      {"size", [](const std::string& p) {
         timespec t = TimeOf(p);
         WriteInPlace(p, Metric(p) + "9\r\n");
         SetTime(p, t);
       }},
      {"time", [](const std::string& p) {
         timespec t = TimeOf(p);
         WriteInPlace(p, Metric(p));
         t.tv_nsec = (t.tv_nsec + 1) % 1000000000;
         SetTime(p, t);
       }},
      {"file", [](const std::string& p) {
         timespec t = TimeOf(p);
         std::string other = p + ".new";
         WriteInPlace(other, Metric(p));
         SetTime(other, t);
         QCOMPARE(::rename(other.c_str(), p.c_str()), 0);
       }},
  };
}

}  // namespace

class FileCommandsTest : public QObject {
  Q_OBJECT
 private slots:
  void init() {
    dirHolder = std::make_unique<QTemporaryDir>();
    QVERIFY(dir().isValid());
  }

  void openReadsTheFile() {
    Builder b;
    std::string path = dir().filePath("a.INP").toStdString();
    Put(path, "EE   1  T\r\n1 X\r\n\r\nKEPT\r\n");
    b.files.answers.push_back(path);
    b.doc().OnFileOpen();
    QCOMPARE(b.files.asked.size(), size_t(1));
    const fw::FileDialogRequest& r = b.files.asked[0];
    QVERIFY(!r.save);
    QCOMPARE(r.defaultExt, std::string(".INP"));
    QCOMPARE(r.initialName, std::string("*.INP"));
    QVERIFY(r.hideReadOnly);
    // The empty line is a blank card, as the engine reads it.
    QCOMPARE(b.doc().m_cardCount, 4);
    QCOMPARE(b.lines()[1], std::string("1 X") + std::string(77, ' '));
    QCOMPARE(b.lines()[2], std::string(80, ' '));
    QCOMPARE(b.lines()[3], std::string("KEPT") + std::string(76, ' '));
    QCOMPARE(b.doc().m_inputPath, path);
    QCOMPARE(b.doc().GetTitle(), path);
    QVERIFY(!b.doc().IsModified());
    QVERIFY(b.messages.shown.empty());

    // The same file again: told, nothing read.
    b.files.answers.push_back(path);
    b.doc().OnFileOpen();
    QCOMPARE(b.messages.last(), std::string("File Already Open!"));

    // A file that cannot be read leaves the document as it was.
    b.files.answers.push_back(dir().filePath("missing.INP").toStdString());
    b.doc().OnFileOpen();
    QVERIFY(b.messages.last().find("Cannot read file") != std::string::npos);
    QCOMPARE(b.doc().m_inputPath, path);
    QCOMPARE(b.doc().m_cardCount, 4);

    // Cancel in the open dialog: nothing.
    size_t shown = b.messages.shown.size();
    b.doc().OnFileNew();
    QCOMPARE(b.messages.shown.size(), shown);
    QCOMPARE(b.doc().m_inputPath, path);
  }

  // What was not read is told, with the count of cards taken and where the
  // reading stopped, and so are columns past 80 not kept, once; TAB, NUL,
  // CR and empty lines inside the deck or after its last card are cards
  // and lose nothing; empty lines after a last 9 card are nothing.
  void openTellsWhatWasNotKept() {
    const std::string limit =
        "Only the first 300 cards of the file were read: the reading stopped at its line 301, as a "
        "document holds no more than 300 cards. Saving it will not keep the rest.";
    const std::string cut =
        "Some lines of the file are longer than 80 columns. Their columns past 80, which the "
        "engine never reads, are not kept: saving the file will not keep them.";
    std::string full, longer;
    for (int i = 0; i < 300; ++i) full += "7 LINE\r\n";
    for (int i = 0; i < 3; ++i) longer += std::string(80, 'x') + "BEYOND\r\n";
    struct Case {
      const char* name;
      std::string bytes;
      int cards;
      std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"many.INP", full + "9\r\n", 300, {limit}},
        {"blanks.INP", "EE   1\r\n" + std::string(CardReader::kTailLimit + 1, '\n') + "9\r\n", 300, {limit}},
        {"tail.INP", "EE   1\r\n9\r\n" + std::string(CardReader::kTailLimit + 1, '\n') + "X\r\n", 2,
         {"Only the first 2 cards of the file were read: the reading stopped at its line 4099, "
          "empty line 4097 after the 9 card of line 2; what comes after it is not known. Saving it "
          "will not keep the rest."}},
        {"long.INP", "EE   1\r\n" + longer + "9\r\n", 5, {cut}},
        {"both.INP", longer + full, 300, {limit, cut}},
        {"whole.INP", std::string("EE   1\tX\r\n\r\n\0\rA\r\n9\r\n\r\n", 22), 4, {}},
        {"five.INP", "\r\n\r\n\r\n\r\n\r\n", 5, {}},
    };
    for (const Case& c : cases) {
      Builder b;
      std::string path = dir().filePath(c.name).toStdString();
      Put(path, c.bytes);
      b.files.answers = {path};
      b.doc().OnFileOpen();
      QCOMPARE(b.doc().m_inputPath, path);
      QCOMPARE(b.doc().m_cardCount, c.cards);
      QCOMPARE(b.messages.texts(), c.messages);
      for (const fw::MessageRequest& m : b.messages.shown) {
        QCOMPARE(m.caption, std::string(fw::kAppTitle));
        QCOMPARE(m.icon, fw::Icon::Exclamation);
      }
    }
  }

  // Open and Save keep every line the engine reads: empty lines after the
  // last card are saved as blank cards, those after a last 9 card, which
  // the engine never reads, are not.
  void openAndSaveKeepTheEmptyLinesTheEngineReads() {
    const std::string blank = std::string(80, ' ') + "\r\n";
    struct Case {
      const char* name;
      std::string bytes;
      std::string saved;
    };
    const Case cases[] = {
        {"five.INP", "\r\n\r\n\r\n\r\n\r\n", blank + blank + blank + blank + blank},
        {"open.INP", "EE   1\r\n1\r\n\n\r", "EE   1" + std::string(74, ' ') + "\r\n1" +
                                                    std::string(79, ' ') + "\r\n" + blank + blank},
        {"ended.INP", "EE   1\r\n9\r\n\r\n\r\n", "EE   1" + std::string(74, ' ') + "\r\n9" +
                                                        std::string(79, ' ') + "\r\n"},
    };
    for (const Case& c : cases) {
      Builder b;
      std::string path = dir().filePath(c.name).toStdString();
      Put(path, c.bytes);
      b.files.answers = {path};
      b.doc().OnFileOpen();
      QVERIFY(b.messages.shown.empty());
      b.doc().OnFileSave();
      QCOMPARE(Slurp(path), c.saved);
    }
  }

  // A pipe, a device or a directory is refused at once: the window never
  // waits for a writer nor reads without end, and the deck stays.
  void openTakesRegularFilesOnly() {
    std::string fifo = dir().filePath("pipe.INP").toStdString();
    QCOMPARE(::mkfifo(fifo.c_str(), 0600), 0);
    std::string deck = dir().filePath("deck.INP").toStdString();
    Put(deck, "EE   1\r\n9\r\n");
    struct Case {
      std::string path;
      const char* reason;
    };
    const Case cases[] = {
        {fifo, "It is a pipe, not a regular file."},
        {"/dev/zero", "It is a device, not a regular file."},
        {dir().path().toStdString(), "It is a directory, not a regular file."},
    };
    for (const Case& c : cases) {
      Builder b;
      b.files.answers = {deck, c.path};
      b.doc().OnFileOpen();
      PipeReleaser releaser(fifo);
      b.doc().OnFileOpen();
      QVERIFY2(!releaser.released(), "waited for a writer");
      QCOMPARE(b.messages.texts(),
               std::vector<std::string>{"Cannot read file: " + c.path + "\n" + c.reason});
      QCOMPARE(b.doc().m_inputPath, deck);
      QCOMPARE(b.doc().m_cardCount, 2);
    }
  }

  void openOfAModifiedDocument() {
    std::string other = dir().filePath("b.INP").toStdString();
    Put(other, "MM   2\r\n");
    {  // Cancel: nothing at all.
      Builder b;
      b.doc().SetModifiedFlag();
      b.messages.answers = {fw::Answer::Cancel};
      b.doc().OnFileOpen();
      QCOMPARE(b.messages.last(), std::string("Save changes to file: "));
      QCOMPARE(b.messages.shown.back().buttons, fw::Buttons::YesNoCancel);
      QVERIFY(b.files.asked.empty());
      QVERIFY(b.doc().IsModified());
    }
    {  // No: the open dialog, the cards of the new file.
      Builder b;
      b.doc().SetModifiedFlag();
      b.messages.answers = {fw::Answer::No};
      b.files.answers = {other};
      b.doc().OnFileNew();
      QCOMPARE(b.doc().m_cardCount, 1);
      QVERIFY(!b.doc().IsModified());
      QCOMPARE(b.view().m_units, 1);
    }
    {  // Yes on an unnamed document: the save dialog, then the open dialog.
      Builder b;
      b.doc().SyncDeckFromList({"EE   1"});
      b.doc().SetModifiedFlag();
      std::string saved = dir().filePath("saved.INP").toStdString();
      b.messages.answers = {fw::Answer::Yes};
      b.files.answers = {saved, other};
      b.doc().OnFileOpen();
      QCOMPARE(b.files.asked.size(), size_t(2));
      QVERIFY(b.files.asked[0].save);
      QVERIFY(!b.files.asked[1].save);
      QCOMPARE(Slurp(saved), std::string("EE   1\r\n"));
      QCOMPARE(b.doc().m_inputPath, other);
    }
    {  // Yes, but the save dialog is cancelled: the cards stay, no open dialog.
      Builder b;
      b.load({"EE   1"});
      b.doc().SetModifiedFlag();
      b.messages.answers = {fw::Answer::Yes};
      b.files.answers = {std::nullopt, other};
      b.doc().OnFileOpen();
      QCOMPARE(b.files.asked.size(), size_t(1));
      QCOMPARE(b.lines(), std::vector<std::string>{"EE   1"});
      QVERIFY(b.doc().IsModified());
    }
    {  // The prompt names the file.
      Builder b;
      b.files.answers = {other};
      b.doc().OnFileOpen();
      b.doc().SetModifiedFlag();
      b.messages.answers = {fw::Answer::Cancel};
      b.doc().OnFileOpen();
      QCOMPARE(b.messages.last(), "Save changes to file: " + other);
    }
  }

  void saveAndSaveAs() {
    Builder b;
    // Unnamed: Save shows the save dialog; cancelling keeps everything.
    b.doc().SyncDeckFromList({"EE   1", std::string(81, ' ')});
    b.doc().SetModifiedFlag();
    b.files.answers = {std::nullopt};
    b.doc().OnFileSave();
    QCOMPARE(b.files.asked.size(), size_t(1));
    QVERIFY(b.files.asked[0].save);
    QVERIFY(b.files.asked[0].overwritePrompt);
    QCOMPARE(b.doc().GetTitle(), std::string("Untitled"));
    QVERIFY(b.doc().IsModified());

    std::string path = dir().filePath("new.INP").toStdString();
    b.files.answers = {path};
    b.doc().OnFileSave();
    QCOMPARE(Slurp(path), "EE   1\r\n" + std::string(81, ' ') + "\r\n");
    QCOMPARE(b.doc().GetTitle(), path);
    QCOMPARE(b.frame().windowTitle(), QString::fromStdString(path + " - DECKGEO File Builder"));
    QVERIFY(!b.doc().IsModified());

    // Named: Save writes at once, replacing the file.
    b.doc().SyncDeckFromList({"9"});
    b.doc().SetModifiedFlag();
    b.doc().OnFileSave();
    QCOMPARE(b.files.asked.size(), size_t(2));
    QCOMPARE(Slurp(path), std::string("9\r\n"));
    QVERIFY(!b.doc().IsModified());

    // No cards: an empty file.
    b.doc().SyncDeckFromList({});
    b.doc().OnFileSave();
    QCOMPARE(Slurp(path), std::string());

    // Save As under another name.
    std::string other = dir().filePath("other.INP").toStdString();
    b.doc().SyncDeckFromList({"EE   2"});
    b.doc().SetModifiedFlag();
    b.files.answers = {other};
    b.doc().OnFileSaveAs();
    QCOMPARE(Slurp(other), std::string("EE   2\r\n"));
    QCOMPARE(b.doc().m_inputPath, other);
    QCOMPARE(Entries(dir()), (QStringList{"new.INP", "other.INP"}));
  }

  void failingSaveKeepsTheCardsModified() {
    Builder b;
    std::string path = dir().filePath("kept.INP").toStdString();
    Put(path, "OLD\r\n");
    b.files.answers = {path};
    b.doc().OnFileOpen();
    b.doc().SyncDeckFromList({"NEW"});
    b.doc().SetModifiedFlag();
    // A directory where the file should go: nothing can be written there.
    std::string bad = dir().filePath("no such dir/x.INP").toStdString();
    b.files.answers = {bad};
    b.doc().OnFileSaveAs();
    QVERIFY(b.messages.last().find("Cannot write file: " + bad) == 0);
    QCOMPARE(b.messages.shown.back().icon, fw::Icon::Exclamation);
    QVERIFY(b.doc().IsModified());
    QCOMPARE(b.doc().Cards(), std::vector<std::string>{"NEW"});
    // The document still names the file its cards came from.
    QCOMPARE(b.doc().m_inputPath, path);
    QCOMPARE(b.doc().GetTitle(), path);
    QCOMPARE(b.frame().windowTitle(), QString::fromStdString(path + " - DECKGEO File Builder"));
    // The file in the way is a directory: the write fails, the temporary goes.
    std::string taken = dir().filePath("taken.INP").toStdString();
    QVERIFY(QDir(dir().path()).mkpath("taken.INP/inner"));
    b.files.answers = {taken};
    b.doc().OnFileSaveAs();
    QVERIFY(b.messages.last().find("Cannot write file: " + taken) == 0);
    QVERIFY(b.doc().IsModified());
    QCOMPARE(b.doc().m_inputPath, path);
    QCOMPARE(Slurp(path), std::string("OLD\r\n"));
    QCOMPARE(Entries(dir()), (QStringList{"kept.INP", "taken.INP"}));
    // Save then writes the file the document names.
    b.doc().OnFileSave();
    QCOMPARE(Slurp(path), std::string("NEW\r\n"));
    QVERIFY(!b.doc().IsModified());

    // Save of a file whose folder has gone: told, the document as it was.
    QVERIFY(QDir(dir().path()).mkpath("gone"));
    std::string inGone = dir().filePath("gone/deck.INP").toStdString();
    Put(inGone, "EE   1\r\n");
    b.files.answers = {inGone};
    b.doc().OnFileOpen();
    QVERIFY(QDir(dir().filePath("gone")).removeRecursively());
    b.doc().SyncDeckFromList({"EE   2"});
    b.doc().SetModifiedFlag();
    b.doc().OnFileSave();
    QVERIFY(b.messages.last().find("Cannot write file: " + inGone) == 0);
    QVERIFY(b.doc().IsModified());
    QCOMPARE(b.doc().m_inputPath, inGone);
    QCOMPARE(b.doc().GetTitle(), inGone);
    QCOMPARE(b.doc().Cards(), std::vector<std::string>{"EE   2"});
  }

  // Open of the file open here: "File Already Open!" while it is as read
  // or saved; changed on disk since, it may be read again.
  void openOfTheSameChangedFile() {
    for (const Change& c : Changes()) {
      Builder b;
      std::string path = dir().filePath("same.INP").toStdString();
      Put(path, "EE   1\r\n9\r\n");
      b.files.answers = {path};
      b.doc().OnFileOpen();
      c.make(path);
      b.files.answers = {path, path, path};
      b.messages.answers = {fw::Answer::No, fw::Answer::Yes};
      b.doc().OnFileOpen();  // No: the cards stay
      QCOMPARE(b.messages.texts(), std::vector<std::string>{ReadAgainQuestion(path)});
      QCOMPARE(b.messages.shown[0].buttons, fw::Buttons::YesNo);
      QCOMPARE(b.lines()[0].substr(0, 6), std::string("EE   1"));
      b.doc().OnFileOpen();  // Yes: the file as it is now
      QVERIFY2(b.lines()[0].substr(0, 6) == "MM   1", c.what);
      QCOMPARE(b.view().m_units, 1);
      QVERIFY(!b.doc().IsModified());
      b.doc().OnFileOpen();
      QCOMPARE(b.messages.texts(),
               (std::vector<std::string>{ReadAgainQuestion(path), ReadAgainQuestion(path),
                                         "File Already Open!"}));
      QCOMPARE(b.messages.unexpected, 0);
    }
  }

  // Save over a file changed on disk since it was read or saved asks
  // first: No writes nothing and keeps the document modified; Yes writes.
  // A file as the builder left it, read or saved, is written without a
  // question, and so is one removed since.
  void saveOverAChangedFileAsksFirst() {
    for (const Change& c : Changes()) {
      Builder b;
      std::string path = dir().filePath("deck.INP").toStdString();
      Put(path, "EE   1\r\n9\r\n");
      b.files.answers = {path};
      b.doc().OnFileOpen();
      b.load({"EE   3"});
      b.doc().SetModifiedFlag();
      b.doc().OnFileSave();  // as read: no question
      QCOMPARE(Slurp(path), std::string("EE   3\r\n"));
      b.doc().OnFileSave();  // as saved: none either
      QVERIFY(b.messages.shown.empty());
      c.make(path);
      const std::string theirs = Slurp(path);
      b.load({"EE   4"});
      b.doc().SetModifiedFlag();
      b.messages.answers = {fw::Answer::No};
      b.doc().OnFileSave();
      QCOMPARE(b.messages.texts(), std::vector<std::string>{SaveOverQuestion(path)});
      QCOMPARE(b.messages.shown[0].buttons, fw::Buttons::YesNo);
      QVERIFY2(Slurp(path) == theirs, c.what);
      QVERIFY(b.doc().IsModified());
      // The close check's save asks the same; No keeps the program open.
      b.frame().show();
      b.messages.answers = {fw::Answer::Yes, fw::Answer::No};
      QVERIFY(!b.frame().close());
      QCOMPARE(b.messages.last(), SaveOverQuestion(path));
      QCOMPARE(Slurp(path), theirs);
      // Save As onto the same file asks too.
      b.files.answers = {path};
      b.messages.answers = {fw::Answer::No};
      b.doc().OnFileSaveAs();
      QCOMPARE(b.messages.last(), SaveOverQuestion(path));
      QCOMPARE(Slurp(path), theirs);
      b.messages.answers = {fw::Answer::Yes};
      b.doc().OnFileSave();
      QCOMPARE(Slurp(path), std::string("EE   4\r\n"));
      QVERIFY(!b.doc().IsModified());
      QCOMPARE(b.messages.shown.size(), size_t(5));
      // Removed since: written anew, nothing asked.
      QCOMPARE(std::remove(path.c_str()), 0);
      b.doc().OnFileSave();
      QCOMPARE(Slurp(path), std::string("EE   4\r\n"));
      QCOMPARE(b.messages.shown.size(), size_t(5));
      QCOMPARE(b.messages.unexpected, 0);
      b.frame().hide();
    }
  }

  // A deck another program holds (a reader, or another writer) is not
  // written by any save, and nothing waits: Save, Save As onto it from
  // another window, and Yes to the save questions of Open, New and the
  // close each say why, and keep the cards, modified. The read lock here
  // is no engine's (the engine's: ReportTest), and the reason claims none.
  void saveOfAHeldDeckIsRefusedAtOnce() {
    struct Case {
      const char* what;
      short lock;
      std::string why;
    } cases[] = {{"a reader's", F_RDLCK,
                  "Another program is reading this file (the engine making its report, for example). "
                  "It can be saved once that program lets go of it."},
                 {"another writer's", F_WRLCK,
                  "Another program is writing this file. It can be saved once that program is done "
                  "with it."}};
    for (const Case& c : cases) {
      Builder b;
      const std::string path = dir().filePath(QString("held %1.INP").arg(c.lock)).toStdString();
      Put(path, "EE   1\r\n");
      b.files.answers = {path};
      b.doc().OnFileOpen();
      b.frame().show();
      HeldLock held(path, c.lock);
      QVERIFY2(held.fd >= 0, c.what);
      b.doc().SyncDeckFromList({"EE   2"});
      b.doc().SetModifiedFlag();
      const std::string refused =
          "Cannot write file: " + path + "\n" + c.why + "\nThe cards are not saved.";
      b.frame().action(57603)->trigger();  // Ctrl+S
      QCOMPARE(b.messages.last(), refused);
      {  // Another window, with its own platform while it lives.
        Builder other;
        other.doc().SyncDeckFromList({"EE   3"});
        other.doc().SetModifiedFlag();
        other.files.answers = {path};
        other.doc().OnFileSaveAs();
        QCOMPARE(other.messages.last(), refused);
        QVERIFY(other.doc().IsModified());
        QCOMPARE(other.doc().m_inputPath, std::string());
      }
      const size_t asked = b.files.asked.size();
      const size_t shown = b.messages.shown.size();
      b.messages.answers = {fw::Answer::Yes};
      b.doc().OnFileOpen();
      b.messages.answers = {fw::Answer::Yes};
      b.doc().OnFileNew();
      QCOMPARE(b.files.asked.size(), asked);  // nothing else was opened
      b.messages.answers = {fw::Answer::Yes};
      QVERIFY(!b.frame().close());
      // Each: its question, then the refusal.
      QCOMPARE(b.messages.shown.size(), shown + 6);
      QCOMPARE(b.messages.shown[shown + 3].text, refused);
      QVERIFY(b.frame().isVisible());
      QCOMPARE(b.messages.last(), refused);
      QCOMPARE(b.messages.unexpected, 0);
      QVERIFY(b.doc().IsModified());
      QCOMPARE(b.doc().Cards(), std::vector<std::string>{"EE   2"});
      QCOMPARE(b.doc().m_inputPath, path);
      QCOMPARE(Slurp(path), std::string("EE   1\r\n"));
      // Let go: saved.
      held.release();
      b.doc().OnFileSave();
      QCOMPARE(Slurp(path), std::string("EE   2\r\n"));
      QVERIFY(!b.doc().IsModified());
    }
  }

  void closeCheck() {
    {  // Not modified: closes without a question.
      Builder b;
      b.frame().show();
      QVERIFY(b.frame().close());
      QVERIFY(b.messages.shown.empty());
    }
    {  // Cancel stays open; No closes without saving.
      Builder b;
      b.frame().show();
      b.doc().SetModifiedFlag();
      b.messages.answers = {fw::Answer::Cancel, fw::Answer::No};
      QVERIFY(!b.frame().close());
      QCOMPARE(b.messages.last(), std::string("Save changes to Untitled?"));
      QCOMPARE(b.messages.shown.back().buttons, fw::Buttons::YesNoCancel);
      QVERIFY(b.frame().isVisible());
      b.frame().action(57665)->trigger();  // E&xit
      QVERIFY(!b.frame().isVisible());
      QVERIFY(b.files.asked.empty());
    }
    {  // Yes on a never-saved document: the save dialog; cancelled, stays open.
      Builder b;
      b.frame().show();
      b.doc().SetModifiedFlag();
      b.messages.answers = {fw::Answer::Yes};
      b.files.answers = {std::nullopt};
      QVERIFY(!b.frame().close());
      QCOMPARE(b.files.asked.size(), size_t(1));
      // Yes with a failing save: stays open.
      b.messages.answers = {fw::Answer::Yes};
      b.files.answers = {dir().filePath("none/x.INP").toStdString()};
      QVERIFY(!b.frame().close());
      QVERIFY(b.frame().isVisible());
    }
    {  // Yes with a good save: closes, the file written.
      Builder b;
      b.frame().show();
      b.doc().SetModifiedFlag();
      std::string path = dir().filePath("closing.INP").toStdString();
      b.doc().SyncDeckFromList({"9"});
      b.messages.answers = {fw::Answer::Yes};
      b.files.answers = {path};
      QVERIFY(b.frame().close());
      QCOMPARE(Slurp(path), std::string("9\r\n"));
    }
    {  // A named document's question names its path.
      Builder b;
      std::string path = dir().filePath("named.INP").toStdString();
      Put(path, "9\r\n");
      b.files.answers = {path};
      b.doc().OnFileOpen();
      b.frame().show();
      b.doc().SetModifiedFlag();
      b.messages.answers = {fw::Answer::Yes};
      QVERIFY(b.frame().close());
      QCOMPARE(b.messages.last(), "Save changes to " + path + "?");
    }
  }

 private:
  std::unique_ptr<QTemporaryDir> dirHolder;
  QTemporaryDir& dir() { return *dirHolder; }
};

static RegisterTest reg("FileCommandsTest", [] { return new FileCommandsTest; });
#include "filecmd_test.moc"
