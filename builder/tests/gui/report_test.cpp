// Make Report and View Report: the save question, the program started
// with its argument vector, the message of each start code, and the
// engine watched to its end.
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#include <cstdio>
#include <sys/stat.h>
#include <optional>
#include <utility>
#include <vector>

#include "../pipe_releaser.h"
#include "shell/deckwrite.h"
#include "shell/engstart.h"
#include "fakes.h"
#include "framework/fileio.h"

namespace {

const char* kOutOfMemory = " Error: System out of memory; close one or more applications";
const char* kNoEngine = " Error: Can not find DGEX.EXE file!";
const char* kNoEditor = " Error: Can not find Notepad!";
// What the engine says of problem 101 when its location card asks for a
// curve to the left.
const std::string kLeftCurveNote =
    "dgex: problem 101: the L (curve to the left) in column 51 of the location card is not used: "
    "every curve is computed turning right";

// A shell script made a program.
void PutProgram(const std::string& path, const std::string& script) {
  Put(path, "#!/bin/sh\n" + script + "\n");
  QCOMPARE(::chmod(path.c_str(), 0755), 0);
}

// The question Make Report asks when the input file has been changed
// on disk since it was read or saved.
std::string ChangedBeforeRun(const std::string& input) {
  return "The input file has been changed on disk since it was read or saved here:\n" + input +
         "\nRead it again and make its report? (No: nothing is started.)";
}

// Whether some process holds a read lock on the file: the engine reading it.
bool ReadLocked(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct flock probe {};
  probe.l_type = F_WRLCK;
  probe.l_whence = SEEK_SET;
  const bool held = fd >= 0 && ::fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type == F_RDLCK;
  if (fd >= 0) ::close(fd);
  return held;
}

// The programs found by name are those of one folder while it lives.
struct ScopedPath {
  QByteArray saved = qgetenv("PATH");
  explicit ScopedPath(const QString& dir) { qputenv("PATH", dir.toLocal8Bit()); }
  ~ScopedPath() { qputenv("PATH", saved); }
};

// Environment variables set (or, with no value, removed) while it lives.
class ScopedEnv {
 public:
  ScopedEnv(std::initializer_list<std::pair<const char*, std::optional<QString>>> vars) {
    for (const auto& [name, value] : vars) {
      saved_.push_back({name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt});
      if (value)
        qputenv(name, value->toLocal8Bit());
      else
        qunsetenv(name);
    }
  }
  ~ScopedEnv() {
    for (const auto& [name, value] : saved_) {
      if (value)
        qputenv(name, *value);
      else
        qunsetenv(name);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::vector<std::pair<const char*, std::optional<QByteArray>>> saved_;
};

}  // namespace

// The builder on `input`, with the platform's own start of programs;
// messages and file dialogs through the doubles.
struct RealStartBuilder {
  FakeMessages messages;
  FakeFiles files;
  fw::ScopedPlatform platform{fw::Platform{&messages, &files, nullptr, nullptr}};
  CDgnbldApp app;
  explicit RealStartBuilder(const std::string& input, const std::string& workDir = "") {
    app.InitInstance(false);
    if (!workDir.empty()) app.doc().m_workDir = workDir;
    files.answers = {input};
    app.doc().OnFileOpen();
  }
};

class ReportTest : public QObject {
  Q_OBJECT
 private slots:
  // The engine is watched with its console kept; a start code of 32 or
  // more says nothing until the engine has ended, and only an end with
  // status 0 says the report was made.
  void makeReportByStartCode() {
    QTemporaryDir dir;
    std::string path = dir.filePath("span 1.INP").toStdString();
    Put(path, "EE   1\r\n9\r\n");
    std::string engine = dir.filePath("dgex").toStdString();
    PutProgram(engine, "exit 0");
    struct Case {
      int code;
      std::string message;  // "" for none
      fw::Icon icon;
    };
    const Case cases[] = {
        {33, "", fw::Icon::None},
        {32, "", fw::Icon::None},
        {0, kOutOfMemory, fw::Icon::Stop},
        {8, kOutOfMemory, fw::Icon::Stop},
        {2, kNoEngine, fw::Icon::Stop},
        {11, kNoEngine, fw::Icon::Stop},
        {3, EngineStartFailureText(engine, 3), fw::Icon::Stop},
        {fw::kStartFailed, EngineStartFailureText(engine, fw::kStartFailed), fw::Icon::Stop},
        {31, EngineStartFailureText(engine, 31), fw::Icon::Stop},
    };
    for (const Case& c : cases) {
      Builder b;
      b.doc().m_workDir = dir.path().toStdString();
      b.files.answers = {path};
      b.doc().OnFileOpen();
      b.programs.code = c.code;
      b.doc().OnMakeReport();
      QCOMPARE(b.programs.started.size(), size_t(1));
      const auto& start = b.programs.started[0];
      QCOMPARE(start.program, engine);
      QVERIFY(start.onEnd);
      QCOMPARE(start.console, fw::Console::Captured);
      QCOMPARE(start.args, std::vector<std::string>{path});
      QCOMPARE(start.mode, fw::ShowMode::Hidden);
      if (c.message.empty()) {
        QVERIFY(b.messages.shown.empty());
        start.onEnd(fw::ProgramEnd{0, 0, ""});
        QCOMPARE(b.messages.texts(), std::vector<std::string>{EngineDoneText(path)});
        QCOMPARE(b.messages.shown[0].icon, fw::Icon::None);
      } else {
        QCOMPARE(b.messages.texts(), std::vector<std::string>{c.message});
        QCOMPARE(b.messages.shown[0].icon, c.icon);
      }
      QCOMPARE(b.messages.shown[0].buttons, fw::Buttons::Ok);
    }
  }

