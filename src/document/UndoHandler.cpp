// The snapshot history of the page on screen: taking, undoing, redoing, dropping.
#include "document/UndoHandler.h"

#include <utility>

#include "core/CommonBarGlobals.h"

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
  if (Buffers[1].Valid && SamePageTexts(Buffers[1].Page, page)) return;
  // The oldest state falls out at the end.
  for (int slot = kUndoDepth; slot >= 2; --slot) Buffers[slot] = std::move(Buffers[slot - 1]);
  Buffers[1] = UndoPage{page, activeRow, activeCol, true};
  LastFortNo = page.FortNo.str();
}

bool UndoHandler::RefuseOtherPage(const SchedulePage& page) {
  if (SameNumber(LastFortNo, page.FortNo) || page.FortNo.empty()) return false;
  DropHistory();
  return true;
}

bool UndoHandler::Undo(SchedulePage& page, int& activeRow, int& activeCol) {
  if (RefuseOtherPage(page)) return false;
  if (!Buffers[1].Valid) return false;
  UndoPage redo{page, activeRow, activeCol, true};
  page = Buffers[1].Page;
  activeRow = Buffers[1].ActiveRow;
  activeCol = Buffers[1].ActiveCol;
  Buffers[kRedoSlot] = std::move(redo);
  for (int slot = 1; slot < kUndoDepth; ++slot) Buffers[slot] = std::move(Buffers[slot + 1]);
  Buffers[kUndoDepth] = UndoPage{};
  return true;
}

bool UndoHandler::Redo(SchedulePage& page, int& activeRow, int& activeCol) {
  if (RefuseOtherPage(page)) return false;
  if (!Buffers[kRedoSlot].Valid) return false;
  // Taken out first: the snapshot below may start a new history.
  UndoPage redo = std::move(Buffers[kRedoSlot]);
  Buffers[kRedoSlot] = UndoPage{};
  Enabled = true;
  // The state being left can be undone again.
  Snapshot(page, activeRow, activeCol);
  page = std::move(redo.Page);
  activeRow = redo.ActiveRow;
  activeCol = redo.ActiveCol;
  return true;
}

void UndoHandler::DropHistory() {
  for (UndoPage& buffer : Buffers) buffer = UndoPage{};
  LastFortNo = kNoPageMarker;
}

}  // namespace koltra
