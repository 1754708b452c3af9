// The bending-group table of the contents overview: kilograms of bent bars per
// diameter and bending group 1..6, one row per run of a diameter, and a "TOT" row.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/ScheduleRecords.h"
#include "output/WeightSummary.h"

namespace koltra {

struct BendingGroupRow {
  std::string Dim;                       // as typed in the rows; "TOT" for the sum row
  std::array<std::int64_t, 6> Groups{};  // kg of bending groups 1..6, each rounded
  std::int64_t Total = 0;                // the sum of the six columns
};

class BendingGroupTable {
 public:
  static constexpr std::string_view kTotalRowDim = "TOT";

  // Sums one diameter across grades, keeping each bending group apart.
  BendingGroupTable() : Engine(true, false, true, true) {}

  void Clear();
  // Adds one classified page; call Build once every page is in.
  void AddPage(const SchedulePage& page);
  // Walks the groups and makes the rows; a "TOT" row of the column sums follows
  // when there is more than one row.
  void Build();

  // The rows in order, the "TOT" row last when there is one.
  std::vector<BendingGroupRow> Rows;

 private:
  WeightSummary Engine;
};

}  // namespace koltra
