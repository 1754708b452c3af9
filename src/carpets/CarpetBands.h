// The steel bands that hold a carpet's bars together: every 1550 mm across the roll,
// from the first bar start to the last bar end, wherever a bar group lies.
#pragma once

#include <cstdint>
#include <optional>

#include "carpets/CarpetProject.h"

namespace koltra {

inline constexpr std::int64_t kBandStepMm = 1550;

struct CarpetBands {
  int count = 0;
  std::int64_t totalLengthMm = 0;
};

// The bands of `carpet`: a position counts when a bar group spans it (its bar
// start and end included), and its band is as long as the longest roll extent of
// the groups spanning it. Empty when a group's positions cannot be read; no bands
// for a carpet without bar groups.
std::optional<CarpetBands> BandsOfCarpet(const Carpet& carpet);

}  // namespace koltra
