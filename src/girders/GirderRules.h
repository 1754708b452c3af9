// Girder rows recomputed without the girder dialog, as after an edit in the
// grid, and the hook through which the page handler does so.
#pragma once

#include "core/ScheduleRecords.h"

namespace koltra {

class PageHandler;

// Reads the girder from `row`, computes it and writes it back. True when the
// row ends up a valid girder (Calculated).
bool RecalcGirderRow(ScheduleRow& row);

// Lets `handler` recompute girder rows by RecalcGirderRow when they are edited.
void InstallGirderRules(PageHandler& handler);

}  // namespace koltra
