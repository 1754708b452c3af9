// The computed values of a girder as its window shows them. Each is a text and whether
// it is fine; a value that is not marks what keeps the girder from being made (the
// window shows it red), so the user sees what to change without a message.
#pragma once

#include <string>

#include "girders/GirderModel.h"

namespace koltra {

struct ShownValue {
  std::string Text;
  bool Fine = true;
};

struct GirderReadout {
  ShownValue ActualLength;     // red when it is not the desired length
  ShownValue ElevationMiddle;  // "-" straight, "***" for a radius too small
  ShownValue TopWeight;
  ShownValue DiagonalWeight;
  ShownValue BottomWeight;
  ShownValue DiagonalLength;
  ShownValue WaveLength;  // the distance "D" of one wave
  ShownValue NrWaves;
  ShownValue UnitWeight;   // one girder
  ShownValue TotalWeight;  // every girder of the row
};

// Reads what ComputeGirder left in `girder`.
GirderReadout ReadoutOf(const Girder& girder);

// At most three decimals, trailing zeros and a bare point dropped: 10.2096 gives
// "10.21", 204 gives "204". Always "." whatever the locale.
std::string ThreeDecimals(double value);

}  // namespace koltra
