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
  void ReadFile(const std::string& path);

  // Expires with the document: a program that ends later tells no one.
  std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};
