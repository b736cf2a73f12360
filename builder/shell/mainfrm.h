// The main frame: menus "&File", "&Deckgeo" and "&Help", the accelerators
// Ctrl+N, Ctrl+O and Ctrl+S, and the caption "<title> - DECKGEO File Builder".
#pragma once

#include "framework/frame.h"

class CDgnbldDoc;
class QAction;

inline constexpr const char* kWindowTitle = "DECKGEO File Builder";

class CMainFrame : public fw::FrameWindow {
  Q_OBJECT
 public:
  CMainFrame(CDgnbldDoc& doc, std::function<void()> onAbout);
  QAction* action(int commandId) const;  // by menu command id (57600 ...)
};
