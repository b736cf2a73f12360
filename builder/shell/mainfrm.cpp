/*
 * Builds the menu bar and wires each command to the document or the frame. Each action carries its
 * command id in its data, which action() searches by, and its shortcut works anywhere in the
 * window. The File and Deckgeo handlers capture the document by reference, so the document must
 * outlive the frame.
 */
#include "shell/mainfrm.h"

#include <QAction>
#include <QMenuBar>

#include "shell/dgnbdoc.h"

CMainFrame::CMainFrame(CDgnbldDoc& doc, std::function<void()> onAbout)
    : FrameWindow(doc, kWindowTitle) {
  auto add = [this](QMenu* menu, const char* text, int id, std::function<void()> handler,
                    QKeySequence key = QKeySequence()) {
    QAction* a = menu->addAction(QString::fromLatin1(text));
    a->setData(id);
    a->setShortcut(key);
    a->setShortcutContext(Qt::WindowShortcut);
    connect(a, &QAction::triggered, this, std::move(handler));
  };
  QMenu* file = menuBar()->addMenu("&File");
  add(file, "&New", 57600, [&doc] { doc.OnFileNew(); }, QKeySequence(Qt::CTRL | Qt::Key_N));
  add(file, "&Open...", 57601, [&doc] { doc.OnFileOpen(); }, QKeySequence(Qt::CTRL | Qt::Key_O));
  add(file, "&Save", 57603, [&doc] { doc.OnFileSave(); }, QKeySequence(Qt::CTRL | Qt::Key_S));
  add(file, "Save &As...", 57604, [&doc] { doc.OnFileSaveAs(); });
  add(file, "E&xit", 57665, [this] { close(); });
  file->addSeparator();
  QMenu* run = menuBar()->addMenu("&Deckgeo");
  add(run, "&Make Report", 32771, [&doc] { doc.OnMakeReport(); });
  add(run, "&View Report", 32772, [&doc] { doc.OnViewReport(); });
  QMenu* help = menuBar()->addMenu("&Help");
  add(help, "&About dgnbld...", 57664, std::move(onAbout));
}

// Searches all child actions, skipping those that open a submenu; nullptr means no command has
// that id.
QAction* CMainFrame::action(int commandId) const {
  for (QAction* a : findChildren<QAction*>())
    if (a->data().toInt() == commandId && !a->menu()) return a;
  return nullptr;
}
