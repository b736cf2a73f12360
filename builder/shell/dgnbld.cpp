/*
 * Builds the application's objects and shows the about box. InitInstance makes the document first,
 * since the frame and the view both take it by reference. It gives the document its window before
 * OnNewDocument, so any message the new-document path shows has a parent. The view's first update
 * then reads the fresh document.
 */
#include "shell/dgnbld.h"

#include <QApplication>
#include <QLabel>
#include <QStyle>

#include "shell/dgnbdoc.h"
#include "shell/dgnbvw.h"
#include "shell/mainfrm.h"

CDgnbldApp::CDgnbldApp() = default;

CDgnbldApp::~CDgnbldApp() {
  delete frame_;  // the view goes with it; then the document
}

bool CDgnbldApp::InitInstance() { return InitInstance(true); }

bool CDgnbldApp::InitInstance(bool show) {
  doc_ = std::make_unique<CDgnbldDoc>();
  frame_ = new CMainFrame(*doc_, [this] { OnAppAbout(); });
  view_ = new CDgnbldView(*doc_, frame_);
  frame_->setCentralWidget(view_);
  doc_->m_window = frame_;
  doc_->OnNewDocument();
  view_->OnInitialUpdate();
  if (show) frame_->show();
  return true;
}

void CDgnbldApp::OnAppAbout() {
  CAboutDlg about(frame_);
  about.DoModal();
}

CAboutDlg::CAboutDlg(QWidget* parent) : DataDialog(IDD, parent, "About dgnbld") {
  auto* icon = new QLabel;
  icon->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(32, 32));
  addWidgetRow(icon, "dgnbld Version 1.2");
  addStatic("Input file builder of the DECKGEO bridge deck geometry program");
  setOkOnly();
}
