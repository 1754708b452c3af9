// The columns of the schedule grid, in field order.
#include "shell/common/GridColumns.h"

#include <array>
#include <cstddef>

#include "core/ScheduleRecords.h"

namespace koltra {

namespace {

// Columns 1..26 of the grid, in field order.
constexpr std::array<GridColumn, kRowFieldCount> kColumns = {{
    {"Typ", 3, false, 3, false},
    {"Littera", 10, true, 10, false},
    {"Stålsort", 10, false, 10, false},
    {"Gr", 3, true, 3, true},
    {"St/Gr", 4, true, 4, true},
    {"Totalt", 5, true, 5, true},
    {"Ø", 2, true, 2, true},
    {"Längd", 5, true, 5, true},
    {"Ä", 1, false, 1, false},
    {"a", 5, true, 5, true},
    {"b", 5, true, 5, true},
    {"c", 5, true, 5, true},
    {"d", 4, true, 5, true},
    {"e", 4, true, 5, true},
    {"f", 4, true, 5, true},
    {"g", 4, true, 5, true},
    {"Ä", 1, false, 1, false},
    {"x", 5, true, 5, true},
    {"y", 5, true, 5, true},
    {"v", 3, true, 3, true},
    {"s", 3, true, 3, true},
    {"t", 3, true, 3, true},
    {"u", 3, true, 3, true},
    {"R", 3, true, 3, true},
    {"Konstr del", 15, false, 15, false},
    {"r", 1, false, 1, false},
}};

}  // namespace

// Row fields are numbered from 1, so 0 and kRowFieldCount + 1 are rejected.
bool IsGridField(int field) {
  return field >= 1 && field <= kRowFieldCount;
}

const GridColumn& GridColumnOf(int field) {
  // Field 1 maps to index 0 ("Typ") and field 26 to index 25 ("r"). The table has exactly
  // kRowFieldCount entries and nothing is checked here, so only fields that IsGridField accepts
  // stay inside it.
  return kColumns[static_cast<std::size_t>(field - 1)];
}

}  // namespace koltra
