// The working page of a document window and every rule of what happens to it when a
// cell, a head field or a command changes it: which cells are open, where a move of
// the active cell lands, what ending a cell edit does to the row and its neighbours,
// copying a field from the row above, head fields with their dates, and the
// automatic adjustment of marks. The editor window, koltra-cli and the tests drive it
// alike; what needs a user goes through PageEditorCalls and the page handler's
// UserMessages.
#pragma once

#include <string>
#include <string_view>

#include "core/ScheduleRecords.h"
#include "document/CellMoves.h"
#include "document/EditReport.h"
#include "document/PageEditorCalls.h"
#include "document/PageHandler.h"

namespace koltra {

class ColumnDefaults;
class UndoHandler;

class PageEditor {
 public:
  PageEditor(PageHandler& pages, UndoHandler& undo, const ColumnDefaults& defaults,
             PageEditorCalls& calls = HeadlessEditorCalls());

  // The page on screen, a copy of the page handler's current page.
  SchedulePage Page;
  // The grid's active cell.
  GridCell Active;
  // The document has changes that are not saved.
  bool Modified = false;
  // Set while the window fills itself: head changes are ignored.
  bool Loading = false;
  // "Automatisk Litterauppdatering": marks are continued after every edit.
  bool AutoMarkUpdate = false;
  // The engine's message lines of each row's last computation here.
  PageHandler::PageMessages RowMessages;
  // What the last cell edit, browse or refresh has for the user to read; the editor
  // never shows the engine's lines itself, so that a window can show them without
  // stopping the user, once the page is on screen.
  EditReport Report;

  // --- the working page ---
  // The page handler's current page becomes the working page.
  void TakeCurrentPage();
  // Writes the working page back into the document.
  void StorePage();
  // Browsing: stores a modified working page, shows page `index` (1..Count) with all
  // its rows computed as after opening (no minimum dimensions raised, no lorry
  // warnings: looking at a page changes none of its bars) and its marks adjusted, and
  // starts a new undo history. False, doing nothing, for the page already shown or
  // one that does not exist.
  bool GotoPage(int index);
  // The same without the check that another page is asked for.
  bool ShowPage(int index);
  // 99 computes rows 1..20 with their results applied, as typed (the minimum rule and
  // its confirmation when the option is on); any other value computes the active row,
  // applied only when `fromRow` is that row.
  void RefreshRows(int fromRow);

  // --- cells ---
  // Whether the row's shape code uses the column: the definition of a user shape,
  // else the defaults' open columns. The last bar of a difference group is bent as
  // its first bar, whose code decides.
  bool IsColumnUsed(int row, int col) const;
  // Whether the cell can be edited: used by the code and not closed by the row kind.
  bool IsCellOpen(int row, int col) const;
  // Moves the active cell as the grid does and answers where it landed.
  GridCell MoveActiveCell(MoveDirection direction);

  // Beginning an edit remembers the cell's text and takes an undo snapshot.
  void BeginEdit(int row, int col);
  // Ending it stores `text` (Windows-1252) and runs every rule that follows.
  void EndEdit(int row, int col, std::string_view text);
  bool Editing() const { return editing_; }
  // What typing `text` into the grid's column leaves in the cell: the column's
  // typing width, and letters upper-cased in Typ, the two Ä and R.
  static std::string GridTypedText(int col, std::string_view text);
  // Makes (row, col) the active cell and types `text` into it as a user would:
  // begin, the grid's typing, end. False, changing nothing, for a closed cell.
  bool TypeCell(int row, int col, std::string_view text);
  // Copies the text of the same column of the row above into the active cell.
  // False when there is no row above, the cell is closed or a cell is being edited.
  bool CopyFromAbove();
  // Which key copies the field above: Enter when true, else F12.
  bool CopyAboveWithEnter() const;

  // --- marks ---
  // Continues the marks of the working page from the last weighed mark of the
  // earlier pages, when AutoMarkUpdate is on. True when marks were changed.
  bool AdjustMarks();

  // --- head ---
  // Stores a head field the window edits (HeadEditing.h indexes); the two dates are
  // tidied first. Returns what the field then holds. Ignored while Loading and for
  // the schedule number, which changes through ChangeFortNo.
  std::string ChangeHeadField(int index, std::string_view text);
  // A new schedule number for the working page. Refused when it is blank or another
  // page has it ("Förteckningsnumret existerar redan på annan sida!").
  bool ChangeFortNo(std::string_view fortNo);

  PageHandler& Pages() const { return pages_; }

 private:
  // Steps of ending a cell edit.
  void DeriveTotal(ScheduleRow& row, int col, std::string_view typed);
  void SpreadColumnMap(int row, int col, std::string_view typed);
  void AfterCodeEntered(int row);
  void AfterMarkEntered(int row);
  void NormaliseGrade(ScheduleRow& row) const;
  static void TrimDiameterZeros(ScheduleRow& row);
  void SettleRadiusKind(int row);
  void RunBendRadiusTool(int row);
  void PropagateToLastBar(int row, int col);
  void ComputeDifferenceGroups(int row, int col);
  // All rows, with their lines into RowMessages and the report.
  void ComputePage();

  // Classifies the page, computes the row as after an edit and keeps its lines.
  void ComputeRow(int row);
  void Snapshot();
  UserMessages& Messages() const { return pages_.MessageSink(); }

  PageHandler& pages_;
  UndoHandler& undo_;
  const ColumnDefaults& defaults_;
  PageEditorCalls& calls_;

  bool editing_ = false;
  GridCell editCell_;
  std::string editStartText_;
};

}  // namespace koltra
