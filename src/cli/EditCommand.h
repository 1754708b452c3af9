// `koltra-cli edit`: types texts into cells of a document one after the other, as a
// user typing them into the schedule grid would, then writes or dumps the document.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace koltra::cli {

// One "--cell P,R,C=TEXT": page position (1 = first in document order), row 1..20,
// column 1..26, and the text as typed (UTF-8).
struct CellEdit {
  int page = 0;
  int row = 0;
  int col = 0;
  std::string text;
};

// Reads "P,R,C=TEXT"; false with `problem` set when it is not of that form or the row
// or column lies outside the grid.
bool ParseCellEdit(std::string_view argument, CellEdit& edit, std::string& problem);

// Opens `file` as the document window does, types the edits in order, and writes
// `output` (by its extension) or prints the dump JSON. Returns the exit code: 0, or 1
// with a message on standard error (unreadable file, no such page, a closed cell,
// failed write).
int EditDocument(const std::string& file, const std::vector<CellEdit>& edits,
                 const std::optional<std::string>& output);

}  // namespace koltra::cli
