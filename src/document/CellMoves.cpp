// Moves of the grid's active cell over closed cells.
#include "CellMoves.h"

#include <algorithm>

#include "core/FortRecords.h"

namespace koltra {

TGridCell GridTarget(TGridCell active, TMoveDirection direction) {
  TGridCell target = active;
  switch (direction) {
    case TMoveDirection::Left:
      target.col = std::max(1, active.col - 1);
      break;
    case TMoveDirection::Right:
      target.col = std::min(kRowFieldCount, active.col + 1);
      break;
    case TMoveDirection::Up:
      target.row = std::max(1, active.row - 1);
      break;
    case TMoveDirection::Down:
      target.row = std::min(kRowsPerPage, active.row + 1);
      break;
  }
  return target;
}

TGridCell LandingCell(TGridCell active, TMoveDirection direction, TGridCell target,
                      const TCellOpenTest& isOpen) {
  for (int step = 0; step < kMaxMoveSteps; ++step) {
    if (!isOpen(target)) {
      if (target.col <= 1) {
        target.col = 2;
        direction = TMoveDirection::Right;
      } else if (target.col >= kRowFieldCount) {
        target.col = kRowFieldCount - 1;
        direction = TMoveDirection::Left;
      } else {
        target.col += direction == TMoveDirection::Right ? 1 : -1;
      }
      continue;
    }
    // The row's end reached a second time: on to the neighbouring row.
    const bool alreadyThere = target == active;
    if (alreadyThere && direction == TMoveDirection::Right && target.col == kRowFieldCount &&
        target.row < kRowsPerPage) {
      target = {target.row + 1, 1};
      continue;
    }
    if (alreadyThere && direction == TMoveDirection::Left && target.col == 1 && target.row > 1) {
      target = {target.row - 1, kRowFieldCount};
      continue;
    }
    return target;
  }
  return active;
}

}  // namespace koltra
