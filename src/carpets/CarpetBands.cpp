// Band positions of a carpet. Rolling the carpet the other way ("DOWN") mirrors the
// roll positions, which changes neither which positions carry a band nor their
// lengths, so the roll direction plays no part here.
#include "carpets/CarpetBands.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <vector>

namespace koltra {
namespace {

// The band positions one bar group spans, as step numbers counted from the first
// bar start, and its extent along the roll.
struct GroupSpan {
  std::int64_t first = 0;
  std::int64_t last = 0;
  std::int64_t rollExtent = 0;
};

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

}  // namespace

std::optional<CarpetBands> BandsOfCarpet(const Carpet& carpet) {
  CarpetBands bands;
  if (carpet.OutputBars.empty()) return bands;
  std::int64_t origin = 0;
  std::int64_t end = 0;
  for (std::size_t i = 0; i < carpet.OutputBars.size(); ++i) {
    const CarpetBarGroup& group = carpet.OutputBars[i];
    if (!group.BarStart || !group.BarEnd || !group.RollStart || !group.RollEnd) {
      return std::nullopt;
    }
    origin = i == 0 ? *group.BarStart : std::min<std::int64_t>(origin, *group.BarStart);
    end = i == 0 ? *group.BarEnd : std::max<std::int64_t>(end, *group.BarEnd);
  }
  if (end < origin) return bands;

  // A file may hold positions kilometres apart: the positions are swept once,
  // each group entering and leaving the sweep once, instead of testing every
  // group at every position.
  std::vector<GroupSpan> spans;
  for (const CarpetBarGroup& group : carpet.OutputBars) {
    const std::int64_t start = *group.BarStart - origin;
    const std::int64_t stop = *group.BarEnd - origin;
    if (stop < start) continue;
    const std::int64_t first = FloorDiv(start + kBandStepMm - 1, kBandStepMm);
    const std::int64_t last = FloorDiv(stop, kBandStepMm);
    if (last < first) continue;
    spans.push_back({first, last, std::abs(std::int64_t{*group.RollEnd} - *group.RollStart)});
  }
  std::sort(spans.begin(), spans.end(),
            [](const GroupSpan& a, const GroupSpan& b) { return a.first < b.first; });

  const std::int64_t lastPosition = FloorDiv(end - origin, kBandStepMm);
  std::multiset<std::pair<std::int64_t, std::int64_t>> open;  // (last step, roll extent)
  std::multiset<std::int64_t> extents;
  std::size_t next = 0;
  for (std::int64_t position = 0; position <= lastPosition;) {
    while (next < spans.size() && spans[next].first <= position) {
      open.insert({spans[next].last, spans[next].rollExtent});
      extents.insert(spans[next].rollExtent);
      ++next;
    }
    while (!open.empty() && open.begin()->first < position) {
      extents.erase(extents.find(open.begin()->second));
      open.erase(open.begin());
    }
    if (extents.empty()) {
      // No group here: go on at the next group's first position.
      if (next == spans.size()) break;
      position = spans[next].first;
      continue;
    }
    ++bands.count;
    bands.totalLengthMm += *extents.rbegin();
    ++position;
  }
  return bands;
}

}  // namespace koltra
