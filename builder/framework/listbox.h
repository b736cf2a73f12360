// A list box of card lines: not sorted, one selection at most, shown in a
// fixed-pitch font with each line's first character at a known distance
// from the list's left edge, so a ruler can line up over its columns.
// A line's text is its card's bytes as Latin-1 (a NUL byte included).
#pragma once

#include <QListWidget>
#include <string>

namespace fw {

class ListBox : public QListWidget {
  Q_OBJECT
 public:
  explicit ListBox(QWidget* parent = nullptr);

  int AddString(const std::string& latin1);              // index of the new line
  int InsertString(int index, const std::string& latin1);
  void DeleteString(int index);
  std::string GetText(int index) const;
  int GetCount() const { return count(); }
  int GetCurSel() const;                                  // -1: no line selected
  void SetCurSel(int index);
  void ResetContent() { clear(); }

  // Distance in pixels from the viewport's left edge to the left edge of
  // column 1 of a line, before horizontal scrolling.
  static constexpr int kTextMargin = 3;
  int columnWidth() const;   // pixels a column takes

  // A line as the list shows it, one character a column: each control
  // byte of the card as a sign that takes its column (TAB as U+21E5, CR as
  // U+21B5, NUL as U+2205, the other C0 controls and DEL as their control
  // pictures, the C1 controls 0x80-0x9F and the soft hyphen 0xAD as
  // U+FFFD). The line itself keeps the byte.
  static QString ShownText(const QString& line);

 protected:
  // The list offers no clipboard: copy keys do nothing here.
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace fw
