// Turning the chosen carpets of a carpet designer file into pages of a document.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "carpets/CarpetCounts.h"
#include "carpets/CarpetPage.h"
#include "carpets/CarpetProject.h"
#include "carpets/CarpetTables.h"

namespace koltra {

class PageHandler;

// Finds carpets by their mark: the first carpet with it, walking plates, layers and
// carpets in file order.
class CarpetFinder {
 public:
  explicit CarpetFinder(const CarpetProject& project);
  std::optional<CarpetPlace> Find(std::string_view carpetNo) const;

 private:
  std::unordered_map<std::string, CarpetPlace> first_;
};

// The marks of the carpets an import takes, in the carpet table's order: every row,
// or the rows numbered in `markedRows` (0-based, in any order).
std::vector<std::string> ChosenCarpets(const std::vector<CarpetRow>& table, bool allCarpets,
                                       const std::vector<int>& markedRows);

struct CarpetImportResult {
  int added = 0;  // pages that came into the document
  bool complete =
      true;  // false when a carpet ended the import (unreadable values, a full document)
};

// Adds the page of each carpet in `carpetNos` to `document`, in that order, and
// makes the document's last page the current one. A carpet that is not designed yet
// gets its message and an empty page under its number; a carpet whose values cannot
// be read ends the import there. Messages go to the document's sink.
CarpetImportResult AddCarpetPages(PageHandler& document, const CarpetProject& project,
                                  const std::vector<std::string>& carpetNos,
                                  const CarpetPageChoices& choices);

}  // namespace koltra