  // An input file that is not on disk (removed since it was opened, or a
  // pipe in its place) is told of, and no engine started.
  void makeReportNeedsTheInputOnDisk() {
    QTemporaryDir dir;
    std::string path = dir.filePath("x.INP").toStdString();
    Put(path, "EE   1\r\n9\r\n");
    Builder b;
    b.files.answers = {path};
    b.doc().OnFileOpen();
    QCOMPARE(std::remove(path.c_str()), 0);
    b.doc().OnMakeReport();
    QVERIFY(b.programs.started.empty());
    QCOMPARE(b.messages.texts(),
             std::vector<std::string>{"The input file is not on disk: " + path +
                                      "\nSave the cards before making the report."});
    QCOMPARE(b.messages.shown[0].icon, fw::Icon::Exclamation);
    QCOMPARE(::mkfifo(path.c_str(), 0600), 0);
    PipeReleaser releaser(path);
    b.doc().OnMakeReport();
    QVERIFY2(!releaser.released(), "waited for a writer");
    QVERIFY(b.programs.started.empty());
    QCOMPARE(b.messages.last(), "The input file is not on disk: " + path +
                                    "\nIt is a pipe, not a regular file.\nSave the cards before "
                                    "making the report.");
  }

  void makeReportSavesFirst() {
    QTemporaryDir dir;
    {  // No: nothing started, nothing said.
      Builder b;
      b.doc().SetModifiedFlag();
      b.messages.answers = {fw::Answer::No};
      b.doc().OnMakeReport();
      QCOMPARE(b.messages.texts(),
               std::vector<std::string>{"Input file has been modified; save changes?"});
      QCOMPARE(b.messages.shown[0].buttons, fw::Buttons::YesNo);
      QVERIFY(b.programs.started.empty());
    }
    {  // Yes on an unnamed document: Save As, then the engine on the new file.
      Builder b;
      std::string path = dir.filePath("x.INP").toStdString();
      b.doc().SyncDeckFromList({"EE   1"});
      b.doc().SetModifiedFlag();
      b.messages.answers = {fw::Answer::Yes};
      b.files.answers = {path};
      b.doc().OnMakeReport();
      QCOMPARE(b.programs.started.size(), size_t(1));
      QCOMPARE(b.programs.started[0].args, std::vector<std::string>{path});
      QVERIFY(!b.doc().IsModified());
      b.programs.started[0].onEnd(fw::ProgramEnd{});
      QCOMPARE(b.messages.last(), EngineDoneText(path));
    }
    {  // Yes, but the save dialog is cancelled or the save fails: nothing started.
      Builder b;
      b.doc().SetModifiedFlag();
      b.messages.answers = {fw::Answer::Yes, fw::Answer::Yes};
      b.files.answers = {std::nullopt, dir.filePath("none/x.INP").toStdString()};
      b.doc().OnMakeReport();
      b.doc().OnMakeReport();
      QVERIFY(b.programs.started.empty());
      QVERIFY(b.messages.last().find("Cannot write file") == 0);
    }
    {  // Never saved and not modified: an empty argument, for the engine's
       // default file in the current directory, when that is there.
      const QString saved = QDir::currentPath();
      QVERIFY(QDir::setCurrent(dir.path()));
      Builder b;
      b.doc().OnMakeReport();
      QVERIFY(b.programs.started.empty());
      QCOMPARE(b.messages.last(), std::string("The input file is not on disk: DECKGEO.INP\nSave "
                                              "the cards before making the report."));
      Put(dir.filePath("DECKGEO.INP").toStdString(), "EE   1\r\n9\r\n");
      b.doc().OnMakeReport();
      QVERIFY(QDir::setCurrent(saved));
      QCOMPARE(b.programs.started.size(), size_t(1));
      QCOMPARE(b.programs.started[0].args, std::vector<std::string>{""});
    }
  }

