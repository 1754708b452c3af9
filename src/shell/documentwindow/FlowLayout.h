// A layout that sets its widgets side by side, top-aligned, and starts a new row when
// the next one does not fit: the page head's groups of fields stay whole on a narrow
// screen instead of making the window wider than the screen.
#pragma once

#include <QLayout>
#include <QList>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <algorithm>

namespace koltra {

class FlowLayout : public QLayout {
 public:
  explicit FlowLayout(QWidget* parent) : QLayout(parent) { setContentsMargins(0, 0, 0, 0); }
  ~FlowLayout() override {
    while (QLayoutItem* item = takeAt(0)) delete item;
  }

  void addItem(QLayoutItem* item) override { items_.append(item); }
  int count() const override { return static_cast<int>(items_.size()); }
  QLayoutItem* itemAt(int index) const override { return items_.value(index); }
  QLayoutItem* takeAt(int index) override {
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
  }
  Qt::Orientations expandingDirections() const override { return {}; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override { return Arrange(QRect(0, 0, width, 0), false); }
  // As narrow as the widest group; as wide as all groups in one row.
  QSize minimumSize() const override {
    QSize size;
    for (const QLayoutItem* item : items_) size = size.expandedTo(item->minimumSize());
    return size.grownBy(contentsMargins());
  }
  QSize sizeHint() const override {
    int width = 0;
    int height = 0;
    for (const QLayoutItem* item : items_) {
      if (item->isEmpty()) continue;
      width += item->sizeHint().width() + (width > 0 ? GapOrDefault() : 0);
      height = std::max(height, item->sizeHint().height());
    }
    return QSize(width, height).grownBy(contentsMargins());
  }
  void setGeometry(const QRect& rect) override {
    QLayout::setGeometry(rect);
    Arrange(rect, true);
  }

 private:
  int GapOrDefault() const { return spacing() >= 0 ? spacing() : 6; }

  // Places the items into `rect` (when `place`) and returns the height they take.
  int Arrange(const QRect& rect, bool place) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    int x = area.x();
    int y = area.y();
    int rowHeight = 0;
    for (QLayoutItem* item : items_) {
      if (item->isEmpty()) continue;
      const QSize size(std::min(item->sizeHint().width(), std::max(area.width(), 0)),
                       item->sizeHint().height());
      if (x > area.x() && x + size.width() > area.right() + 1) {
        x = area.x();
        y += rowHeight + GapOrDefault();
        rowHeight = 0;
      }
      if (place) item->setGeometry(QRect(QPoint(x, y), size));
      x += size.width() + GapOrDefault();
      rowHeight = std::max(rowHeight, size.height());
    }
    return y + rowHeight - rect.y() + contentsMargins().bottom();
  }

  QList<QLayoutItem*> items_;
};

}  // namespace koltra
