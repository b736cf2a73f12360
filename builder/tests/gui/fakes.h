// Test doubles for the platform's services: message boxes, file dialogs
// and program starts answer from queues and record what was asked, and
// dialogs run scripts instead of a modal loop.
#pragma once

#include <QAbstractButton>
#include <QButtonGroup>
#include <QObject>
#include <QTest>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/dgnbdoc.h"
#include "shell/dgnbld.h"
#include "shell/dgnbvw.h"
#include "shell/deckwrite.h"
#include "framework/datadialog.h"
#include "framework/fileio.h"
#include "framework/listbox.h"
#include "framework/platform.h"
#include "shell/mainfrm.h"

struct FakeMessages : fw::MessageBoxes {
  std::vector<fw::MessageRequest> shown;
  std::deque<fw::Answer> answers;  // for the boxes that ask; OK boxes need none
  int unexpected = 0;
  fw::Answer Show(QWidget*, const fw::MessageRequest& r) override {
    shown.push_back(r);
    if (r.buttons == fw::Buttons::Ok) return fw::Answer::Ok;
    if (answers.empty()) {
      ++unexpected;
      return fw::Answer::Cancel;
    }
    fw::Answer a = answers.front();
    answers.pop_front();
    return a;
  }
  std::vector<std::string> texts() const {
    std::vector<std::string> t;
    for (const auto& r : shown) t.push_back(r.text);
    return t;
  }
  std::string last() const { return shown.empty() ? std::string() : shown.back().text; }
};

struct FakeFiles : fw::FileDialogs {
  std::vector<fw::FileDialogRequest> asked;
  std::deque<std::optional<std::string>> answers;  // nullopt: Cancel
  std::optional<std::string> Choose(QWidget*, const fw::FileDialogRequest& r) override {
    asked.push_back(r);
    if (answers.empty()) return std::nullopt;
    auto a = answers.front();
    answers.pop_front();
    return a;
  }
};

// A started program never ends by itself: a test ends it with its
// recorded onEnd.
struct FakePrograms : fw::ProgramStarter {
  struct Start {
    std::string program;
    std::vector<std::string> args;
    fw::ShowMode mode;
    fw::ProgramEnded onEnd;  // empty when not watched
    fw::Console console;
  };
  std::vector<Start> started;
  int code = fw::kStarted;
  int Start(const std::string& program, const std::vector<std::string>& args, fw::ShowMode mode,
            fw::ProgramEnded onEnd, fw::Console console) override {
    started.push_back({program, args, mode, onEnd, console});
    return code;
  }
};

// Each dialog run takes the next script; the script works the controls and
// presses OK or Cancel. A dialog left open counts as cancelled.
struct ScriptedDialogs : fw::DialogRunner {
  using Script = std::function<void(fw::DataDialog&)>;
  std::deque<Script> scripts;
  std::vector<std::string> captions;  // of the dialogs run
  int unexpected = 0;
  bool Run(fw::DataDialog& d) override {
    captions.push_back(d.windowTitle().toStdString());
    if (scripts.empty()) {
      ++unexpected;
      d.PressCancel();
      return false;
    }
    Script s = scripts.front();
    scripts.pop_front();
    s(d);
    return d.result() == QDialog::Accepted;
  }
};

// The whole program with the fakes in place; its frame is not shown.
struct Builder {
  FakeMessages messages;
  FakeFiles files;
  FakePrograms programs;
  ScriptedDialogs dialogs;
  fw::ScopedPlatform platform{fw::Platform{&messages, &files, &programs, &dialogs}};
  CDgnbldApp app;
  Builder() { app.InitInstance(false); }
  CDgnbldDoc& doc() { return app.doc(); }
  CDgnbldView& view() { return app.view(); }
  CMainFrame& frame() { return app.frame(); }
  std::vector<std::string> lines() {
    std::vector<std::string> l;
    for (int i = 0; i < view().m_cardList->GetCount(); ++i) l.push_back(view().m_cardList->GetText(i));
    return l;
  }
  void chooseType(int type) {
    view().cardTypeGroup()->button(type)->setChecked(true);
  }
  // A deck put in the list, and its line at `at` selected (none if -1).
  void load(const std::vector<std::string>& deck, int at = -1) {
    doc().SyncDeckFromList(deck);
    doc().UpdateAllViews();
    if (at >= 0) view().m_cardList->SetCurSel(at);
  }
};

// Scripts for the problem identification dialog.
inline ScriptedDialogs::Script FillProblem(std::string number, std::string title, int inputId,
                                           int outputId, bool cont) {
  return [=](fw::DataDialog& d) {
    d.setControlText(1010, number);
    d.setControlText(1012, title);
    if (inputId) d.setChecked(inputId, true);
    if (outputId) d.setChecked(outputId, true);
    d.setChecked(1011, cont);
    d.PressOk();
  };
}
inline ScriptedDialogs::Script PressOk() {
  return [](fw::DataDialog& d) { d.PressOk(); };
}
inline ScriptedDialogs::Script PressCancel() {
  return [](fw::DataDialog& d) { d.PressCancel(); };
}

// Files of a test.
inline void Put(const std::string& path, const std::string& bytes) {
  QVERIFY(WriteDeck(path, bytes).written);
}
inline std::string Slurp(const std::string& path) {
  std::string bytes, err;
  return fw::ReadWholeFile(path, bytes, err) ? bytes : "<unreadable>";
}

// Registration of the QtTest classes, run by name.
inline std::map<std::string, std::function<QObject*()>>& TestClasses() {
  static std::map<std::string, std::function<QObject*()>> classes;
  return classes;
}
struct RegisterTest {
  RegisterTest(const char* name, std::function<QObject*()> make) { TestClasses()[name] = make; }
};
