// Rows for the document tests, written as (field number, text) pairs.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "core/FortRecords.h"

namespace koltra::test {

using Fields = std::vector<std::pair<int, std::string_view>>;

inline TFortRowRec RowOf(const Fields& fields) {
  TFortRowRec row;
  for (const auto& [no, text] : fields) SetRowField(row, no, text);
  return row;
}

}  // namespace koltra::test
