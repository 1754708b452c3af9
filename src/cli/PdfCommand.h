// `koltra-cli pdf`: the schedule sheets (or the bend-list sheets) of chosen pages of
// a document, written into a PDF file as the editor's PDF print writes them.
#pragma once

#include <string>
#include <vector>

#include "document/PageHandler.h"

namespace koltra::cli {

struct PdfRequest {
  std::vector<int> Positions;  // 1-based page positions, in the order to print
  std::string Output;          // the PDF file
  bool BendList = false;       // the bend list of the pages instead of the pages
};

// `pages` is the loaded document, recomputed as after opening. Exit code: 0 when
// every sheet was written, 1 otherwise (the file then holds the sheets written).
int WritePdf(PageHandler& pages, const PdfRequest& request);

}  // namespace koltra::cli
