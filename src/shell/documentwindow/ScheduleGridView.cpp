// The schedule grid's keys.
#include "shell/documentwindow/ScheduleGridView.h"

#include <QKeyEvent>

#include "core/Settings.h"

namespace koltra {

QModelIndex ScheduleGridView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  switch (action) {
    case MoveLeft:
    case MovePrevious:
      return Move(MoveDirection::Left);
    case MoveRight:
    case MoveNext:
      return Move(MoveDirection::Right);
    case MoveUp:
      return Move(MoveDirection::Up);
    case MoveDown:
      return Move(MoveDirection::Down);
    default:
      return QTableView::moveCursor(action, modifiers);
  }
}

void ScheduleGridView::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (state() != EditingState) {
    if ((enter && EnterCopies()) || (event->key() == Qt::Key_F12 && !EnterCopies())) {
      CopyAbove();
      return;
    }
    if (enter && Settings().otoEnterToArrow) {
      setCurrentIndex(Move(MoveDirection::Right));
      return;
    }
  }
  QTableView::keyPressEvent(event);
}

void ScheduleGridView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  QTableView::closeEditor(editor, hint);
  if (hint == QAbstractItemDelegate::SubmitModelCache && Settings().otoEnterToArrow)
    setCurrentIndex(Move(MoveDirection::Right));
}

}  // namespace koltra
