// What the builder asks of the desktop: message boxes, the open and save
// file dialogs, starting a program and running a modal dialog. Each goes
// through an interface, so tests put their own answers in place and no
// modal loop runs; the Qt implementations serve the user.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace fw {

class DataDialog;

// Caption of every message box of the program.
inline constexpr const char* kAppTitle = "DECKGEO Input File Building Program";

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Icon { None, Stop, Exclamation };
enum class Answer { Ok, Cancel, Yes, No };

// A message's text is shown as it stands: file names and card text may
// hold what a rich text reader takes for markup ("<h1>BIG.INP").
enum class TextFormat { Plain };

// Texts are UTF-8 (card text converted from Latin-1: CardTextUtf8).
struct MessageRequest {
  std::string caption;
  std::string text;
  Buttons buttons = Buttons::Ok;
  Icon icon = Icon::None;
  TextFormat format = TextFormat::Plain;
};

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  virtual Answer Show(QWidget* parent, const MessageRequest& request) = 0;
};

struct FileDialogRequest {
  bool save = false;                  // save dialog, else open dialog
  std::string defaultExt = ".INP";    // added to a name typed without one
  std::string initialName = "*.INP";  // initial file name (a pattern lists those files)
  bool hideReadOnly = true;           // no read-only check box
  bool overwritePrompt = false;       // ask before an existing file is replaced
};

class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  // The chosen full path (local file name bytes), or nothing when cancelled.
  virtual std::optional<std::string> Choose(QWidget* parent, const FileDialogRequest& request) = 0;
};

enum class ShowMode { Hidden, Maximized };

// Start codes, as the builder tells them apart: kStarted and above mean
// the program was started; below it, an error.
inline constexpr int kStartOutOfMemory = 8;
inline constexpr int kStartNotFound = 2;
inline constexpr int kStartFailed = 5;
inline constexpr int kStarted = 33;
inline constexpr int kStartedMin = 32;

// How a watched program ended, told on the GUI thread: its exit code (0
// for a success), or kProgramCrashed with the signal that ended it; and
// what it wrote to its console (standard output and error, as written;
// its first kConsoleKept bytes) when that was asked for.
inline constexpr int kProgramCrashed = -1;
inline constexpr size_t kConsoleKept = 8192;
struct ProgramEnd {
  int exitCode = 0;
  int signal = 0;      // with kProgramCrashed: the signal's number
  std::string output;  // UTF-8
};
using ProgramEnded = std::function<void(const ProgramEnd& end)>;

// A started program's console: discarded, or kept for its ProgramEnd,
// read through a pipe or written to a file of its own. A program that
// starts others that may outlive the builder (a viewer) has its console
// kept in a file, so that they never write into a pipe nobody reads any
// more, which would end them.
enum class Console { Discarded, Captured, CapturedInFile };

class ProgramStarter {
 public:
  virtual ~ProgramStarter() = default;
  // Starts program with the argument vector (no shell) and does not wait.
  // With onEnd the program is watched, and onEnd runs when it has ended.
  virtual int Start(const std::string& program, const std::vector<std::string>& args,
                    ShowMode mode, ProgramEnded onEnd, Console console = Console::Discarded) = 0;
};

class DialogRunner {
 public:
  virtual ~DialogRunner() = default;
  // Runs the dialog modally (its members are already in its controls);
  // true when it ended with OK.
  virtual bool Run(DataDialog& dialog) = 0;
};

struct Platform {
  MessageBoxes* messages;
  FileDialogs* files;
  ProgramStarter* programs;
  DialogRunner* dialogs;
};

// The services in force; the Qt implementations unless a test replaced them.
Platform& CurrentPlatform();

// Puts test doubles in place for its lifetime (null members keep the
// service in force).
class ScopedPlatform {
 public:
  explicit ScopedPlatform(Platform replacement);
  ~ScopedPlatform();
  ScopedPlatform(const ScopedPlatform&) = delete;
  ScopedPlatform& operator=(const ScopedPlatform&) = delete;

 private:
  Platform saved_;
};

// A message box captioned with the application title.
Answer MessageBox(const std::string& text, Buttons buttons = Buttons::Ok, Icon icon = Icon::None,
                  QWidget* parent = nullptr);

}  // namespace fw
