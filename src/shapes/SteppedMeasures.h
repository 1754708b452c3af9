// The measures that step from bar to bar within a difference group, each with the row
// column that holds it: the difference row shows one step of each there (and of the cut
// length in Längd), and the bars between the first and the last take their steps.
#pragma once

#include <array>

#include "core/ScheduleRecords.h"
#include "shapes/ShapeTokens.h"

namespace koltra {

struct SteppedMeasure {
  int field;  // the row column
  int token;  // the engine's measure
};

inline constexpr std::array<SteppedMeasure, 13> kSteppedMeasures = {{
    {kFieldA, kTokA},
    {kFieldB, kTokB},
    {kFieldC, kTokC},
    {kFieldD, kTokD},
    {kFieldE, kTokE},
    {kFieldF, kTokF},
    {kFieldG, kTokG},
    {kFieldX, kTokX},
    {kFieldY, kTokY},
    {kFieldV, kTokV},
    {kFieldS, kTokS},
    {kFieldT, kTokT},
    {kFieldU, kTokU},
}};

}  // namespace koltra
