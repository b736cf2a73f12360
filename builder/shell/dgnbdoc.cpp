#include "shell/dgnbdoc.h"

#include "shell/deckwrite.h"
#include "shell/engstart.h"
#include "framework/fileio.h"
#include "framework/platform.h"
#include "engine/report_name.h"

using fw::Answer;
using fw::Buttons;
using fw::Icon;

namespace {

fw::FileDialogRequest InputFileDialog(bool save) {
  fw::FileDialogRequest r;
  r.save = save;
  r.overwritePrompt = save;
  return r;
}

// The start errors the user is told of alike for either program: true
// when the code was one of them.
bool ShowStartError(int code, const char* notFoundText, QWidget* window) {
  if (code == 0 || code == fw::kStartOutOfMemory)
    fw::MessageBox(" Error: System out of memory; close one or more applications", Buttons::Ok,
                   Icon::Stop, window);
  else if (code == fw::kStartNotFound || code == 11)
    fw::MessageBox(notFoundText, Buttons::Ok, Icon::Stop, window);
  else
    return false;
  return true;
}

}  // namespace

CDgnbldDoc::CDgnbldDoc() : m_workDir(fw::CurrentDirectory()) {}

void CDgnbldDoc::SyncDeckFromList(const std::vector<std::string>& lines) {
  size_t n = std::min(lines.size(), m_cards.size());
  for (size_t i = 0; i < n; ++i) m_cards[i] = lines[i];
  m_cardCount = static_cast<int>(n);
}

std::vector<std::string> CDgnbldDoc::Cards() const {
  return std::vector<std::string>(m_cards.begin(), m_cards.begin() + m_cardCount);
}

bool CDgnbldDoc::OnNewDocument() {
  if (!Document::OnNewDocument()) return false;
  SetModifiedFlag(false);
  return true;
}

void CDgnbldDoc::OnFileNew() { OnFileOpen(); }

void CDgnbldDoc::OnFileOpen() {
  if (IsModified()) {
    Answer a = fw::MessageBox("Save changes to file: " + m_inputPath, Buttons::YesNoCancel,
                              Icon::None, m_window);
    if (a == Answer::Cancel) return;
    // Go on only with the cards safe: a cancelled or failed save stops here.
    if (a == Answer::Yes && !DoFileSave()) return;
  }
  std::optional<std::string> path =
      fw::CurrentPlatform().files->Choose(m_window, InputFileDialog(false));
  if (!path) return;
  if (*path == m_inputPath) {
    // The file open here, changed by another program, may be read again.
    if (!ChangedOnDisk()) {
      fw::MessageBox("File Already Open!", Buttons::Ok, Icon::None, m_window);
      return;
    }
    if (fw::MessageBox("The file has been changed on disk since it was read or saved here:\n" +
                           *path +
                           "\nRead it again? The cards shown are replaced by those of the file.",
                       Buttons::YesNo, Icon::Exclamation, m_window) == Answer::Yes)
      ReadFile(*path);
    return;
  }
  ReadFile(*path);
}

bool CDgnbldDoc::ChangedOnDisk() const {
  if (!m_fileNote.known || m_inputPath.empty()) return false;
  fw::FileNote now = fw::NoteOfFile(m_inputPath);
  return now.known && now != m_fileNote;
}

bool CDgnbldDoc::MayWriteOver(const std::string& path) {
  if (path != m_inputPath || !ChangedOnDisk()) return true;
  return fw::MessageBox("The file has been changed on disk since it was read or saved here:\n" +
                            path +
                            "\nSave the cards over it? Its changes on disk will be lost. (No: "
                            "nothing is written.)",
                        Buttons::YesNo, Icon::Exclamation, m_window) == Answer::Yes;
}

