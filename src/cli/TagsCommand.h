// `koltra-cli tags`: the bar tags of chosen pages on sheets of labels in a PDF file, as
// the editor prints them, with the label layout of the user's settings.
#pragma once

#include <string>
#include <vector>

#include "document/PageHandler.h"

namespace koltra::cli {

// `pages` is the loaded document, recomputed as after opening. Rows that cannot be
// exported are named on standard error. Exit code 0 when the file was written, 1 when
// nothing was (or the file is not complete).
int WriteTags(PageHandler& pages, const std::vector<int>& positions, const std::string& output);

}  // namespace koltra::cli
