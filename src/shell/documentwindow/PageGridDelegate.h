// The schedule grid's cell editor: a line edit that takes as many characters as the
// column allows and turns letters into capitals in the columns that want them.
#pragma once

#include <QStyledItemDelegate>

namespace koltra {

class PageGridDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
};

}  // namespace koltra
