// Rows for the document tests, written as (field number, text) pairs.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "core/ScheduleRecords.h"

namespace koltra::test {

using Fields = std::vector<std::pair<int, std::string_view>>;

inline ScheduleRow RowOf(const Fields& fields) {
  ScheduleRow row;
  for (const auto& [no, text] : fields) SetRowField(row, no, text);
  return row;
}

}  // namespace koltra::test
