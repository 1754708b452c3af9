// `koltra-cli xlsx`: the site office's workbook of chosen pages, the rows and the weight
// summary, written as the editor's export writes it. Apart from the other exports: its
// library, libxlsxwriter, is only in koltra-cli-full (FullProgram.h).
#pragma once

#include <string>
#include <vector>

#include "document/PageHandler.h"

namespace koltra::cli {

// `pages` is the loaded document, recomputed as after opening; `positions` are 1-based
// page positions in the order to export. Exit code 0 when the file was written, 1 when
// nothing was.
int WriteXlsx(PageHandler& pages, const std::vector<int>& positions, const std::string& output);

}  // namespace koltra::cli
