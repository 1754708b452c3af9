// The schedule grid's keys.
#include "shell/documentwindow/ScheduleGridView.h"

#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <algorithm>

#include "core/ScheduleRecords.h"
#include "core/Settings.h"
#include "shell/common/FieldWidths.h"
#include "shell/documentwindow/DocumentWindow.h"
#include "shell/documentwindow/PageGridModel.h"

namespace koltra {

// Tab and Backtab move as Right and Left do, with every arrow going through Move; Home, End and
// paging use the table's own moves.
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

// These keys are handled only when no cell is being edited. EnterCopies decides the copy key: when
// it is on, Enter copies the row above and F12 does not; when it is off, F12 copies.
void ScheduleGridView::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (state() != EditingState) {
    if ((enter && EnterCopies()) || (event->key() == Qt::Key_F12 && !EnterCopies())) {
      CopyAbove();
      return;
    }
    // When Enter does not copy, it can move the current cell right.
    if (enter && Settings().otoEnterToArrow) {
      setCurrentIndex(Move(MoveDirection::Right));
      return;
    }
    // Delete empties the selected cells as "Klipp ut" does, as one step that can be
    // undone, leaving the clipboard page as it was. (Ctrl+Delete is "Radera sida".)
    if (event->key() == Qt::Key_Delete &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
      ClearSelectedCells();
      return;
    }
  }
  // While editing, every key goes to the table and its editor.
  QTableView::keyPressEvent(event);
}

// The search stops at the first DocumentWindow up the parent chain; without one, Delete does
// nothing.
void ScheduleGridView::ClearSelectedCells() {
  for (QWidget* around = parentWidget(); around != nullptr; around = around->parentWidget()) {
    if (auto* document = qobject_cast<DocumentWindow*>(around)) {
      SchedulePage untouchedClipboard;
      document->CopyBlock(untouchedClipboard, true);
      return;
    }
  }
}

void ScheduleGridView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  // The base class runs first, so the edit is committed and editing has ended before the current
  // cell moves.
  QTableView::closeEditor(editor, hint);
  // Only an edit committed with Enter (SubmitModelCache) moves right; Escape stays in place.
  if (hint == QAbstractItemDelegate::SubmitModelCache && Settings().otoEnterToArrow)
    setCurrentIndex(Move(MoveDirection::Right));
}

// With a focus margin of 2, each side takes 3 pixels: 6 in all, or 7 when the grid lines are
// shown.
int ScheduleGridView::CellTextMargins() const {
  // The item delegate keeps the focus frame's margin and one pixel free on each side.
  const int side = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
  return 2 * side + (showGrid() ? 1 : 0);
}

// Each column must fit its shown characters in both normal and bold type, since uncomputed rows
// are bold, and never be narrower than its heading.
void ScheduleGridView::FitCells() {
  QFont bold = font();
  bold.setBold(true);
  const QFontMetrics normalMetrics(font());
  const QFontMetrics boldMetrics(bold);
  for (int field = 1; field <= kRowFieldCount; ++field) {
    const int count = PageGridModel::ShownWidth(field);
    const FieldChars chars =
        PageGridModel::HoldsDigits(field) ? FieldChars::Digits : FieldChars::Text;
    const int text = std::max(CharsWidth(font(), count, chars), CharsWidth(bold, count, chars));
    const int column = PageGridModel::ColumnOfField(field);
    const int heading = horizontalHeader()->sectionSizeHint(column);
    setColumnWidth(column, std::max(text + CellTextMargins(), heading));
  }
  // The rows keep their design height of 20 pixels unless the font needs more.
  constexpr int kDesignRowHeight = 20;
  constexpr int kRowPadding = 4;
  // With a font 14 pixels high, 14 + 4 = 18 stays under 20, so rows keep 20; a 19-pixel font gives
  // 23.
  verticalHeader()->setDefaultSectionSize(std::max(
      kDesignRowHeight, std::max(normalMetrics.height(), boldMetrics.height()) + kRowPadding));
}

// Text rows span a..R; other rows go back to one column. setSpan runs only when the span differs.
void ScheduleGridView::SpanTextRows(const PageGridModel& model) {
  const int first = PageGridModel::ColumnOfField(kFieldA);
  const int count = kFieldR - kFieldA + 1;
  for (int row = 1; row <= kRowsPerPage; ++row) {
    const int wanted = model.ShowsAsText(row) ? count : 1;
    if (columnSpan(row - 1, first) != wanted) setSpan(row - 1, first, 1, wanted);
  }
}

// The cells are refitted only once a model supplies the headings.
void ScheduleGridView::changeEvent(QEvent* event) {
  QTableView::changeEvent(event);
  if ((event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) && model())
    FitCells();
}

}  // namespace koltra
