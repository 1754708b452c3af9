// Sums over a carpet's bar groups.
#include "carpets/CarpetBars.h"

#include <algorithm>
#include <set>

namespace koltra {
namespace {

// Once 400 lengths are held, no further length is inserted, so a carpet with more different heavy
// lengths is reported as 400.
constexpr std::size_t kMostLengthsToldApart = 400;
// Only diameters strictly above this count as heavy; a group of Ø 15 is left out.
constexpr std::int32_t kHeavyAbove = 15;

// BarEnd is widened to 64 bits before the subtraction. The length comes out negative when the end
// lies before the start.
std::optional<std::int64_t> BarLength(const CarpetBarGroup& group) {
  if (!group.BarStart || !group.BarEnd) return std::nullopt;
  return std::int64_t{*group.BarEnd} - *group.BarStart;
}

}  // namespace

std::optional<int> DifferentHeavyBarLengths(const Carpet& carpet) {
  std::set<std::int64_t> lengths;
  for (const CarpetBarGroup& group : carpet.OutputBars) {
    // The diameter is checked before the heavy test, so even a light group without a readable
    // diameter empties the answer.
    if (!group.Dimension) return std::nullopt;
    if (*group.Dimension <= kHeavyAbove) continue;
    const std::optional<std::int64_t> length = BarLength(group);
    // Only heavy groups need readable bar ends; a light group with unreadable ends is skipped
    // without emptying the answer.
    if (!length) return std::nullopt;
    if (lengths.size() < kMostLengthsToldApart) lengths.insert(*length);
  }
  return static_cast<int>(lengths.size());
}

std::optional<std::string> DiameterList(const Carpet& carpet) {
  std::set<std::string> diameters;  // text order: "10" before "8"
  for (const CarpetBarGroup& group : carpet.OutputBars) {
    if (!group.Dimension) return std::nullopt;
    diameters.insert(std::to_string(*group.Dimension));
  }
  std::string list;
  for (const std::string& diameter : diameters) {
    if (!list.empty()) list += ", ";
    list += diameter;
  }
  return list;
}

std::optional<std::vector<DiameterBars>> BarsByDiameter(const Carpet& carpet) {
  std::vector<DiameterBars> sums;
  for (const CarpetBarGroup& group : carpet.OutputBars) {
    const std::optional<std::int64_t> length = BarLength(group);
    // Any group lacking a diameter, a bar count or either bar end empties the whole list, not just
    // its diameter's entry.
    if (!group.Dimension || !group.NumberBarsInGroup || !length) return std::nullopt;
    auto sum = std::find_if(sums.begin(), sums.end(),
                            [&](const DiameterBars& s) { return s.diameter == *group.Dimension; });
    if (sum == sums.end()) {
      // The first group of a diameter seeds shortest and longest with its own length, so the min
      // and max below start from a real length and not from 0.
      sums.push_back({*group.Dimension, 0, 0.0, *length, *length});
      sum = sums.end() - 1;
    }
    sum->bars += *group.NumberBarsInGroup;
    // The sum is worked in double, e.g. 12 bars of 6000 mm add 72000 mm.
    sum->totalLengthMm += static_cast<double>(*length) * *group.NumberBarsInGroup;
    sum->shortestMm = std::min(sum->shortestMm, *length);
    sum->longestMm = std::max(sum->longestMm, *length);
  }
  return sums;
}

}  // namespace koltra
