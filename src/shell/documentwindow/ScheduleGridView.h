// The schedule grid's view: arrows, Tab and Enter move the active cell by the page
// editor's rules, and the copy key takes the field above. The document window says
// how through the three calls.
#pragma once

#include <QModelIndex>
#include <QTableView>
#include <functional>

#include "document/CellMoves.h"

namespace koltra {

class ScheduleGridView : public QTableView {
 public:
  using QTableView::QTableView;

  std::function<QModelIndex(MoveDirection)> Move;
  std::function<void()> CopyAbove;
  std::function<bool()> EnterCopies;

 protected:
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  void keyPressEvent(QKeyEvent* event) override;
  // A key typed on a closed cell is not a search for a cell beginning with it: that
  // would move the active cell elsewhere and let the next keys edit that cell.
  void keyboardSearch(const QString&) override {}
  // With "Enter = Pilar" an edit ended by Enter goes on to the next cell.
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
};

}  // namespace koltra
