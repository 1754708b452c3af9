// The mark pick-up: when it runs, where it finds a row, what accepting copies.
#include "MarkPickUp.h"

#include <string_view>

#include "core/ScheduleRecords.h"
#include "core/TextPadding.h"
#include "document/PageHandler.h"

namespace koltra {
namespace {

constexpr int kStripLeftOffset = -20;
constexpr int kStripTopOffset = 120;

// The trimmed mark must equal the mark exactly; a blank type accepts a row of any type.
bool Matches(const ScheduleRow& row, std::string_view mark, std::string_view type) {
  if (TrimView(row.Litt) != mark) return false;
  return type.empty() || TrimView(row.Type) == type;
}

}  // namespace

bool WantsPickUp(const ScheduleRow& row, bool pickUpOn) {
  if (!pickUpOn || TrimView(row.Litt).empty()) return false;
  // A filled field from StlSort to R means the row already holds data. End1 and End2 are skipped,
  // so text there does not stop the search.
  for (int no = kFieldStlSort; no <= kFieldR; ++no) {
    if (no == kFieldEnd1 || no == kFieldEnd2) continue;
    if (!TrimView(RowFieldText(row, no)).empty()) return false;
  }
  return true;
}

bool FindPickUpRow(const PageHandler& handler, const SchedulePage& workPage, int activeRow,
                   ScheduleRow& found) {
  // An out-of-range row answers false and leaves `found` as it was.
  if (activeRow < 1 || activeRow > kRowsPerPage) return false;
  const ScheduleRow& active = workPage.Row(activeRow);
  const std::string_view mark = TrimView(active.Litt);
  const std::string_view type = TrimView(active.Type);
  // A blank mark would match every empty row.
  if (mark.empty()) return false;
  // The working page comes first, skipping the active row; the first match in row order wins.
  for (int i = 1; i <= kRowsPerPage; ++i) {
    if (i != activeRow && Matches(workPage.Row(i), mark, type)) {
      found = workPage.Row(i);
      return true;
    }
  }
  for (int p = 1; p <= handler.PageCount(); ++p) {
    if (p == handler.CurrentIndex()) continue;
    const ScheduleRow* last = nullptr;
    // On a stored page the last match is kept. If rows 3 and 8 both match, row 8 is offered.
    for (const ScheduleRow& row : handler.PageAt(p).RowArray) {
      if (Matches(row, mark, type)) last = &row;
    }
    if (last != nullptr) {
      found = *last;
      return true;
    }
  }
  return false;
}

void AcceptPickedRow(ScheduleRow& active, const ScheduleRow& picked) {
  // Remarks and Revision are saved before the assignment, which would otherwise overwrite them
  // with the picked row's.
  const auto remarks = active.Remarks;
  const auto revision = active.Revision;
  active = picked;
  active.Remarks = remarks;
  active.Revision = revision;
}

PickUpPoint PickUpPlacement(const PickUpGeometry& g) {
  // The top adds the main window's frame height. Example: left 100 + 10 + 5 + 30 - 20 = 125.
  return {g.mainLeft + g.documentLeft + g.gridLeft + g.markColumnLeft + kStripLeftOffset,
          g.mainTop + (g.mainHeight - g.mainClientHeight) + g.documentTop + g.gridTop +
              g.activeRowTop + kStripTopOffset};
}

}  // namespace koltra
