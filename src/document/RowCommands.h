// The commands that change the page on screen as a whole or row by row: erasing and
// inserting rows, cutting, copying and pasting cell blocks through the clipboard page,
// pasting a head, free text and the rules of the row tools. Each takes an undo
// snapshot before it changes the page; the window shows the dialogs and repaints.
#pragma once

#include <string>
#include <string_view>

#include "core/ScheduleRecords.h"
#include "core/UserMessages.h"
#include "document/EditReport.h"

namespace koltra {

class PageHandler;
class UndoHandler;
class BendRadiusCalculator;
class StdProductCatalogue;
struct StdArticle;

// A selected rectangle of grid cells, rows 1..20 and columns 1..26, bounds included.
struct CellRange {
  int FirstRow = 0;
  int LastRow = 0;
  int FirstCol = 0;
  int LastCol = 0;
};

class RowCommands {
 public:
  // `page` is the working page of the window, `pages` its document.
  RowCommands(SchedulePage& page, UndoHandler& undo, PageHandler& pages,
              UserMessages& messages = NoMessages());

  // The grid's active cell (row 1..20, column 1..26); the window keeps it current.
  int ActiveRow = 1;
  int ActiveCol = 1;
  // Set when a command has changed the page; the window takes it into its own flag.
  bool Modified = false;
  // The rows a command computed with the engine's lines, for the window to show once
  // the page is on screen (a pasted block reports its own rows only).
  EditReport Report;

  // --- rows ---
  // Empties the filled fields among 1..24 (and 25, 26 when those were empty
  // already), the weight and the radius check, then computes the row.
  void EraseRow(int row);
  // Makes an empty row at the active row by moving rows down (or up) into the
  // nearest empty row. False, without a message, when no row could be made.
  bool InsertRow();

  // --- cell blocks through the clipboard page ---
  // Copies the selected cells (the active cell without a selection) into the same
  // cells of `clipPage`, which is cleared first and keeps the block's rectangle;
  // with `cut` the cells are emptied on the working page.
  void CopyBlock(SchedulePage& clipPage, bool cut, const CellRange* selection = nullptr);
  // Writes the block of `clipPage` from the active row (or row 1) down, each cell
  // in its own column, and recomputes the page without the minimum-dimension
  // confirmation.
  void PasteBlock(const SchedulePage& clipPage, bool skipEmpty, bool atActiveRow);
  // The head texts of `clipPage` replace those of the working page, which is then
  // stored into the document. The page keeps its own schedule number.
  void PasteHead(const SchedulePage& clipPage);

  // --- free text ---
  // The text a free-text row shows in fields 10..24 (blanks at the end dropped).
  static std::string FreeTextOf(const ScheduleRow& row);
  // Stores `text` (Windows-1252) as the free text of `row` (0 = the active row)
  // and makes it a free-text row. False for a row outside 1..20.
  bool PutFreeText(int row, std::string_view text, bool refresh);

  // --- row tools ---
  // The active row is empty (kind 0) or already a standard product.
  bool CanPutStdProduct() const;
  // Fills the active row with the picked article (`nr1` is the product's first
  // number, used when it asks for one). False when the row cannot take it.
  bool PutStdProduct(const StdProductCatalogue& catalogue, const StdArticle& article, int nr1);

  // Row 1 has fields 1..9 blank; otherwise says so and answers false.
  bool CanPutElementHeading();
  // The heading's bracketed text (Windows-1252) goes into row 1 as free text.
  bool PutElementHeading(std::string_view headingText);

  // Every row has fields 1..9 blank; otherwise says so and answers false.
  bool CanPutSparSupport();
  // The two rows of a spar support become rows 2 and 3; row 1 becomes the
  // heading of `count` supports of mark `mark` with their total weight.
  bool PutSparSupport(const ScheduleRow& row1, const ScheduleRow& row2, std::string_view mark,
                      int count);

  // f yk of a grade for the bend-radius calculator: 260, 700, 600 or 500.
  static int BendRadiusFyk(std::string_view grade);
  // The active row has a grade and a diameter above 0; otherwise says so.
  bool CanAskBendRadius();
  // Presets the calculator from the active row and the page's concrete values.
  void PresetBendRadius(BendRadiusCalculator& calculator) const;
  // The calculator's radius becomes the written radius of the active row; a
  // radius the calculator could not give (0 or less) changes nothing.
  bool PutBendRadius(int radius);

  // The page the interval dialog worked on becomes the working page.
  void PutIntervalPage(const SchedulePage& page);

  // A row chosen in the bend list replaces the active row when that row is empty;
  // otherwise says so and answers false.
  bool PutBendListRow(const ScheduleRow& row);

 private:
  void TakeSnapshot();
  bool ActiveRowValid() const;
  // The window's computation after a change: 99 computes rows 1..20 with their
  // results applied; any other value the active row, applied only when it is
  // that row. The lines of the computed rows from `firstReported` to `lastReported`
  // go into the report.
  void RefreshRows(int fromRow, int firstReported = 1, int lastReported = kRowsPerPage);
  // Moves rows `first`..`last` one place down (`down`) or up; the row beyond the
  // range in that direction is overwritten.
  void ShiftRows(int first, int last, bool down);
  // Erased twice, so that also columns 25 and 26 end empty.
  void EraseRowTwice(int row);

  SchedulePage& page_;
  UndoHandler& undo_;
  PageHandler& pages_;
  UserMessages& messages_;
};

}  // namespace koltra
