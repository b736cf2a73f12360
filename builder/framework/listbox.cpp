#include "framework/listbox.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include "framework/latin1.h"

namespace fw {
namespace {

// Columns 1 to n of a line in the list's font: as wide as n digits, as
// the ruler counts them.
QString Columns(qsizetype n) { return QString(n, QChar('0')); }

// Draws each line at a fixed margin in the list's font, each character
// centred in the cell of its own column, so a character the font draws
// wider, narrower or with no width at all moves none after it from
// under the ruler.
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
    // Column positions as one run of digits would have them (a column
    // may be a fraction of a pixel wide), so the ruler's stay true.
    QFontMetricsF fm(option.font);
    const QString shown = ListBox::ShownText(index.data(Qt::DisplayRole).toString());
    const QRectF r = QRectF(option.rect).adjusted(ListBox::kTextMargin, 0, 0, 0);
    const int flags = Qt::AlignVCenter | Qt::AlignHCenter | Qt::TextSingleLine;
    const qreal width = fm.horizontalAdvance(QChar('0'));
    for (qsizetype at = 0; at < shown.size(); ++at) {
      QRectF cell = r.adjusted(fm.horizontalAdvance(Columns(at)), 0, 0, 0);
      cell.setWidth(width);
      painter->drawText(cell, flags, shown.mid(at, 1));
    }
    painter->restore();
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QFontMetrics fm(option.font);
    return QSize(fm.horizontalAdvance(Columns(index.data(Qt::DisplayRole).toString().size())) +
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

QString ListBox::ShownText(const QString& line) {
  QString shown = line;
  for (QChar& c : shown) {
    switch (c.unicode()) {
      // The three a card is likely to hold, by signs common fixed-pitch
      // fonts have (their control pictures are rarer).
      case '\t': c = QChar(0x21E5); break;  // the tab key's arrow to a bar
      case '\r': c = QChar(0x21B5); break;  // the return key's arrow
      case 0: c = QChar(0x2205); break;      // the empty set
      case 0x7F: c = QChar(0x2421); break;   // the control picture of DEL
      default:
        if (c.unicode() < 0x20) c = QChar(0x2400 + c.unicode());  // those of SOH to US
        // The C1 controls and the soft hyphen, which fonts draw with no
        // width or not at all: the replacement character.
        if ((c.unicode() >= 0x80 && c.unicode() <= 0x9F) || c.unicode() == 0xAD) c = QChar(0xFFFD);
    }
  }
  return shown;
}

std::string CardTextUtf8(std::string_view bytes) {
  QByteArray utf8 =
      ListBox::ShownText(QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()))).toUtf8();
  return std::string(utf8.constData(), static_cast<size_t>(utf8.size()));
}

int ListBox::columnWidth() const { return QFontMetrics(font()).horizontalAdvance(QChar('0')); }

}  // namespace fw