bool CDgnbldDoc::ReadFile(const std::string& path) {
  // Only as much of the file is read as the cards kept need.
  CardReader reader;
  std::string error;
  fw::FileNote note;
  auto feed = [&reader](std::string_view bytes) { return reader.Feed(bytes); };
  if (!fw::ReadRegularFile(path, feed, error, &note)) {
    fw::MessageBox("Cannot read file: " + path + "\n" + error, Buttons::Ok, Icon::Exclamation,
                   m_window);
    return false;
  }
  CardsRead read = reader.Finish();
  SyncDeckFromList(read.cards);
  m_fileNote = note;
  m_inputPath = path;
  SetTitle(path);
  SetModifiedFlag(false);
  UpdateAllViews();
  if (!read.whole) fw::MessageBox(NotReadWholeText(read), Buttons::Ok, Icon::Exclamation, m_window);
  if (read.cutPastColumn80)
    fw::MessageBox("Some lines of the file are longer than 80 columns. Their columns past 80, "
                   "which the engine never reads, are not kept: saving the file will not keep "
                   "them.",
                   Buttons::Ok, Icon::Exclamation, m_window);
  return true;
}

void CDgnbldDoc::OnFileSave() { DoFileSave(); }

void CDgnbldDoc::OnFileSaveAs() { DoFileSaveAs(); }

bool CDgnbldDoc::DoFileSave() {
  if (m_inputPath.empty()) return DoFileSaveAs();
  if (!MayWriteOver(m_inputPath)) return false;
  return WriteFile(m_inputPath);
}

bool CDgnbldDoc::DoFileSaveAs() {
  std::optional<std::string> path =
      fw::CurrentPlatform().files->Choose(m_window, InputFileDialog(true));
  if (!path || !MayWriteOver(*path)) return false;
  // The document takes the new name only once its cards are there: after
  // a failed write it still names the file its cards came from.
  if (!WriteFile(*path)) return false;
  m_inputPath = *path;
  SetTitle(*path);
  UpdateAllViews();
  return true;
}

bool CDgnbldDoc::WriteFile(const std::string& path) {
  const DeckWrite w = WriteDeck(path, WriteCards(Cards()));
  if (!w.written) {
    // Written in place, the file on disk holds only what reached it.
    const char* what = w.cutOff ? "\nThe file on disk is cut off where the write failed; the cards are "
                                "not saved: save them to another file."
                              : "\nThe cards are not saved.";
    // What is on disk now is this builder's own doing, not another program's.
    if (w.cutOff) NoteSavedFile(path);
    fw::MessageBox("Cannot write file: " + path + "\n" + w.error + what, Buttons::Ok, Icon::Exclamation,
                   m_window);
    return false;
  }
  NoteSavedFile(path);
  SetModifiedFlag(false);
  UpdateAllViews();
  return true;
}

void CDgnbldDoc::NoteSavedFile(const std::string& path) { m_fileNote = fw::NoteOfFile(path); }

bool CDgnbldDoc::SaveModified() {
  if (!IsModified()) return true;
  Answer a = fw::MessageBox("Save changes to " + GetTitle() + "?", Buttons::YesNoCancel,
                            Icon::None, m_window);
  if (a == Answer::Cancel) return false;
  if (a == Answer::No) return true;
  DoFileSave();
  return !IsModified();
}

