// Builds the bending-group table from an engine that merges one diameter across grades
// but keeps the bending groups apart.
#include "output/BendingGroupTable.h"

#include <cmath>

namespace koltra {

void BendingGroupTable::Clear() {
  Engine.Clear();
  Rows.clear();
}

void BendingGroupTable::AddPage(const SchedulePage& page) {
  Engine.AddPage(page);
}

void BendingGroupTable::Build() {
  Rows.clear();
  WeightSumRecord rec;
  for (bool more = Engine.FirstGroup(rec); more; more = Engine.NextGroup(rec)) {
    // The walk follows the engine's order (grade first), so one diameter may come
    // back after another and then gives a row of its own.
    if (Rows.empty() || Rows.back().Dim != rec.Dim) Rows.push_back({rec.Dim, {}, 0});
    if (rec.BendGroup < 1 || rec.BendGroup > 6) continue;
    const auto kg = static_cast<std::int64_t>(std::nearbyint(static_cast<double>(rec.Weight)));
    Rows.back().Groups[static_cast<std::size_t>(rec.BendGroup - 1)] += kg;
    Rows.back().Total += kg;
  }
  if (Rows.size() < 2) return;
  BendingGroupRow total{std::string(kTotalRowDim), {}, 0};
  for (const BendingGroupRow& row : Rows) {
    for (std::size_t g = 0; g < total.Groups.size(); ++g) total.Groups[g] += row.Groups[g];
    total.Total += row.Total;
  }
  Rows.push_back(total);
}

}  // namespace koltra
