// The schedule grid's cell editor: a line edit that takes as many characters as the
// column allows and turns letters into capitals in the columns that want them. Ctrl+Z
// and Ctrl+Y undo what was typed in the cell first, then reach the document's undo.
#pragma once

#include <QStyledItemDelegate>

namespace koltra {

class PageGridDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override;
};

}  // namespace koltra
