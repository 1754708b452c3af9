// The size of a bent bar for the lorry check: its smallest width and its length across
// that width, measured on the outline built from the bar's BF2D record.
#pragma once

#include <string_view>

#include "ShapeMeasures.h"

namespace koltra {

struct BentBarSize {
  double Width = 0;
  double Length = 0;
};

// Writes the bar's record (mandrel diameter 2 x `bendRadius`, `grade`, the diameter
// rounded, quantity 1, `cutLength`), builds its chain with `segmentCount` and measures
// it. A code without an outline gives {0, 0}.
BentBarSize MeasureBentBar(const ShapeMeasures& geometry, std::string_view grade, int bendRadius,
                           int cutLength, int segmentCount);

}  // namespace koltra
