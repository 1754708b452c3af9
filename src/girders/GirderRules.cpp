// Recomputing girder rows, and handing that rule to the page handler, which
// cannot depend on the girder room itself.
#include "girders/GirderRules.h"

#include <exception>

#include "document/PageHandler.h"
#include "girders/GirderComputation.h"
#include "girders/GirderModel.h"
#include "girders/GirderRow.h"

namespace koltra {

bool RecalcGirderRow(ScheduleRow& row) {
  try {
    Girder girder;
    RowToGirder(row, girder);
    ComputeGirder(girder);
    return GirderToRow(girder, row) && row.Calculated;
  } catch (const std::exception&) {
    row.Weight = 0.0;
    row.Calculated = false;
    return false;
  }
}

void InstallGirderRules(PageHandler& handler) {
  handler.GirderRule = RecalcGirderRow;
}

}  // namespace koltra
