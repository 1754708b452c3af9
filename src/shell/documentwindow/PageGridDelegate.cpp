// The grid's line edit with the column's typing width and capitals.
#include "shell/documentwindow/PageGridDelegate.h"

#include <QLineEdit>
#include <QPalette>

#include "shell/documentwindow/PageGridModel.h"

namespace koltra {

QWidget* PageGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                        const QModelIndex& index) const {
  const int field = PageGridModel::FieldOfColumn(index.column());
  auto* edit = new QLineEdit(parent);
  edit->setFrame(false);
  edit->setMaxLength(PageGridModel::TypingWidth(field));
  // The cell being edited is shown in aqua.
  QPalette palette = edit->palette();
  palette.setColor(QPalette::Base, QColor(0, 255, 255));
  edit->setPalette(palette);
  if (PageGridModel::UpperCased(field)) {
    connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
      const int cursor = edit->cursorPosition();
      edit->setText(text.toUpper());
      edit->setCursorPosition(cursor);
    });
  }
  return edit;
}

}  // namespace koltra
