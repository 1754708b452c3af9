// One entry of the bend list: a distinct bar (mark and bent shape) with the schedule
// numbers it occurs on, its summed piece count, and the keys the list sorts by.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/ScheduleRecords.h"

namespace koltra {

struct BendListItem {
  ScheduleRow Row;          // the row as first met
  std::string FortNos;      // schedule numbers, the first as is, each further one after ";"
  std::int32_t Total = 0;   // sum of the integer Total of every merged row
  std::int32_t Count = 0;   // number of merged rows
  std::int32_t Unique = 1;  // 0 once another entry carries the same code and mark
  std::int32_t LittNo = 0;  // leading digits of the mark (0 when none)
  std::string LittRest;     // the mark after those digits
  std::string Grade;        // trimmed, upper-cased steel grade
  std::int32_t Length = 0;  // cut length, mm
  // A difference last bar that follows its first bar, the entry before it, in every order.
  bool TiedToPrevious = false;
};

// A new entry for `row` found on the page numbered `fortNo`.
BendListItem NewBendListItem(const ScheduleRow& row, std::string_view fortNo);

// Splits the trimmed, upper-cased mark into its leading number and the rest
// ("10A" -> 10, "A"); a number too large for 32 bits reads as 0.
void SplitMark(std::string_view litt, std::int32_t& number, std::string& rest);

// The cut length of a Length field in mm: its integer value, or for a length in
// metres ("12M", "6m") the metres times 1000.
std::int32_t CutLengthOf(std::string_view lengthText);

// Whether `fortNo` is already one of the ";"-separated numbers of the entry.
bool HasFortNo(const BendListItem& item, std::string_view fortNo);

// Adds one more row of the same bar found on the page numbered `fortNo`.
void MergeIntoItem(BendListItem& item, const ScheduleRow& row, std::string_view fortNo);

}  // namespace koltra
