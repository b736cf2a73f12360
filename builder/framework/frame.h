// The main frame: a window whose caption is the document's title, " - "
// and the window title, which asks the document before it closes.
#pragma once

#include <QMainWindow>
#include <string>

namespace fw {

class Document;

class FrameWindow : public QMainWindow {
  Q_OBJECT
 public:
  FrameWindow(Document& doc, std::string windowTitle);
  void UpdateFrameTitle();
  std::string Caption() const;

 protected:
  void closeEvent(QCloseEvent* event) override;
  Document& doc_;

 private:
  std::string windowTitle_;
};

}  // namespace fw
