// `koltra-cli bvbs` and `koltra-cli csv`: the bending shop's BVBS file and the site
// office's spreadsheet of chosen pages, written as the editor's exports write them (the
// workbook in XlsxCommand.h).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "document/PageHandler.h"

namespace koltra::cli {

// `pages` is the loaded document, recomputed as after opening; `positions` are 1-based
// page positions in the order to export. Rows that cannot be exported are named on
// standard error. Exit code 0 when a file was written, 1 when nothing was.
int WriteBvbs(PageHandler& pages, const std::vector<int>& positions, const std::string& output);

struct CsvRequest {
  std::vector<int> Positions;
  std::optional<std::string> Output;  // standard output without it
  bool Summary = false;               // the weight summary instead of the rows
};
int WriteCsv(PageHandler& pages, const CsvRequest& request);

}  // namespace koltra::cli
