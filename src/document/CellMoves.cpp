// Moves of the grid's active cell over closed cells.
#include "CellMoves.h"

#include <algorithm>

#include "core/ScheduleRecords.h"

namespace koltra {

// Clamped inside the grid: Left from column 1 stays at 1, Down from the last row stays there.
GridCell GridTarget(GridCell active, MoveDirection direction) {
  GridCell target = active;
  switch (direction) {
    case MoveDirection::Left:
      target.col = std::max(1, active.col - 1);
      break;
    case MoveDirection::Right:
      target.col = std::min(kRowFieldCount, active.col + 1);
      break;
    case MoveDirection::Up:
      target.row = std::max(1, active.row - 1);
      break;
    case MoveDirection::Down:
      target.row = std::min(kRowsPerPage, active.row + 1);
      break;
  }
  return target;
}

GridCell LandingCell(GridCell active, MoveDirection direction, GridCell target,
                     const CellOpenTest& isOpen) {
  // Each closed cell passed costs one step, as does a wrap to another row.
  for (int step = 0; step < kMaxMoveSteps; ++step) {
    if (!isOpen(target)) {
      // A closed edge cell turns the move back into the row, so the search stays inside it.
      if (target.col <= 1) {
        target.col = 2;
        direction = MoveDirection::Right;
      } else if (target.col >= kRowFieldCount) {
        target.col = kRowFieldCount - 1;
        direction = MoveDirection::Left;
      } else {
        // Up and Down moves are not Right, so they step left here.
        target.col += direction == MoveDirection::Right ? 1 : -1;
      }
      continue;
    }
    // The row's end reached a second time: on to the neighbouring row.
    const bool alreadyThere = target == active;
    if (alreadyThere && direction == MoveDirection::Right && target.col == kRowFieldCount &&
        target.row < kRowsPerPage) {
      target = {target.row + 1, 1};
      continue;
    }
    if (alreadyThere && direction == MoveDirection::Left && target.col == 1 && target.row > 1) {
      target = {target.row - 1, kRowFieldCount};
      continue;
    }
    return target;
  }
  // With every step used up, the move stays on the active cell.
  return active;
}

}  // namespace koltra
