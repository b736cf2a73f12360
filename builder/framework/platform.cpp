/*
 * Provides the Qt versions of four services (message boxes, file dialogs, starting programs and
 * running dialogs) and the table through which the rest of the program reaches them.
 * CurrentPlatform returns that table, which at first points at four function-local Qt objects.
 * ScopedPlatform swaps entries for its lifetime and writes the saved table back when it is
 * destroyed. MessageBox builds a plain-text request under the application title and hands it to
 * whichever message service is current.
 */
#include "framework/platform.h"

#include <memory>

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>

#include "framework/datadialog.h"
#include "framework/latin1.h"

namespace fw {

std::string ToLocalPath(const QString& path) {
  // Qt's file name encoding is used in both directions, so a path goes back to the same local
  // bytes.
  QByteArray bytes = QFile::encodeName(path);
  return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

QString FromLocalPath(const std::string& path) {
  return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

namespace {

class QtMessageBoxes : public MessageBoxes {
 public:
  Answer Show(QWidget* parent, const MessageRequest& r) override {
    QMessageBox box(parent);
    box.setWindowTitle(QString::fromUtf8(r.caption));
    switch (r.format) {
      case TextFormat::Plain: box.setTextFormat(Qt::PlainText); break;
    }
    box.setText(QString::fromUtf8(r.text));
    switch (r.icon) {
      case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
      case Icon::Stop: box.setIcon(QMessageBox::Critical); break;
      case Icon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    }
    switch (r.buttons) {
      case Buttons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
      case Buttons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
      case Buttons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
      case Buttons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    // Yes, No and Ok map directly; any other close gives the refusing answer of the button set, so
    // a Yes/No box closed with Esc reads as No and an Ok box reads as Ok.
    switch (box.exec()) {
      case QMessageBox::Yes: return Answer::Yes;
      case QMessageBox::No: return Answer::No;
      case QMessageBox::Ok: return Answer::Ok;
      default:  // Cancel, Esc, the close box
        return r.buttons == Buttons::YesNo ? Answer::No
               : r.buttons == Buttons::Ok  ? Answer::Ok
                                           : Answer::Cancel;
    }
  }
};

class QtFileDialogs : public FileDialogs {
 public:
  std::optional<std::string> Choose(QWidget* parent, const FileDialogRequest& r) override {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(r.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // A save may name a file that does not exist yet, while an open requires an existing file.
    dialog.setFileMode(r.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    QString ext = QString::fromUtf8(r.defaultExt);
    // setDefaultSuffix wants the extension without its dot, so ".dat" becomes "dat".
    if (ext.startsWith('.')) ext.remove(0, 1);
    dialog.setDefaultSuffix(ext);
    // The initial name is a pattern: list those files first.
    dialog.setNameFilters({QString::fromUtf8(r.initialName) + " " +
                               QString::fromUtf8(r.initialName).toLower(),
                           "All files (*)"});
    dialog.setOption(QFileDialog::ReadOnly, false);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !r.overwritePrompt);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    // The result is an absolute path in local bytes; Cancel or an empty selection gives nullopt.
    return ToLocalPath(QFileInfo(dialog.selectedFiles().first()).absoluteFilePath());
  }
};

class QtProgramStarter : public ProgramStarter {
 public:
  int Start(const std::string& program, const std::vector<std::string>& args, ShowMode,
            ProgramEnded onEnd, Console console) override {
    QString name = FromLocalPath(program);
    QString resolved;
    // A name with a slash is taken as a path and must be an executable file; a bare name is looked
    // up on PATH.
    if (name.contains('/')) {
      QFileInfo info(name);
      if (info.isFile() && info.isExecutable()) resolved = info.absoluteFilePath();
    } else {
      resolved = QStandardPaths::findExecutable(name);
    }
    if (resolved.isEmpty()) return kStartNotFound;
    QStringList arguments;
    for (const std::string& a : args) arguments << FromLocalPath(a);
    // A program started hidden writes to no terminal of ours.
    auto process = std::make_unique<QProcess>();
    process->setProgram(resolved);
    process->setArguments(arguments);
    process->setStandardInputFile(QProcess::nullDevice());
    // Capturing needs an end callback, since output is only handed over through it.
    bool captured = onEnd && console == Console::Captured;
    // Removed once the program has ended; what still writes to it then
    // (a viewer it started) writes to a file no longer named.
    std::shared_ptr<QTemporaryFile> file;
    if (onEnd && console == Console::CapturedInFile) {
      file = std::make_shared<QTemporaryFile>();
      // If the temporary file cannot be opened, the program's output falls through to the null
      // device below.
      if (!file->open()) file.reset();
    }
    // Merging sends stderr into the same stream, so one capture sees both.
    if (captured || file) process->setProcessChannelMode(QProcess::MergedChannels);
    if (file) {
      process->setStandardOutputFile(file->fileName());
    } else if (!captured) {
      process->setStandardOutputFile(QProcess::nullDevice());
      process->setStandardErrorFile(QProcess::nullDevice());
    }
    // Without an end callback the program runs detached, and the unique_ptr frees the QProcess
    // object on return.
    if (!onEnd) return process->startDetached() ? kStarted : kStartFailed;
    // Watched: its end is told by the event loop, so the window does not
    // wait for it; only the start itself (the exec) is waited for. Its
    // output is read as it comes, so it never waits on a full pipe.
    QProcess* watched = process.get();
    auto output = std::make_shared<QByteArray>();
    auto take = [watched, output] {
      QByteArray more = watched->readAllStandardOutput();
      // Output beyond kConsoleKept bytes is still read but dropped, so the pipe keeps draining
      // while the kept text stays bounded.
      qsizetype room = qsizetype(kConsoleKept) - output->size();
      if (room > 0) output->append(more.left(room));
    };
    if (captured) QObject::connect(watched, &QProcess::readyReadStandardOutput, watched, take);
    QObject::connect(watched, &QProcess::finished, watched,
                     [watched, onEnd, output, take, captured, file](int exitCode,
                                                                    QProcess::ExitStatus status) {
                       // Deletion is deferred because the object is still emitting this signal.
                       watched->deleteLater();
                       // A last read picks up output that came after the final readyRead.
                       if (captured) take();
                       if (file) *output = file->read(qint64(kConsoleKept));
                       ProgramEnd end;
                       if (status == QProcess::CrashExit) {
                         end.exitCode = kProgramCrashed;
                         end.signal = exitCode;  // a signal's end gives its number here
                       } else {
                         end.exitCode = exitCode;
                       }
                       // Decoded from the local 8-bit encoding and stored as a UTF-8 std::string.
                       end.output = QString::fromLocal8Bit(*output).toStdString();
                       onEnd(end);
                     });
    watched->start();
    // If the start fails, the unique_ptr deletes the process and its connections on return.
    if (!watched->waitForStarted()) return kStartFailed;
    process.release();  // deletes itself when the program has ended
    return kStarted;
  }
};

class QtDialogRunner : public DialogRunner {
 public:
  bool Run(DataDialog& dialog) override { return dialog.exec() == QDialog::Accepted; }
};

Platform& QtPlatform() {
  static QtMessageBoxes messages;
  static QtFileDialogs files;
  static QtProgramStarter programs;
  static QtDialogRunner dialogs;
  static Platform platform{&messages, &files, &programs, &dialogs};
  return platform;
}

Platform*& Current() {
  // Set once, on the first call, to the Qt table.
  static Platform* current = &QtPlatform();
  return current;
}

}  // namespace

Platform& CurrentPlatform() { return *Current(); }

// saved_ is taken before any entry changes; null entries in replacement leave the current ones in
// place.
ScopedPlatform::ScopedPlatform(Platform replacement) : saved_(CurrentPlatform()) {
  Platform& p = CurrentPlatform();
  if (replacement.messages) p.messages = replacement.messages;
  if (replacement.files) p.files = replacement.files;
  if (replacement.programs) p.programs = replacement.programs;
  if (replacement.dialogs) p.dialogs = replacement.dialogs;
}

ScopedPlatform::~ScopedPlatform() { CurrentPlatform() = saved_; }

Answer MessageBox(const std::string& text, Buttons buttons, Icon icon, QWidget* parent) {
  return CurrentPlatform().messages->Show(
      parent, MessageRequest{kAppTitle, text, buttons, icon, TextFormat::Plain});
}

}  // namespace fw
