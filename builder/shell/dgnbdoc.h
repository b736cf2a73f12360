// The document: the cards of the one input file being edited, its path,
// and the directory the engine is looked for in; the file commands, the
// close check and the two commands that start the engine and open its
// report.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "shell/cardfile.h"
#include "framework/document.h"
#include "framework/fileio.h"

class QWidget;

class CDgnbldDoc : public fw::Document {
 public:
  CDgnbldDoc();

  std::array<std::string, kMaxCards> m_cards;  // only the first m_cardCount count
  int m_cardCount = 0;
  std::string m_inputPath;  // full path; "" until opened or saved under a name
  std::string m_workDir;    // current directory when the document was made; the engine is
                            // looked for there first, then beside the builder

  // The view's lines become the cards (at most kMaxCards are kept).
  void SyncDeckFromList(const std::vector<std::string>& lines);
  std::vector<std::string> Cards() const;

  // Commands.
  void OnFileNew();
  void OnFileOpen();
  void OnFileSave();
  void OnFileSaveAs();
  void OnMakeReport();
  void OnViewReport();
  bool OnNewDocument() override;
  // The close check: true when the program may close.
  bool SaveModified() override;

  // The window message boxes and file dialogs belong to.
  QWidget* m_window = nullptr;

 private:
  bool DoFileSave();    // true when the file was written
  bool DoFileSaveAs();  // false also when the dialog was cancelled
  bool WriteFile(const std::string& path);  // the cards to path; false (told) when not written
  bool ReadFile(const std::string& path);   // false (told) when not read
  // The note of a file the cards were just written to.
  void NoteSavedFile(const std::string& path);
  // True when a file stands at m_inputPath that is not the one last read
  // or written there.
  bool ChangedOnDisk() const;
  // Asked before the cards are written over path, when another program
  // changed the file since: true when they may be.
  bool MayWriteOver(const std::string& path);

  // The input file as the builder last read or wrote it.
  fw::FileNote m_fileNote;
  // One engine run at a time for the document, whatever file it opens in
  // the meantime: whether one is going on, and the input file it reads.
  bool m_running = false;
  std::string m_runningOn;

  // Expires with the document: a program that ends later tells no one.
  std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};
