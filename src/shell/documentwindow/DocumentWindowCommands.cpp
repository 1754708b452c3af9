// The document window's commands on the working page: the row commands of the grid
// menu, cut, copy and paste of cell blocks, and text pasted from other programs.
#include "shell/documentwindow/DocumentWindow.h"

#include <QItemSelectionModel>
#include <QTableView>
#include <algorithm>
#include <string>

#include "shell/common/QtText.h"
#include "shell/documentwindow/PageGridModel.h"

namespace koltra {

// Any open cell edit is ended and the active cell synced first, so the row commands work on the
// page as it stands in the editor. A row or column below 1, meaning no cell is chosen, is taken as
// 1.
RowCommands DocumentWindow::Commands() {
  EndCellEdit();
  SyncActiveCell();
  RowCommands commands(editor_.Page, undo_, pages_, messages_);
  commands.ActiveRow = editor_.Active.row >= 1 ? editor_.Active.row : 1;
  commands.ActiveCol = editor_.Active.col >= 1 ? editor_.Active.col : 1;
  return commands;
}

// Each command method ends here. Modified is only ever raised here, never cleared. The grid, page
// sum, detail and status are refilled because the command may have changed any row. The head is
// not refilled here.
void DocumentWindow::AfterRowCommand(const RowCommands& commands) {
  if (commands.Modified) editor_.Modified = true;
  DropChangeMarks();
  model_->PageChanged();
  FillPageSum();
  FillDetail();
  UpdateStatus();
  emit StateChanged();
  ShowReport(commands.Report);
}

void DocumentWindow::EraseActiveRow() {
  RowCommands commands = Commands();
  commands.EraseRow(commands.ActiveRow);
  AfterRowCommand(commands);
}

bool DocumentWindow::InsertActiveRow() {
  RowCommands commands = Commands();
  const bool inserted = commands.InsertRow();
  AfterRowCommand(commands);
  return inserted;
}

void DocumentWindow::CopyBlock(SchedulePage& clipPage, bool cut) {
  RowCommands commands = Commands();
  const QModelIndexList selected = grid_->selectionModel()->selectedIndexes();
  CellRange range;
  bool any = false;
  // The selection is reduced to the one rectangle that bounds it. Row is the model row plus 1, and
  // the column is mapped to its field. Cells outside the page's rows or fields are skipped. For
  // example, cells at row 2 field 3 and row 5 field 1 give rows 2 to 5 and fields 1 to 3. A
  // selection with gaps copies the whole rectangle.
  for (const QModelIndex& index : selected) {
    const int row = index.row() + 1;
    const int col = PageGridModel::FieldOfColumn(index.column());
    if (row < 1 || row > kRowsPerPage || col < 1 || col > kRowFieldCount) continue;
    // The first valid cell sets the range, so the min and max that follow never compare against
    // the range's default values.
    if (!any) range = {row, row, col, col};
    range.FirstRow = std::min(range.FirstRow, row);
    range.LastRow = std::max(range.LastRow, row);
    range.FirstCol = std::min(range.FirstCol, col);
    range.LastCol = std::max(range.LastCol, col);
    any = true;
  }
  // With no valid cell selected, a null range is passed on rather than an empty one.
  commands.CopyBlock(clipPage, cut, any ? &range : nullptr);
  AfterRowCommand(commands);
}

void DocumentWindow::PasteBlock(const SchedulePage& clipPage) {
  RowCommands commands = Commands();
  commands.PasteBlock(clipPage, false, true);
  AfterRowCommand(commands);
}

bool DocumentWindow::PasteText(const QString& text, SchedulePage& clip) {
  RowCommands commands = Commands();
  // The clip page is cleared, and its selection starts at the active cell so that the text is
  // placed from there.
  PageHandler::ClearPage(clip);
  clip.SelFirstRow = commands.ActiveRow;
  clip.SelFirstCol = commands.ActiveCol;
  PasteLeftOut leftOut;
  if (!defaults_.PasteFromClipboard(clip, ToCp1252(text), &leftOut)) return false;
  // Empty text clears the clip and returns true, but leaves the page alone and skips the refresh.
  if (text.isEmpty()) return true;
  commands.PasteBlock(clip, false, true);
  // What found no place in the page is said, not dropped without a word.
  for (const std::string& note : ColumnDefaults::LeftOutNotes(leftOut))
    commands.Report.AddNote(note);
  AfterRowCommand(commands);
  return true;
}

bool DocumentWindow::AddVBBPage(const QString& text, SchedulePage& clip) {
  PageHandler::ClearPage(clip);
  if (!defaults_.PasteVBBPage(clip, ToCp1252(text))) return false;
  // A "+" mark continues the marks above it.
  for (int row = 3; row <= kRowsPerPage; ++row)
    if (clip.Row(row).Litt.view() == "+") clip.Row(row).Litt = pages_.NextMark(clip, row, true);
  // NewPage puts the new page on screen, so the Commands call after it works on the new page.
  // NewPage fails on an empty number or on one equal to the page shown.
  if (!NewPage(FromCp1252(clip.FortNo.view()))) return false;
  RowCommands commands = Commands();
  commands.PasteBlock(clip, false, false);
  commands.PasteHead(clip);
  AfterRowCommand(commands);
  // AfterRowCommand leaves the head alone, so the head pasted from the clip is put on screen here.
  FillHead();
  return true;
}

}  // namespace koltra
