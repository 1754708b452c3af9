// Girder rows recomputed without the girder dialog, as after an edit in the
// grid, and the hook through which the page handler does so.
#pragma once

#include "core/FortRecords.h"

namespace koltra {

class TPageHandler;

// Reads the girder from `row`, computes it and writes it back. True when the
// row ends up a valid girder (Calculated).
bool RecalcGirderRow(TFortRowRec& row);

// Lets `handler` recompute girder rows by RecalcGirderRow when they are edited.
void InstallGirderRules(TPageHandler& handler);

}  // namespace koltra
