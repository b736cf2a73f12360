#include "framework/listbox.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include "framework/latin1.h"

namespace fw {
namespace {

bool IsControl(QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; }

// Draws each line at a fixed margin in the list's font, so its columns
// sit where the ruler expects them; a control picture, which the font may
// draw wider or narrower, is centred in its own column.
class LineDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    painter->save();
    bool selected = option.state & QStyle::State_Selected;
    if (selected) painter->fillRect(option.rect, option.palette.highlight());
    painter->setPen(selected ? option.palette.highlightedText().color()
                             : option.palette.text().color());
    painter->setFont(option.font);
    QFontMetrics fm(option.font);
    const int column = fm.horizontalAdvance(QChar('0'));
    const QString line = index.data(Qt::DisplayRole).toString();
    const QString shown = ListBox::ShownText(line);
    QRect r = option.rect.adjusted(ListBox::kTextMargin, 0, 0, 0);
    const int flags = Qt::AlignVCenter | Qt::TextSingleLine;
    for (qsizetype at = 0; at < line.size();) {
      qsizetype end = at;
      if (IsControl(line[at])) {
        painter->drawText(QRect(r.left(), r.top(), column, r.height()), flags | Qt::AlignHCenter,
                          shown.mid(at, 1));
        r.setLeft(r.left() + column);
        ++at;
        continue;
      }
      while (end < line.size() && !IsControl(line[end])) ++end;
      QString run = line.mid(at, end - at);
      painter->drawText(r, flags | Qt::AlignLeft, run);
      r.setLeft(r.left() + fm.horizontalAdvance(run));
      at = end;
    }
    painter->restore();
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QFontMetrics fm(option.font);
    QString line = index.data(Qt::DisplayRole).toString();
    for (QChar& c : line)
      if (IsControl(c)) c = QChar('0');
    return QSize(fm.horizontalAdvance(line) + 2 * ListBox::kTextMargin, fm.height() + 2);
  }
};

}  // namespace

ListBox::ListBox(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSortingEnabled(false);
  setUniformItemSizes(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  setItemDelegate(new LineDelegate(this));
}

int ListBox::AddString(const std::string& latin1) {
  addItem(FromLatin1(latin1));
  return count() - 1;
}

int ListBox::InsertString(int index, const std::string& latin1) {
  insertItem(index, FromLatin1(latin1));
  return index;
}

void ListBox::DeleteString(int index) { delete takeItem(index); }

std::string ListBox::GetText(int index) const {
  QListWidgetItem* it = item(index);
  return it ? ToLatin1(it->text()) : std::string();
}

int ListBox::GetCurSel() const {
  QList<QListWidgetItem*> selected = selectedItems();
  return selected.isEmpty() ? -1 : row(selected.first());
}

void ListBox::SetCurSel(int index) {
  if (index < 0) {
    clearSelection();
    return;
  }
  setCurrentRow(index);
}

void ListBox::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) {
    event->ignore();
    return;
  }
  QListWidget::keyPressEvent(event);
}

QString ListBox::ShownText(const QString& line) {
  QString shown = line;
  for (QChar& c : shown) {
    if (c.unicode() < 0x20)
      c = QChar(0x2400 + c.unicode());  // the pictures of NUL to US
    else if (c.unicode() == 0x7F)
      c = QChar(0x2421);  // DEL
  }
  return shown;
}

int ListBox::columnWidth() const { return QFontMetrics(font()).horizontalAdvance(QChar('0')); }

}  // namespace fw
