/*
 * Draws the two ruler lines so that each digit sits over the list column it numbers. columnX maps
 * the list's viewport origin into this widget, adds the list's text margin and subtracts the
 * horizontal scroll. Repainting on every scroll-bar change therefore keeps the ruler aligned.
 */
#include "shell/ruler.h"

#include <QPainter>
#include <QScrollBar>

#include "framework/listbox.h"

CardRuler::CardRuler(fw::ListBox* list, QWidget* parent) : QWidget(parent), list_(list) {
  setFont(list->font());
  connect(list->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { update(); });
}

QSize CardRuler::sizeHint() const {
  QFontMetrics fm(font());
  return QSize(fm.horizontalAdvance(QString::fromLatin1(kRulerUnits)), 2 * fm.height());
}

int CardRuler::columnX(int col) const {
  QPoint viewportOrigin = list_->viewport()->mapTo(window(), QPoint(0, 0));
  int origin = mapFrom(window(), viewportOrigin).x();
  QFontMetrics fm(font());
  QString units = QString::fromLatin1(kRulerUnits);
  // The width of the first col-1 unit digits: for column 11, the width of ten characters.
  return origin + fw::ListBox::kTextMargin - list_->horizontalScrollBar()->value() +
         fm.horizontalAdvance(units.left(col - 1));
}

void CardRuler::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setFont(font());
  QFontMetrics fm(font());
  int x = columnX(1);
  p.drawText(x, fm.ascent(), QString::fromLatin1(kRulerTens));
  p.drawText(x, fm.height() + fm.ascent(), QString::fromLatin1(kRulerUnits));
}