void CDgnbldDoc::OnMakeReport() {
  // The window watches one run at a time; a second on the same deck would
  // only wait for the first's turn on its report.
  if (m_running) {
    fw::MessageBox(EngineBusyText(m_runningOn), Buttons::Ok, Icon::Exclamation, m_window);
    return;
  }
  if (IsModified()) {
    Answer a = fw::MessageBox("Input file has been modified; save changes?", Buttons::YesNo,
                              Icon::None, m_window);
    if (a != Answer::Yes) return;
    // The engine must not run on a stale file while we say it ran.
    if (!DoFileSave()) return;
  }
  // The engine is not started on a file that is not there (a document
  // never saved, a file removed since): it would only fail.
  std::string input = EngineInputOf(m_inputPath);
  std::string notRegular;
  if (!fw::CanOpenForReading(input, &notRegular)) {
    fw::MessageBox("The input file is not on disk: " + input +
                       (notRegular.empty() ? std::string() : "\n" + notRegular) +
                       "\nSave the cards before making the report.",
                   Buttons::Ok, Icon::Exclamation, m_window);
    return;
  }
  // The engine reads the file on disk: changed by another program, it is
  // not what the list shows (the cards are saved by now, so reading it
  // again loses nothing).
  if (ChangedOnDisk()) {
    if (fw::MessageBox("The input file has been changed on disk since it was read or saved "
                       "here:\n" +
                           input +
                           "\nRead it again and make its report? (No: nothing is started.)",
                       Buttons::YesNo, Icon::Exclamation, m_window) != Answer::Yes)
      return;
    if (!ReadFile(m_inputPath)) return;
  }
  ProgramCommand cmd = EngineCommand(m_workDir, fw::ProgramDirectory(), m_inputPath);
  // Watched without the window waiting: the report is said to be made
  // only once the engine has ended well, with what it said on its console.
  std::weak_ptr<int> alive = m_alive;
  auto ended = [this, alive, input](const fw::ProgramEnd& end) {
    if (alive.expired()) return;
    m_running = false;
    if (end.exitCode == 0)
      fw::MessageBox(EngineDoneText(input, end.output), Buttons::Ok, Icon::None, m_window);
    else
      fw::MessageBox(EngineFailureText(input, end), Buttons::Ok, Icon::Stop, m_window);
  };
  m_running = true;
  m_runningOn = input;
  int code = fw::CurrentPlatform().programs->Start(cmd.program, cmd.args, fw::ShowMode::Hidden,
                                                   ended, fw::Console::Captured);
  if (code >= fw::kStartedMin) return;
  m_running = false;
  if (!ShowStartError(code, " Error: Can not find DGEX.EXE file!", m_window))
    fw::MessageBox(EngineStartFailureText(cmd.program, code), Buttons::Ok, Icon::Stop, m_window);
}

void CDgnbldDoc::OnViewReport() {
  if (GetTitle() == "Untitled") {
    fw::MessageBox("Save input file before generating report", Buttons::OkCancel, Icon::None,
                   m_window);
    return;
  }
  std::string report = dg::reportName(m_inputPath);
  // A pipe or a device in the report's place would leave the editor
  // waiting for good: only a regular file is shown.
  std::string notRegular;
  if (!fw::CanOpenForReading(report, &notRegular)) {
    fw::MessageBox(notRegular.empty() ? "Report File Not Found"
                                      : "Cannot show the report: " + report + "\n" + notRegular,
                   Buttons::Ok, Icon::Exclamation, m_window);
    return;
  }
  ProgramCommand cmd = EditorCommand(report);
  // The editor may find no program for text files and end at once: the
  // user is told when it does, with what it said, without the window
  // waiting for it. How the viewer it handed the file to ended later is
  // not told. Its console goes to a file: the viewer, which shares it, may
  // outlive the builder.
  std::weak_ptr<int> alive = m_alive;
  auto failed = [this, alive, report](const fw::ProgramEnd& end) {
    if (EditorCouldNotShow(end.exitCode, end.output) && !alive.expired())
      fw::MessageBox(EditorFailureText(report, end.exitCode, end.output), Buttons::Ok, Icon::Stop,
                     m_window);
  };
  int code = fw::CurrentPlatform().programs->Start(cmd.program, cmd.args, fw::ShowMode::Maximized,
                                                   failed, fw::Console::CapturedInFile);
  if (code == fw::kStartFailed)
    fw::MessageBox(std::string(" Error: ") + kEditorProgram + " could not be started:\n" + report,
                   Buttons::Ok, Icon::Stop, m_window);
  else
    ShowStartError(code, " Error: Can not find Notepad!", m_window);
}