  // While the engine runs, Make Report starts nothing and says so, also
  // on a modified document (nothing is saved over the file being read)
  // and after another file was opened: each message names the file its
  // run read. Once the run has ended, or when it never started, the next
  // one may start.
  void makeReportRunsOneEngineAtATime() {
    QTemporaryDir dir;
    std::string first = dir.filePath("first.INP").toStdString();
    std::string second = dir.filePath("second.INP").toStdString();
    Put(first, "EE   1\r\n9\r\n");
    Put(second, "EE   2\r\n9\r\n");
    Builder b;
    b.files.answers = {first};
    b.doc().OnFileOpen();
    b.doc().OnMakeReport();
    QCOMPARE(b.programs.started.size(), size_t(1));
    b.doc().OnMakeReport();
    QCOMPARE(b.programs.started.size(), size_t(1));
    QCOMPARE(b.messages.texts(), std::vector<std::string>{EngineBusyText(first)});
    QCOMPARE(b.messages.shown[0].icon, fw::Icon::Exclamation);
    QVERIFY(EngineBusyText(first).find("still being made") != std::string::npos);
    // Modified: not even the save question; the file stays as the run reads it.
    b.load({"EE   1"}, 0);
    b.doc().SetModifiedFlag();
    b.doc().OnMakeReport();
    QCOMPARE(b.messages.last(), EngineBusyText(first));
    QCOMPARE(b.messages.unexpected, 0);
    QCOMPARE(Slurp(first), std::string("EE   1\r\n9\r\n"));
    QVERIFY(b.doc().IsModified());
    // Another file opened: still one run, told by the file it reads.
    b.messages.answers = {fw::Answer::No};
    b.files.answers = {second};
    b.doc().OnFileOpen();
    QCOMPARE(b.doc().m_inputPath, second);
    b.doc().OnMakeReport();
    QCOMPARE(b.programs.started.size(), size_t(1));
    QCOMPARE(b.messages.last(), EngineBusyText(first));
    b.programs.started[0].onEnd(fw::ProgramEnd{});
    QCOMPARE(b.messages.last(), EngineDoneText(first));
    QVERIFY(EngineDoneText(first).find(" DECKGEO Report Generated\n") == 0);
    // Ended: the next run starts, on the file open now.
    b.doc().OnMakeReport();
    QCOMPARE(b.programs.started.size(), size_t(2));
    QCOMPARE(b.programs.started[1].args, std::vector<std::string>{second});
    b.programs.started[1].onEnd(fw::ProgramEnd{2, 0, ""});
    QCOMPARE(b.messages.last(), EngineFailureText(second, fw::ProgramEnd{2, 0, ""}));
    // A start that failed leaves no run behind.
    b.programs.code = fw::kStartNotFound;
    b.doc().OnMakeReport();
    QCOMPARE(b.messages.last(), std::string(kNoEngine));
    b.programs.code = fw::kStarted;
    b.doc().OnMakeReport();
    QCOMPARE(b.programs.started.size(), size_t(4));
  }

  // The same with the real start: an engine that runs until the test
  // lets it end is started once, however often Make Report is pressed,
  // and again once it has ended.
  void makeReportWaitsForTheRealEngine() {
    QTemporaryDir dir;
    std::string input = dir.filePath("span 1.INP").toStdString();
    Put(input, "EE   1\r\n9\r\n");
    std::string go = dir.filePath("go").toStdString();
    std::string runs = dir.filePath("runs").toStdString();
    PutProgram(dir.filePath("dgex").toStdString(),
               "echo run >> '" + runs + "'; while [ ! -e '" + go +
                   "' ]; do sleep 0.01; done; exit 0");
    RealStartBuilder b(input, dir.path().toStdString());
    b.app.doc().OnMakeReport();
    QTRY_COMPARE(Slurp(runs), std::string("run\n"));
    b.app.doc().OnMakeReport();
    b.app.doc().OnMakeReport();
    QTest::qWait(200);
    QCOMPARE(Slurp(runs), std::string("run\n"));
    QCOMPARE(b.messages.texts(), std::vector<std::string>(2, EngineBusyText(input)));
    Put(go, "");
    QTRY_COMPARE_WITH_TIMEOUT(b.messages.shown.size(), size_t(3), 10000);
    QCOMPARE(b.messages.last(), EngineDoneText(input));
    b.app.doc().OnMakeReport();
    QTRY_COMPARE(Slurp(runs), std::string("run\nrun\n"));
    QTRY_COMPARE_WITH_TIMEOUT(b.messages.shown.size(), size_t(4), 10000);
    QCOMPARE(b.messages.last(), EngineDoneText(input));
  }

