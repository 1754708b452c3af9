// Undo and redo for the schedule page on screen: whole-page snapshots with the grid
// cell that was active, 21 undo steps and as many redo steps as were undone, for one
// page at a time.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/ScheduleRecords.h"

namespace koltra {

// One snapshot: the page and the cell to return to.
struct UndoPage {
  SchedulePage Page;
  std::int32_t ActiveRow = 0;
  std::int32_t ActiveCol = 0;
  bool Valid = false;
};

class UndoHandler {
 public:
  static constexpr int kUndoDepth = 21;
  // No schedule number can equal this text ("*><***ä987xe", Windows-1252), so the
  // first snapshot after a dropped history always starts a new one.
  static constexpr std::string_view kNoPageMarker =
      "*><***\xE4"
      "987xe";

  UndoHandler();

  // Records the page with its active cell before a change; only while Enabled.
  // A snapshot of another page starts a new history; one equal to the newest
  // snapshot (same row and head texts) is not stored again.
  void Snapshot(const SchedulePage& page, int activeRow, int activeCol);
  // Replace the page and cell by the stored state. False when nothing changed:
  // no state to go to, or the page is not the one the history belongs to (the
  // history is then dropped).
  bool Undo(SchedulePage& page, int& activeRow, int& activeCol);
  bool Redo(SchedulePage& page, int& activeRow, int& activeCol);
  // Forgets every snapshot; the next one starts a new history.
  void DropHistory();
  bool CanUndo() const { return UndoStates[0].Valid; }
  bool CanRedo() const { return !RedoStates.empty(); }
  // The window switches snapshots off during a bulk change and on again afterwards.
  void SetEnabled(bool value) { Enabled = value; }

  // Row texts 1..26 of all 20 rows and every head text equal; computed values,
  // concrete values and the copy block do not count.
  static bool SamePageTexts(const SchedulePage& a, const SchedulePage& b);

  std::string LastFortNo;  // schedule number of the page the history belongs to
  // The undo states, the newest first.
  std::array<UndoPage, kUndoDepth> UndoStates;
  // The states undone, the next to redo last: every undone step comes back in order.
  std::vector<UndoPage> RedoStates;
  bool Enabled = true;

 private:
  // True when `page` is not the page of the history (schedule numbers compared
  // upper-cased) and has a number of its own; the history is then dropped.
  bool RefuseOtherPage(const SchedulePage& page);
  void DropNewestState();
};

}  // namespace koltra
