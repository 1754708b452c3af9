// Where a move of the grid's active cell lands: closed cells are passed over, column 1
// and column 26 turn the move back into the row, and a second move past the row's
// end goes on to the next (or previous) row.
#pragma once

#include <functional>

namespace koltra {

// One cell of the schedule grid: row 1..20, column 1..26 (the row fields' numbers).
struct GridCell {
  int row = 1;
  int col = 1;

  friend bool operator==(const GridCell&, const GridCell&) = default;
};

enum class MoveDirection { Left, Right, Up, Down };

// The most cells one move looks at before it gives up and stays.
inline constexpr int kMaxMoveSteps = 50;

// The cell the grid itself aims at: one step in the direction, held inside the grid.
GridCell GridTarget(GridCell active, MoveDirection direction);

// Whether a cell can be edited.
using CellOpenTest = std::function<bool(GridCell)>;

// The cell a move from `active` towards `target` lands on. A closed target in column 1
// becomes column 2 and the move goes on to the right, one in column 26 becomes column
// 25 and the move goes on to the left, any other closed target moves one column on in
// the direction of the move (to the left for moves up and down). An open target is
// taken, except that moving right onto column 26 while already there goes on to
// column 1 of the next row, and moving left onto column 1 while already there to
// column 26 of the previous row. After kMaxMoveSteps the active cell stays.
GridCell LandingCell(GridCell active, MoveDirection direction, GridCell target,
                     const CellOpenTest& isOpen);

}  // namespace koltra
