// The schedule grid's view: arrows, Tab and Enter move the active cell by the page
// editor's rules, the copy key takes the field above and Delete empties the selected
// cells. The document window says how through the three calls and its cut.
#pragma once

#include <QModelIndex>
#include <QTableView>
#include <functional>

#include "document/CellMoves.h"

namespace koltra {

class PageGridModel;

class ScheduleGridView : public QTableView {
 public:
  using QTableView::QTableView;

  std::function<QModelIndex(MoveDirection)> Move;
  std::function<void()> CopyAbove;
  std::function<bool()> EnterCopies;

  // Makes every column as wide as its longest content in the grid's font, bold
  // included (rows that could not be computed are drawn bold), and its heading; and
  // every row as high as a line of that font.
  void FitCells();
  // The text rows of `model` show their text as one cell over the measure columns;
  // other rows keep their cells apart.
  void SpanTextRows(const PageGridModel& model);
  // The pixels a cell's text needs beside the text itself: the delegate's margins on
  // both sides and the grid line.
  int CellTextMargins() const;
  // Empties the selected cells (the active cell without a selection) through the
  // document window's cut, without filling the clipboard page.
  void ClearSelectedCells();

 protected:
  // A new font or style makes the cells fit again.
  void changeEvent(QEvent* event) override;
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  void keyPressEvent(QKeyEvent* event) override;
  // A key typed on a closed cell is not a search for a cell beginning with it: that
  // would move the active cell elsewhere and let the next keys edit that cell.
  void keyboardSearch(const QString&) override {}
  // With "Enter = Pilar" an edit ended by Enter goes on to the next cell.
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
};

}  // namespace koltra
