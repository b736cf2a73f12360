// The application: makes the one document, the main frame and the view,
// runs the new-document path at start-up, and shows the about box.
#pragma once

#include <memory>

#include "framework/datadialog.h"

class CDgnbldDoc;
class CDgnbldView;
class CMainFrame;

class CDgnbldApp {
 public:
  CDgnbldApp();
  ~CDgnbldApp();
  bool InitInstance();  // shows the frame unless show is false
  bool InitInstance(bool show);
  void OnAppAbout();

  CDgnbldDoc& doc() { return *doc_; }
  CMainFrame& frame() { return *frame_; }
  CDgnbldView& view() { return *view_; }

 private:
  std::unique_ptr<CDgnbldDoc> doc_;
  CMainFrame* frame_ = nullptr;  // owned by Qt after InitInstance
  CDgnbldView* view_ = nullptr;
};

// Dialog 100, "About dgnbld".
class CAboutDlg : public fw::DataDialog {
  Q_OBJECT
 public:
  enum { IDD = 100 };
  explicit CAboutDlg(QWidget* parent);
};
