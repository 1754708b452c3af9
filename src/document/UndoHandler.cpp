// The snapshot history of the page on screen: taking, undoing, redoing, dropping.
#include "document/UndoHandler.h"

#include <algorithm>
#include <utility>

#include "core/ScheduleRecords.h"
#include "core/SwedishLetters.h"

namespace koltra {

namespace {

bool SameNumber(std::string_view a, std::string_view b) {
  return UpperSwedish(a) == UpperSwedish(b);
}

}  // namespace

UndoHandler::UndoHandler() : LastFortNo(kNoPageMarker) {}

bool UndoHandler::SamePageTexts(const SchedulePage& a, const SchedulePage& b) {
  for (int row = 1; row <= kRowsPerPage; ++row) {
    for (int no = 1; no <= kRowFieldCount; ++no) {
      if (RowFieldText(a.Row(row), no) != RowFieldText(b.Row(row), no)) return false;
    }
  }
  for (int index = 0; index < kHeadFieldCount; ++index) {
    if (HeadFieldText(a, index) != HeadFieldText(b, index)) return false;
  }
  return true;
}

void UndoHandler::Snapshot(const SchedulePage& page, int activeRow, int activeCol) {
  if (!Enabled) return;
  if (!SameNumber(LastFortNo, page.FortNo)) DropHistory();
  if (UndoStates[0].Valid && SamePageTexts(UndoStates[0].Page, page)) return;
  // The oldest state falls out at the end.
  std::move_backward(UndoStates.begin(), UndoStates.end() - 1, UndoStates.end());
  UndoStates[0] = UndoPage{page, activeRow, activeCol, true};
  LastFortNo = page.FortNo.str();
}

bool UndoHandler::RefuseOtherPage(const SchedulePage& page) {
  if (SameNumber(LastFortNo, page.FortNo) || page.FortNo.empty()) return false;
  DropHistory();
  return true;
}

void UndoHandler::DropNewestState() {
  std::move(UndoStates.begin() + 1, UndoStates.end(), UndoStates.begin());
  UndoStates.back() = UndoPage{};
}

bool UndoHandler::Undo(SchedulePage& page, int& activeRow, int& activeCol) {
  if (RefuseOtherPage(page)) return false;
  // A snapshot taken when a cell was left as it was holds the page as it is: one undo
  // must take back a change the user sees.
  while (UndoStates[0].Valid && SamePageTexts(UndoStates[0].Page, page)) DropNewestState();
  if (!UndoStates[0].Valid) return false;
  RedoStates.push_back(UndoPage{page, activeRow, activeCol, true});
  // Undoing and editing in turns must not grow the redo states without end.
  if (RedoStates.size() > static_cast<std::size_t>(kUndoDepth))
    RedoStates.erase(RedoStates.begin());
  page = std::move(UndoStates[0].Page);
  activeRow = UndoStates[0].ActiveRow;
  activeCol = UndoStates[0].ActiveCol;
  DropNewestState();
  return true;
}

bool UndoHandler::Redo(SchedulePage& page, int& activeRow, int& activeCol) {
  if (RefuseOtherPage(page)) return false;
  if (RedoStates.empty()) return false;
  // Taken out first: the snapshot below may start a new history.
  UndoPage redo = std::move(RedoStates.back());
  RedoStates.pop_back();
  Enabled = true;
  // The state being left can be undone again.
  Snapshot(page, activeRow, activeCol);
  page = std::move(redo.Page);
  activeRow = redo.ActiveRow;
  activeCol = redo.ActiveCol;
  return true;
}

void UndoHandler::DropHistory() {
  UndoStates.fill(UndoPage{});
  RedoStates.clear();
  LastFortNo = kNoPageMarker;
}

}  // namespace koltra
