// The girder window's answer on the working page.
#include "girders/GirderRowPlacement.h"

#include "core/RowKinds.h"
#include "core/ScheduleRecords.h"
#include "document/EditReport.h"
#include "document/PageHandler.h"
#include "document/UndoHandler.h"

namespace koltra {

bool OpensGirderWindow(const ScheduleRow& row) {
  return IsEmptyRow(row.RowKind) || IsLatticeGirder(row.RowKind);
}

bool PutGirderRow(const ScheduleRow& answer, const GirderRowPlace& place, UndoHandler& undo,
                  PageHandler& pages, EditReport& report) {
  // Checked before the page is indexed: a row outside 1..kRowsPerPage returns false and leaves the
  // page, the undo history and the report as they were.
  if (place.Row < 1 || place.Row > kRowsPerPage) return false;
  if (!OpensGirderWindow(place.Page.Row(place.Row))) return false;
  // The snapshot comes before the overwrite, so that undo brings back the row as it stood.
  undo.Snapshot(place.Page, place.Row, place.Col);
  place.Page.Row(place.Row) = answer;
  pages.Computation().CalcRow(place.Page, place.Row, false, true);
  // The messages read here are the ones the CalcRow call just before left.
  report.AddRow(place.Row, pages.Computation().LastRowMessages());
  return true;
}

}  // namespace koltra