  // An input file changed on disk by another program is told of before
  // the engine runs: Yes reads it again (the list shows what the engine
  // reads) and runs; No starts nothing.
  void makeReportTellsOfAFileChangedOnDisk() {
    QTemporaryDir dir;
    std::string input = dir.filePath("x.INP").toStdString();
    Put(input, "EE   1\r\n9\r\n");
    Builder b;
    b.files.answers = {input};
    b.doc().OnFileOpen();
    Put(input, "MM   2\r\n9\r\n");
    b.messages.answers = {fw::Answer::No};
    b.doc().OnMakeReport();
    QCOMPARE(b.messages.texts(), std::vector<std::string>{ChangedBeforeRun(input)});
    QCOMPARE(b.messages.shown[0].buttons, fw::Buttons::YesNo);
    QVERIFY(b.programs.started.empty());
    QCOMPARE(b.lines()[0].substr(0, 6), std::string("EE   1"));
    b.messages.answers = {fw::Answer::Yes};
    b.doc().OnMakeReport();
    QCOMPARE(b.messages.shown.size(), size_t(2));
    QCOMPARE(b.lines()[0].substr(0, 6), std::string("MM   2"));
    QCOMPARE(b.view().m_units, 1);
    QVERIFY(!b.doc().IsModified());
    QCOMPARE(b.programs.started.size(), size_t(1));
    b.programs.started[0].onEnd(fw::ProgramEnd{});
    // Read again, the file is the one noted: the next run asks nothing.
    b.doc().OnMakeReport();
    QCOMPARE(b.programs.started.size(), size_t(2));
    QCOMPARE(b.messages.texts(),
             (std::vector<std::string>{ChangedBeforeRun(input), ChangedBeforeRun(input),
                                       EngineDoneText(input)}));
    QCOMPARE(b.messages.unexpected, 0);
  }

  void viewReport() {
    QTemporaryDir dir;
    std::string input = dir.filePath("span 1.INP").toStdString();
    std::string report = dir.filePath("span 1.RPT").toStdString();
    Put(input, "EE   1\r\n");
    {  // Unnamed: the save request, even with a report of that name there.
      Builder b;
      b.messages.answers = {fw::Answer::Ok};
      b.doc().OnViewReport();
      QCOMPARE(b.messages.texts(),
               std::vector<std::string>{"Save input file before generating report"});
      QCOMPARE(b.messages.shown[0].buttons, fw::Buttons::OkCancel);
      QVERIFY(b.programs.started.empty());
    }
    {  // No report yet.
      Builder b;
      b.files.answers = {input};
      b.doc().OnFileOpen();
      b.doc().OnViewReport();
      QCOMPARE(b.messages.texts(), std::vector<std::string>{"Report File Not Found"});
      QCOMPARE(b.messages.shown[0].icon, fw::Icon::Exclamation);
      QVERIFY(b.programs.started.empty());
    }
    {  // A pipe where the report should be: refused at once, nothing started.
      QCOMPARE(::mkfifo(report.c_str(), 0600), 0);
      Builder b;
      b.files.answers = {input};
      b.doc().OnFileOpen();
      PipeReleaser releaser(report);
      b.doc().OnViewReport();
      QVERIFY2(!releaser.released(), "waited for a writer");
      QCOMPARE(b.messages.texts(),
               std::vector<std::string>{"Cannot show the report: " + report +
                                        "\nIt is a pipe, not a regular file."});
      QCOMPARE(b.messages.shown[0].icon, fw::Icon::Exclamation);
      QVERIFY(b.programs.started.empty());
      QCOMPARE(std::remove(report.c_str()), 0);
    }
    Put(report, " REPORT\r\n");
    struct Case {
      int code;
      const char* message;
    };
    const Case cases[] = {{33, nullptr}, {0, kOutOfMemory}, {8, kOutOfMemory},
                          {2, kNoEditor}, {11, kNoEditor},  {3, nullptr}};
    for (const Case& c : cases) {
      Builder b;
      b.files.answers = {input};
      b.doc().OnFileOpen();
      b.doc().SetModifiedFlag();  // not looked at
      b.programs.code = c.code;
      b.doc().OnViewReport();
      QCOMPARE(b.programs.started.size(), size_t(1));
      QCOMPARE(b.programs.started[0].program, std::string("xdg-open"));
      QCOMPARE(b.programs.started[0].args, std::vector<std::string>{report});
      QCOMPARE(b.programs.started[0].mode, fw::ShowMode::Maximized);
      if (c.message) {
        QCOMPARE(b.messages.texts(), std::vector<std::string>{c.message});
        QCOMPARE(b.messages.shown[0].icon, fw::Icon::Stop);
      } else {
        QVERIFY(b.messages.shown.empty());
      }
    }
  }

