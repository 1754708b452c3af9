// `koltra-cli ifc`: the computed bars of chosen pages as an IFC4 building model, as the
// editor's export writes it.
#pragma once

#include <string>
#include <vector>

#include "document/PageHandler.h"

namespace koltra::cli {

// `pages` is the loaded document, recomputed as after opening. Rows that cannot be
// exported are named on standard error. Exit code 0 when the file was written, 1 when
// nothing was (an empty document, no computed bar on the chosen pages, a failed write).
int WriteIfc(PageHandler& pages, const std::vector<int>& positions, const std::string& output);

}  // namespace koltra::cli
