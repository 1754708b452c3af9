// Picking up an existing row by its mark ("Sök lika littera"): when a mark has just
// been entered in an otherwise blank row, an earlier row with that mark is offered
// for copying in a small strip under the row. Here are when the search runs, where
// it looks, what accepting copies, and the strip's placement and columns.
//
// The document window: WantsPickUp, then FindPickUpRow; shows the row in the strip
// at PickUpPlacement; on acceptance takes an undo snapshot, then AcceptPickedRow,
// repaints the row and marks the document modified.
#pragma once

#include <array>

#include "core/ScheduleRecords.h"

namespace koltra {

class PageHandler;

// Whether entering the mark of `row` starts a search: the option is on, the mark is
// not blank and fields 3..24 other than End1 and End2 are all blank.
bool WantsPickUp(const ScheduleRow& row, bool pickUpOn);

// The row to offer for row `activeRow` of the working page: the first other row of
// the working page with the same mark (both trimmed) and, when the active row has a
// type, the same trimmed type; else the last such row on the first stored page that
// has one. The stored copy of the page on screen is passed over: the working page
// stands for it, and its stored rows may be older versions of the active row.
bool FindPickUpRow(const PageHandler& handler, const SchedulePage& workPage, int activeRow,
                   ScheduleRow& found);

// The active row becomes the picked row but keeps its own Remarks and Revision.
void AcceptPickedRow(ScheduleRow& active, const ScheduleRow& picked);

// --- the strip (a one-row, read-only grid of fields 1..24) ---

struct PickUpColumn {
  int width;       // pixels
  bool alignLeft;  // else right-aligned
};
inline constexpr int kPickUpColumnCount = 24;
inline constexpr int kPickUpCellChars = 15;  // no cell shows more
// Type, StlSort, End1 and End2 are aligned left.
inline constexpr std::array<PickUpColumn, kPickUpColumnCount> kPickUpColumns = {{
    {30, true},  {55, false}, {60, true},  {25, false}, {32, false}, {36, false},
    {18, false}, {45, false}, {14, true},  {40, false}, {40, false}, {40, false},
    {40, false}, {40, false}, {40, false}, {40, false}, {14, true},  {40, false},
    {40, false}, {26, false}, {26, false}, {26, false}, {26, false}, {26, false},
}};

// Screen pixels of the windows around the active row.
struct PickUpGeometry {
  int mainLeft = 0;
  int mainTop = 0;
  int mainHeight = 0;
  int mainClientHeight = 0;
  int documentLeft = 0;  // the document window within the main window
  int documentTop = 0;
  int gridLeft = 0;  // the grid within the document window
  int gridTop = 0;
  int markColumnLeft = 0;  // column 2 "Littera" within the grid
  int activeRowTop = 0;    // the active row within the grid
};

struct PickUpPoint {
  int left = 0;
  int top = 0;
};

// Just left of the mark column, below the active row.
PickUpPoint PickUpPlacement(const PickUpGeometry& g);

}  // namespace koltra