  // The whole road: the real engine started from the builder writes the
  // report next to the input, and View Report finds it. The builder was
  // started where there is no engine: the one beside it runs.
  void engineRunsOnTheSavedFile() {
    QTemporaryDir dir;
    std::string example, err;
    QVERIFY(fw::ReadWholeFile(DG_EXAMPLES_DIR "/curved-bridge.inp", example, err));
    std::string input = dir.filePath("bridge.INP").toStdString();
    Put(input, example);
    FakeMessages messages;
    FakeFiles files;
    ScriptedDialogs dialogs;
    fw::ScopedPlatform platform{fw::Platform{&messages, &files, nullptr, &dialogs}};
    CDgnbldApp app;
    app.InitInstance(false);
    app.doc().m_workDir = dir.path().toStdString();
    QCOMPARE(fw::ProgramDirectory(), QFileInfo(DGEX_PATH).absolutePath().toStdString());
    files.answers = {input};
    app.doc().OnFileOpen();
    app.doc().OnMakeReport();
    QTRY_COMPARE_WITH_TIMEOUT(messages.texts(), std::vector<std::string>{EngineDoneText(input)},
                              20000);
    std::string report = dir.filePath("bridge.RPT").toStdString();
    QVERIFY(fw::CanOpenForReading(report));
    FakePrograms programs;
    {
      fw::ScopedPlatform editor{fw::Platform{nullptr, nullptr, &programs, nullptr}};
      app.doc().OnViewReport();
      QCOMPARE(programs.started.size(), size_t(1));
      QCOMPARE(programs.started[0].args, std::vector<std::string>{report});
    }

    // A letter in a numeric field, put in by another program, ends the
    // run: exit status 2, told with the engine's own line. The change is
    // told first, and the file read again shows it.
    std::string bad = example;
    size_t at = bad.find("\n1     9000.");
    QVERIFY(at != std::string::npos);
    bad[at + 7] = 'X';
    Put(input, bad);
    messages.shown.clear();
    messages.answers = {fw::Answer::Yes};
    app.doc().OnMakeReport();
    QCOMPARE(messages.shown[0].text, ChangedBeforeRun(input));
    QCOMPARE(app.doc().m_cards[2].substr(0, 8), std::string("1     X0"));
    QCOMPARE(app.view().m_cardList->GetText(2).substr(0, 8), std::string("1     X0"));
    QTRY_COMPARE_WITH_TIMEOUT(messages.shown.size(), size_t(2), 20000);
    QCOMPARE(messages.shown[1].icon, fw::Icon::Stop);
    QVERIFY2(messages.last().find("exit status 2") != std::string::npos, messages.last().c_str());
    QVERIFY2(messages.last().find("Its console output:\ndgex: input conversion error at card 3 of " +
                                  input) != std::string::npos,
             messages.last().c_str());
  }

  // The real engine on curved-bridge, its location card asking for a
  // curve to the left and to the right: after the good run the message
  // shows the engine's note under the report's name for `L`, and is the
  // plain good-run text for `R`.
  void makeReportShowsTheEngineNoteOfACurveToTheLeft() {
    std::string example, err;
    QVERIFY(fw::ReadWholeFile(DG_EXAMPLES_DIR "/curved-bridge.inp", example, err));
    const size_t location = example.find("\n1     9000.");
    QVERIFY(location != std::string::npos);
    const size_t column51 = location + 1 + 50;
    QCOMPARE(example[column51], 'R');
    struct Case {
      char side;
      std::string said;  // after the report's name; "" for nothing
    };
    const Case cases[] = {
        {'L', "\n\ndgex said:\n" + kLeftCurveNote},
        {'R', ""},
    };
    for (const Case& c : cases) {
      QTemporaryDir dir;
      const std::string input = dir.filePath("bridge.INP").toStdString();
      std::string deck = example;
      deck[column51] = c.side;
      Put(input, deck);
      RealStartBuilder b(input, dir.path().toStdString());
      b.app.doc().OnMakeReport();
      QTRY_COMPARE_WITH_TIMEOUT(b.messages.texts(),
                                std::vector<std::string>{" DECKGEO Report Generated\n" + input + c.said},
                                20000);
      QCOMPARE(b.messages.shown[0].icon, fw::Icon::None);
    }
  }

