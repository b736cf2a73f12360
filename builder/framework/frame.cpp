/*
 * Keeps the window caption in step with the document's title and lets the document refuse a close.
 */
#include "framework/frame.h"

#include <QCloseEvent>

#include "framework/document.h"
#include "framework/latin1.h"

namespace fw {

FrameWindow::FrameWindow(Document& doc, std::string windowTitle)
    : doc_(doc), windowTitle_(std::move(windowTitle)) {
  // Takes the document's single title listener, replacing any earlier one; the call after it sets
  // the caption at once.
  doc_.onTitleChanged = [this] { UpdateFrameTitle(); };
  UpdateFrameTitle();
}

std::string FrameWindow::Caption() const { return doc_.GetTitle() + " - " + windowTitle_; }

void FrameWindow::UpdateFrameTitle() {
  // The title is a path (local bytes) or "Untitled".
  setWindowTitle(FromLocalPath(doc_.GetTitle()) + " - " + QString::fromUtf8(windowTitle_));
}

void FrameWindow::closeEvent(QCloseEvent* event) {
  if (doc_.SaveModified())
    event->accept();
  else
    event->ignore();
}

}  // namespace fw
