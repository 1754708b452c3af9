// The explanatory picture of the interval window's two modes, for its example of three
// groups of five bars: with "Diff/Stång" every bar is one step longer than the one
// before, with "Diff/Grupp" the bars of a group are alike and each group is one step
// longer than the group before.
#pragma once

#include "document/IntervalRows.h"

namespace koltra {

class Canvas;

// The example's counts.
inline constexpr int kIntervalPictureGroups = 3;
inline constexpr int kIntervalPicturePerGroup = 5;

// The length of bar `bar` (0 … 14 of the example) in steps above the first bar's.
int IntervalPictureStep(IntervalMode mode, int bar);

// Draws into the box `width` × `height` units from the canvas's (0, 0) downwards;
// nothing when the box is too small.
void DrawIntervalPicture(Canvas& canvas, int width, int height, IntervalMode mode);

}  // namespace koltra