  // While Make Report's engine reads the deck, no save writes it: the
  // deck is held by the engine (its report is a pipe the test drains only
  // at the end, so the run cannot end before). Save, Save As onto it from
  // another window, and a close with Yes are refused with the reason, the
  // cards kept; once the report is made the deck is saved. A deck saved
  // by rename and one written in place (a second name) alike.
  void aDeckTheEngineReadsIsNotSavedUnderIt() {
    std::string example, err;
    QVERIFY(fw::ReadWholeFile(DG_EXAMPLES_DIR "/curved-bridge.inp", example, err));
    for (bool secondName : {false, true}) {
      QTemporaryDir dir;
      const std::string input = dir.filePath("bridge.INP").toStdString();
      Put(input, example);
      if (secondName) QCOMPARE(::link(input.c_str(), dir.filePath("other.INP").toLocal8Bit().data()), 0);
      const std::string report = dir.filePath("bridge.RPT").toStdString();
      QCOMPARE(::mkfifo(report.c_str(), 0666), 0);
      const int reader = ::open(report.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
      QVERIFY(reader >= 0);
      ::fcntl(reader, F_SETPIPE_SZ, 4096);
      RealStartBuilder b(input);
      b.app.doc().OnMakeReport();
      QTRY_VERIFY_WITH_TIMEOUT(ReadLocked(input), 20000);
      b.app.doc().SyncDeckFromList({"EE   2"});
      b.app.doc().SetModifiedFlag();
      const std::string refused =
          "Cannot write file: " + input + "\n" + kDeckBeingRead + "\nThe cards are not saved.";
      b.app.doc().OnFileSave();
      QCOMPARE(b.messages.last(), refused);
      {  // Another window, with its own platform while it lives.
        Builder other;
        other.doc().SyncDeckFromList({"EE   3"});
        other.doc().SetModifiedFlag();
        other.files.answers = {input};
        other.doc().OnFileSaveAs();
        QCOMPARE(other.messages.last(), refused);
      }
      b.app.frame().show();
      b.messages.answers = {fw::Answer::Yes};
      QVERIFY(!b.app.frame().close());
      QVERIFY(b.app.frame().isVisible());
      QVERIFY(b.app.doc().IsModified());
      QCOMPARE(b.app.doc().Cards(), std::vector<std::string>{"EE   2"});
      QCOMPARE(Slurp(input), example);
      // The report drained: the run ends, told as made, and the deck saves.
      QCOMPARE(::fcntl(reader, F_SETFL, 0), 0);
      char buf[4096];
      while (::read(reader, buf, sizeof buf) > 0) {
      }
      ::close(reader);
      QTRY_COMPARE_WITH_TIMEOUT(b.messages.last(), EngineDoneText(input), 20000);
      b.app.doc().OnFileSave();
      QCOMPARE(Slurp(input), std::string("EE   2\r\n"));
      QVERIFY(!b.app.doc().IsModified());
    }
  }

  // The real start of a watched engine: the window goes on at once, and
  // the end is told when the engine has ended, by its status, with what
  // it wrote on its console; one that cannot be started is told at once.
  void makeReportWatchesTheEngine() {
    QTemporaryDir dir;
    std::string input = dir.filePath("span 1.INP").toStdString();
    Put(input, "EE   1\r\n9\r\n");
    std::string engine = dir.filePath("dgex").toStdString();
    std::string go = dir.filePath("go").toStdString();
    // Each engine waits for the test's word before it ends.
    const std::string wait = std::string("#!/bin/sh\nwhile [ ! -e '") + go +
                             "' ]; do sleep 0.01; done; ";
    auto failed = [&](fw::ProgramEnd end) { return EngineFailureText(input, end); };
    struct Case {
      std::string program;  // the engine's file
      std::string told;
      bool atOnce;  // told by the start, not by the end
    };
    const Case cases[] = {
        {wait + "echo \"read $1\"; exit 0", EngineDoneText(input, "read " + input + "\n"), false},
        {wait + "echo \"dgex: cannot create report file $1\" >&2; exit 1",
         failed({1, 0, "dgex: cannot create report file " + input + "\n"}), false},
        {wait + "echo out; echo \"dgex: end-of-file during read at card 3 of $1\" >&2; exit 2",
         failed({2, 0, "out\ndgex: end-of-file during read at card 3 of " + input + "\n"}), false},
        {wait + "exit 3", failed({3, 0, ""}), false},
        {wait + "kill -KILL $$", failed({fw::kProgramCrashed, 9, ""}), false},
        // A program file that cannot be run.
        {"#!/no/such/interpreter\n", EngineStartFailureText(engine, fw::kStartFailed), true},
    };
    for (const Case& c : cases) {
      std::remove(go.c_str());
      Put(engine, c.program);
      QCOMPARE(::chmod(engine.c_str(), 0755), 0);
      RealStartBuilder b(input, dir.path().toStdString());
      b.app.doc().OnMakeReport();
      if (c.atOnce) {
        QCOMPARE(b.messages.texts(), std::vector<std::string>{c.told});
        QTest::qWait(200);
        QCOMPARE(b.messages.shown.size(), size_t(1));
        continue;
      }
      QVERIFY(b.messages.shown.empty());  // the engine has not ended yet
      Put(go, "");
      QTRY_COMPARE_WITH_TIMEOUT(b.messages.texts(), std::vector<std::string>{c.told}, 10000);
    }
  }

  // After a good run, what the engine said on its console (stdout and
  // stderr as kept) follows the report's name; nothing when it said nothing.
  void makeReportShowsWhatTheEngineSaidAfterAGoodRun() {
    QTemporaryDir dir;
    const std::string input = dir.filePath("span 1.INP").toStdString();
    Put(input, "EE   1\r\n9\r\n");
    const std::string& note = kLeftCurveNote;
    struct Case {
      std::string output;
      std::string told;
    };
    const Case cases[] = {
        {"", " DECKGEO Report Generated\n" + input},
        {"\n", " DECKGEO Report Generated\n" + input},
        {note + "\n", " DECKGEO Report Generated\n" + input + "\n\ndgex said:\n" + note},
        {note + "\n" + note + "\r\n", " DECKGEO Report Generated\n" + input + "\n\ndgex said:\n" + note + "\n" + note},
    };
    for (const Case& c : cases) {
      Builder b;
      b.doc().m_workDir = dir.path().toStdString();
      b.files.answers = {input};
      b.doc().OnFileOpen();
      b.doc().OnMakeReport();
      QCOMPARE(b.programs.started.size(), size_t(1));
      QCOMPARE(b.programs.started[0].console, fw::Console::Captured);
      QVERIFY(b.messages.shown.empty());
      b.programs.started[0].onEnd(fw::ProgramEnd{0, 0, c.output});
      QCOMPARE(b.messages.texts(), std::vector<std::string>{c.told});
      QCOMPARE(b.messages.shown[0].icon, fw::Icon::None);
    }
  }

  // The user's program start: a program that is not there gives code 2;
  // one that is, a start code of 32 or more.
  void realProgramStart() {
    fw::ProgramStarter& start = *fw::CurrentPlatform().programs;
    QTemporaryDir dir;
    QCOMPARE(start.Start(dir.filePath("dgex").toStdString(), {"x"}, fw::ShowMode::Hidden, {}),
             fw::kStartNotFound);
    QCOMPARE(start.Start("no-such-program-here", {}, fw::ShowMode::Maximized, {}),
             fw::kStartNotFound);
    // A shell word in an argument is only text: the file it would make stays absent.
    std::string marker = dir.filePath("made").toStdString();
    QVERIFY(start.Start("/bin/echo", {"; touch " + marker}, fw::ShowMode::Hidden, {}) >=
            fw::kStartedMin);
    QTest::qWait(200);
    QVERIFY(!fw::CanOpenForReading(marker));
  }

  // A watched program tells how it ended, through the event loop: its
  // exit code, or a crash with its signal; with its console kept, what it
  // wrote there, at most kConsoleKept bytes of it, never waiting on a
  // full pipe, nor, kept in a file, on a program it started.
  void watchedProgramTellsHowItEnded() {
    fw::ProgramStarter& start = *fw::CurrentPlatform().programs;
    QTemporaryDir dir;
    struct Case {
      std::string script;
      fw::Console console;
      int exitCode;
      int signal;
      std::string output;
    };
    const std::string flood = "head -c 1000000 /dev/zero | tr '\\0' x; ";
    const Case cases[] = {
        {"exit 3", fw::Console::Discarded, 3, 0, ""},
        {"echo lost; exit 0", fw::Console::Discarded, 0, 0, ""},
        {"kill -SEGV $$", fw::Console::Discarded, fw::kProgramCrashed, SIGSEGV, ""},
        {"printf out; printf ' err' >&2; printf ' out'; exit 4", fw::Console::Captured, 4, 0,
         "out err out"},
        {flood + "exit 0", fw::Console::Captured, 0, 0, std::string(fw::kConsoleKept, 'x')},
        // Kept in a file, which a program it starts may go on writing to.
        {"printf out; printf ' err' >&2; printf ' out'; exit 4", fw::Console::CapturedInFile, 4, 0,
         "out err out"},
        {flood + "exit 0", fw::Console::CapturedInFile, 0, 0, std::string(fw::kConsoleKept, 'x')},
        {"(sleep 1; echo late) & exit 4", fw::Console::CapturedInFile, 4, 0, ""},
    };
    for (const Case& c : cases) {
      std::vector<fw::ProgramEnd> told;
      fw::ProgramEnded watch = [&](const fw::ProgramEnd& end) { told.push_back(end); };
      // The program ends only when the test lets it: Start does not wait for it.
      std::string go = dir.filePath("go").toStdString();
      std::string script = std::string("while [ ! -e '") + go + "' ]; do sleep 0.01; done; " +
                           c.script;
      int code = start.Start("/bin/sh", {"-c", script}, fw::ShowMode::Maximized, watch, c.console);
      QVERIFY(code >= fw::kStartedMin);
      QVERIFY(told.empty());
      Put(go, "");
      QTRY_COMPARE_WITH_TIMEOUT(told.size(), size_t(1), 10000);
      QCOMPARE(told[0].exitCode, c.exitCode);
      QCOMPARE(told[0].signal, c.signal);
      QCOMPARE(told[0].output, c.output);
      QVERIFY(std::remove(go.c_str()) == 0);
    }
  }

  // View Report with the desktop's editor in place (a stand-in on PATH):
  // an editor that finds no program for text files, or not the file, is
  // told of; a missing one gives the "Can not find" message; one that
  // shows the report, none, however its viewer ended afterwards.
  void viewReportTellsWhenTheEditorFails() {
    QTemporaryDir dir;
    std::string input = dir.filePath("span 1.INP").toStdString();
    std::string report = dir.filePath("span 1.RPT").toStdString();
    std::string shown = dir.filePath("shown").toStdString();
    Put(input, "EE   1\r\n");
    Put(report, " REPORT\r\n");
    QTemporaryDir bin;
    std::string editor = bin.filePath("xdg-open").toStdString();
    ScopedPath path(bin.path());
    struct Case {
      const char* script;  // nullptr: no editor there
      std::string message;
    };
    const Case cases[] = {
        {"exit 3", EditorFailureText(report, 3)},
        {"exit 2", EditorFailureText(report, 2)},
        {nullptr, kNoEditor},
        {"exit 0", ""},
        // The viewer it ran showed the report, then ended with a failure.
        {"exit 4", ""},
        {"exit 7", ""},
    };
    for (const Case& c : cases) {
      std::remove(editor.c_str());
      std::remove(shown.c_str());
      if (c.script) PutProgram(editor, "printf '%s' \"$1\" > '" + shown + "'; " + c.script);
      RealStartBuilder b(input);
      b.app.doc().OnViewReport();
      if (c.script) {
        QTRY_COMPARE(Slurp(shown), report);
        if (c.message.empty()) QTest::qWait(300);
      }
      if (c.message.empty()) {
        QVERIFY(b.messages.shown.empty());
      } else {
        QTRY_COMPARE(b.messages.texts(), std::vector<std::string>{c.message});
        QCOMPARE(b.messages.shown[0].icon, fw::Icon::Stop);
      }
    }
    QVERIFY(EditorFailureText(report, 3).find("no program to show text files") !=
            std::string::npos);
  }

  // The real xdg-open, as on a desktop where no program can show a text
  // file: the default for text files (set in a folder of the test's own)
  // is a terminal program, and neither a terminal for it nor the program
  // itself can be run. It ends with exit code 4 before any viewer ran,
  // which is told with what it said.
  void viewReportTellsWhatXdgOpenSaid() {
    if (QStandardPaths::findExecutable("xdg-open").isEmpty())
      QSKIP("xdg-open is not installed (Debian package xdg-utils): nothing to run");
    QTemporaryDir dir;
    const QString root = dir.path();
    const std::string input = dir.filePath("span 1.INP").toStdString();
    const std::string report = dir.filePath("span 1.RPT").toStdString();
    Put(input, "EE   1\r\n");
    Put(report, " REPORT\r\n");
    for (const char* sub : {"share/applications", "home", "config", "xdg"}) QVERIFY(QDir(root).mkpath(sub));
    Put((root + "/share/applications/deckgeo-viewer.desktop").toStdString(),
        "[Desktop Entry]\nType=Application\nName=Viewer\nExec=deckgeo-no-viewer %f\nTerminal=true\n"
        "MimeType=text/plain;\n");
    Put((root + "/share/applications/mimeapps.list").toStdString(),
        "[Default Applications]\ntext/plain=deckgeo-viewer.desktop\n");
    // Generic mode (no desktop named), a display to show on, and a
    // terminal that is not there.
    ScopedEnv env{{"HOME", root + "/home"},
                  {"XDG_CONFIG_HOME", root + "/config"},
                  {"XDG_DATA_HOME", root + "/home/share"},
                  {"XDG_CONFIG_DIRS", root + "/xdg"},
                  {"XDG_DATA_DIRS", root + "/share"},
                  {"DISPLAY", QString(":77")},
                  {"TERMINAL", QString("deckgeo-no-terminal")},
                  {"XDG_CURRENT_DESKTOP", std::nullopt},
                  {"DESKTOP_SESSION", std::nullopt},
                  {"KDE_FULL_SESSION", std::nullopt},
                  {"GNOME_DESKTOP_SESSION_ID", std::nullopt},
                  {"MATE_DESKTOP_SESSION_ID", std::nullopt},
                  {"DBUS_SESSION_BUS_ADDRESS", std::nullopt},
                  {"WAYLAND_DISPLAY", std::nullopt},
                  {"BROWSER", std::nullopt}};
    RealStartBuilder b(input);
    b.app.doc().OnViewReport();
    QTRY_COMPARE_WITH_TIMEOUT(b.messages.shown.size(), size_t(1), 15000);
    QCOMPARE(b.messages.shown[0].icon, fw::Icon::Stop);
    const std::string text = b.messages.last();
    const std::string head = EditorFailureText(report, 4) + "\n\nxdg-open said:\n";
    QVERIFY2(text.substr(0, head.size()) == head, text.c_str());
    // Without a terminal of its own the test asks for the missing one;
    // run from a terminal, xdg-open runs the missing program there.
    const std::string said = text.substr(text.find_last_of('\n') + 1);
    QVERIFY2(said.find("xdg-open: ") != std::string::npos &&
                 (said.find(": deckgeo-no-terminal: not found") != std::string::npos ||
                  said.find(": : Permission denied") != std::string::npos),
             text.c_str());
    QTest::qWait(200);
    QCOMPARE(b.messages.shown.size(), size_t(1));
  }
};

static RegisterTest reg("ReportTest", [] { return new ReportTest; });
#include "report_test.moc"
