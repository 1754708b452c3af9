// The weight-summary engine: reduces schedule pages to at most 400 summary records
// (length and weight per row kind, bending group, diameter and grade, merged by four
// switches) and answers the sums every summary display and printout shows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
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
  // Adds the rows of one classified page; the records stay sorted. Pages are summed
  // by adding them one after the other.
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

  int Count() const { return static_cast<int>(Order.size()); }
  const WeightSumRecord& Item(int index) const {  // 1..Count
    return Held(index).Rec;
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
  // A record with what the merging, sorting and sums ask of it again and again,
  // worked out once when the record is made.
  struct HeldRecord {
    WeightSumRecord Rec;
    bool Special = false;  // products, girders, element and ring rows
    bool Cut = false;      // straight or bent bar: counts as cut weight
    std::int32_t DimValue = 0;
  };
  // What two records must share to merge under the switches; the fields a switch
  // leaves free stay empty.
  struct MergeKey {
    bool Special = false;
    std::int32_t BendClass = 0;
    std::int32_t BendGroup = 0;
    std::string Dim;
    std::string StlSort;
    bool operator==(const MergeKey&) const = default;
  };
  struct MergeKeyHash {
    std::size_t operator()(const MergeKey& key) const;
  };

  void AddRow(const SchedulePage& page, int rowIndex);
  void AddFittings(const ScheduleRow& row);
  MergeKey KeyOf(const WeightSumRecord& rec, bool special) const;
  void AddOrMerge(const WeightSumRecord& rec);
  void InsertSorted(const WeightSumRecord& rec, bool special);
  const HeldRecord& Held(int index) const {  // 1..Count, in sorted order
    return Records[Order[static_cast<std::size_t>(index - 1)]];
  }
  // Steps the cursor past product records; false when the records are exhausted.
  bool SkipSpecial();
  void TakeCurrent(WeightSumRecord& rec);

  std::vector<HeldRecord> Records;  // in the order they were made
  std::vector<std::size_t> Order;   // Records sorted; equal keys keep the order made
  std::unordered_map<MergeKey, std::size_t, MergeKeyHash> Index;  // into Records
  std::int32_t HooksSameRadius = 0;
  std::int32_t HooksOtherRadius = 0;
  int Cursor = 0;  // 1-based index into Order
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
