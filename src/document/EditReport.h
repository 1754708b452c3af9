// What a cell edit, a browse or a command on the working page has for the user to read
// once the page is on screen: the rows it computed, each with the shape engine's lines
// (none when the row raised none), and notes of its own. The document window shows it
// in its message panel after repainting; tests and koltra-cli read it as it is.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace koltra {

// One computed row of the working page and the engine's lines for it (UTF-8).
struct RowLines {
  int row = 0;
  std::vector<std::string> lines;
};

struct EditReport {
  std::vector<RowLines> Rows;      // in the order first computed
  std::vector<std::string> Notes;  // UTF-8

  // A row computed again keeps only its last lines.
  void AddRow(int row, const std::vector<std::string>& lines) {
    auto same =
        std::find_if(Rows.begin(), Rows.end(), [row](const RowLines& r) { return r.row == row; });
    if (same != Rows.end()) {
      same->lines = lines;
    } else {
      Rows.push_back({row, lines});
    }
  }
  void AddNote(std::string_view note) { Notes.emplace_back(note); }
  // Whether anything is there to be read.
  bool HasLines() const {
    return !Notes.empty() || std::any_of(Rows.begin(), Rows.end(),
                                         [](const RowLines& r) { return !r.lines.empty(); });
  }
  void Clear() {
    Rows.clear();
    Notes.clear();
  }
};

}  // namespace koltra
