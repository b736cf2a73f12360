// The two ruler lines over the card list (tens and units of the column
// numbers), drawn in the list's font at the list's column positions; it
// follows the list's horizontal scrolling.
#pragma once

#include <QWidget>

namespace fw {
class ListBox;
}

inline constexpr const char* kRulerTens =
    "         1         2         3         4         5         6         7         8";
inline constexpr const char* kRulerUnits =
    "12345678901234567890123456789012345678901234567890123456789012345678901234567890";

class CardRuler : public QWidget {
  Q_OBJECT
 public:
  CardRuler(fw::ListBox* list, QWidget* parent = nullptr);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }
  // x, in this widget, of the left edge of column `col` (1-based).
  int columnX(int col) const;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  fw::ListBox* list_;
};
