// `koltra-cli diff OLD NEW`: what changed from one version of a document to another, as
// JSON or as a spreadsheet file.
#pragma once

#include <optional>
#include <string>

namespace koltra::cli {

struct DiffRequest {
  std::string OldFile;
  std::string NewFile;
  // "1,3": positions in the comparison's list of pages (the new document's pages in
  // order, then the removed ones); all pages without it.
  std::optional<std::string> Pages;
  bool Csv = false;
};

// Reads both documents, computes them as after opening and prints the comparison.
// 0 when compared (whether or not they differ), 1 when a file cannot be read or the
// page choice names no page.
int CompareFiles(const DiffRequest& request);

}  // namespace koltra::cli
