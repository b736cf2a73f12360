#include "framework/listbox.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include "framework/latin1.h"

namespace fw {
namespace {

// Draws each line at a fixed margin in the list's font, so its columns
// sit where the ruler expects them.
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
    QRect r = option.rect.adjusted(ListBox::kTextMargin, 0, 0, 0);
    painter->drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      index.data(Qt::DisplayRole).toString());
    painter->restore();
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QFontMetrics fm(option.font);
    return QSize(fm.horizontalAdvance(index.data(Qt::DisplayRole).toString()) +
                     2 * ListBox::kTextMargin,
                 fm.height() + 2);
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

int ListBox::columnWidth() const { return QFontMetrics(font()).horizontalAdvance(QChar('0')); }

}  // namespace fw
