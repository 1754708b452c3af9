// What a carpet's bar groups add up to: its different long bar lengths, its
// diameters, and its bars per diameter. Each answer is empty when a value it needs
// cannot be read from the file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "carpets/CarpetProject.h"

namespace koltra {

// How many different bar lengths the groups thicker than Ø 15 have (Ø 16 to 32 in
// practice); at most 400 are told apart.
std::optional<int> DifferentHeavyBarLengths(const Carpet& carpet);

// The different diameters, sorted as text and joined with ", ": "10, 12, 8".
std::optional<std::string> DiameterList(const Carpet& carpet);

struct DiameterBars {
  std::int32_t diameter = 0;
  std::int64_t bars = 0;
  double totalLengthMm = 0.0;  // a file may claim billions of bars
  std::int64_t shortestMm = 0;
  std::int64_t longestMm = 0;
};

// The bars of each diameter, in the order the diameters first appear.
std::optional<std::vector<DiameterBars>> BarsByDiameter(const Carpet& carpet);

}  // namespace koltra
