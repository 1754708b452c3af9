// The size of a bent bar for the lorry check: its smallest width and its length across
// that width, measured on the outline built from the bar's BF2D record.
#pragma once

#include "ShapeMeasures.h"

namespace koltra {

struct BentBarSize {
  double Width = 0;
  double Length = 0;
};

// The size of the bar as its BF2D record describes it (mandrel diameter 2 x
// `bendRadius`, the diameter rounded), its chain built with `segmentCount`. A code
// without an outline gives {0, 0}.
BentBarSize MeasureBentBar(const ShapeMeasures& geometry, int bendRadius, int segmentCount);

}  // namespace koltra
