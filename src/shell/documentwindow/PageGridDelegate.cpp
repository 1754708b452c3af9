// The grid's line edit with the column's typing width and capitals.
#include "shell/documentwindow/PageGridDelegate.h"

#include <QKeyEvent>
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

bool PageGridDelegate::eventFilter(QObject* object, QEvent* event) {
  auto* edit = qobject_cast<QLineEdit*>(object);
  if (edit && event->type() == QEvent::ShortcutOverride) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool undo = key->matches(QKeySequence::Undo);
    const bool redo = key->matches(QKeySequence::Redo) ||
                      key->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_Y);
    // With nothing of its own to take back, the cell lets the window's undo and redo have
    // the keys instead of swallowing them.
    if ((undo && !edit->isUndoAvailable()) || (redo && !edit->isRedoAvailable())) {
      event->ignore();
      return true;
    }
  }
  return QStyledItemDelegate::eventFilter(object, event);
}

}  // namespace koltra
