// Rows and pages for the summary tests: a row is given by the fields it fills and
// the weight of one piece; a page is classified as the editor classifies it.
#pragma once

#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "core/ScheduleRecords.h"
#include "document/RowClassifier.h"

namespace koltra::testing_rows {

using Fields = std::initializer_list<std::pair<int, std::string_view>>;

inline ScheduleRow MakeRow(Fields fields, double weight = 0.0) {
  ScheduleRow row;
  for (const auto& [no, text] : fields) SetRowField(row, no, text);
  row.Weight = weight;
  return row;
}

// A bar of grade `grade` and diameter `dim`, `total` pieces of `weight` kg each; a
// shape code with its a (and b), or none for a straight bar of 1000 mm.
inline ScheduleRow Bar(std::string_view type, std::string_view grade, std::string_view dim,
                       std::string_view total, double weight) {
  if (type.empty())
    return MakeRow(
        {{kFieldStlSort, grade}, {kFieldDim, dim}, {kFieldTotal, total}, {kFieldLength, "1000"}},
        weight);
  return MakeRow({{kFieldType, type},
                  {kFieldLitt, "1"},
                  {kFieldStlSort, grade},
                  {kFieldDim, dim},
                  {kFieldTotal, total},
                  {kFieldLength, "1000"},
                  {kFieldA, "500"},
                  {kFieldB, "500"}},
                 weight);
}

// A standard product row: designation typed over a, b and c, `total` pieces.
inline ScheduleRow Product(std::string_view a, std::string_view b, std::string_view c,
                           std::string_view total, double weight) {
  return MakeRow({{kFieldTotal, total}, {kFieldA, a}, {kFieldB, b}, {kFieldC, c}}, weight);
}

// The rows from row 1 down, the page classified.
inline SchedulePage ClassifiedPage(const std::vector<ScheduleRow>& rows) {
  SchedulePage page;
  for (std::size_t i = 0; i < rows.size() && i < kRowsPerPage; ++i)
    page.Row(static_cast<int>(i) + 1) = rows[i];
  RowClassifier classifier;
  classifier.ClassifyPage(page);
  return page;
}

}  // namespace koltra::testing_rows
