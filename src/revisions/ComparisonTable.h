// A comparison as a spreadsheet table, for the same CSV file the row export writes:
// one line per changed page field, per added or removed row and per changed field of a
// row (a moved row first gets a line of its row numbers), then the kg per grade and
// diameter before and after, page by page and in total.
#pragma once

#include <vector>

#include "output/CsvExport.h"
#include "revisions/DocumentComparison.h"

namespace koltra {

SheetTable ComparisonTable(const std::vector<const PageComparison*>& pages,
                           const std::vector<GradeWeight>& total);

}  // namespace koltra
