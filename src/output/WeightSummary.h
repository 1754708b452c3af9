// The weight-summary engine: reduces schedule pages to at most 400 summary records
// (length and weight per row kind, bending group, diameter and grade, merged by four
// switches) and answers the sums every summary display and printout shows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/ScheduleRecords.h"

namespace koltra {

struct WeightSumRecord {
  std::int32_t RowKind = 0;
  std::int32_t BendGroup = 0;  // 1..6 bent, 0 not bent, -1 length goods and products
  std::string Dim;             // as typed in the row, untrimmed
  std::string StlSort;         // as typed in the row; empty for products
  float Length = 0.0f;         // mm, all pieces
  float Weight = 0.0f;         // kg, all pieces
};

// The figures Sum and SumText can give.
enum SumSelector : int {
  kSumLength = 100,      // metres ("TOT m")
  kSumWeight = 200,      // kg in total ("TOT kg")
  kSumCutWeight = 300,   // kg of straight and bent bars ("KLIPPT kg")
  kSumBentWeight = 400,  // kg bent ("BOCKAT kg")
  kSumProducts = 500,    // kg of standard products ("Std prd kg")
  kSumPageWeight = 600,  // kg of everything ("Tot vikt")
};

class WeightSummary {
 public:
  static constexpr int kMaxRecords = 400;

  // The switches decide which records merge: the same class of bending (bent, not
  // bent, straight goods), the same grade, the same diameter, the same group.
  WeightSummary(bool sameBentClass, bool sameGrade, bool sameDim, bool sameGroup);

  // Forgets every record and zeroes the hook counters.
  void Clear();
  // Adds the rows of one classified page and sorts the records again. Pages are
  // summed by adding them one after the other.
  void AddPage(const SchedulePage& page);

  // Selector 100..400: the records of that grade and diameter (of every bar when
  // both are empty), products left out; 500 and 600: every record.
  long double Sum(int selector, std::string_view grade, std::string_view dim) const;
  // The sum as shown: whole units (metres for 100), "0" unless above one half.
  std::string SumText(int selector, std::string_view grade, std::string_view dim) const;
  double TotalWeight() const;
  void HookCounts(std::int32_t& same, std::int32_t& other) const;

  // Walk the (grade, diameter) groups of the bar records in their sorted order.
  bool FirstGroup(WeightSumRecord& rec);
  bool NextGroup(WeightSumRecord& rec);

  int Count() const { return static_cast<int>(Items.size()); }
  const WeightSumRecord& Item(int index) const {  // 1..Count
    return Items[static_cast<std::size_t>(index - 1)];
  }

  const bool SameBentClass;
  const bool SameGrade;
  const bool SameDim;
  const bool SameGroup;

  // The group the walk stands on.
  std::string CurGrade;
  std::string CurDim;
  std::int32_t CurGroup = 0;

 private:
  void AddRow(int rowIndex);
  void AddFittings(const ScheduleRow& row);
  bool Matches(const WeightSumRecord& added, const WeightSumRecord& held) const;
  void AddOrMerge(const WeightSumRecord& rec);
  void SortRecords();
  // Steps the cursor past product records; false when the records are exhausted.
  bool SkipSpecial();
  void TakeCurrent(WeightSumRecord& rec);

  std::vector<WeightSumRecord> Items;
  SchedulePage Page;
  std::int32_t HooksSameRadius = 0;
  std::int32_t HooksOtherRadius = 0;
  int Cursor = 0;  // 1-based index into Items
};

// The pieces a row stands for: its Total, or for row 1 of an element (carpet) page
// the count in the third bracketed token of a..g. Not a number gives 0.
std::int32_t RowPieceCount(const SchedulePage& page, int rowIndex);
// The bending group of a row: 1..6 bent, 0 not bent, -1 length goods.
std::int32_t RowBendGroup(const ScheduleRow& row);
// End hooks of one piece of a row, with the main radius and with a deviating one.
void RowEndHooks(const ScheduleRow& row, std::int32_t& same, std::int32_t& other);
// One piece's length in mm; "12m" is 12 metres.
std::int32_t RowPieceLength(const ScheduleRow& row);

}  // namespace koltra
