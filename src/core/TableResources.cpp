// Looks the compiled-in tables up by name and cuts their bytes into lines.
#include "TableResources.h"

#include <utility>

namespace koltra {
namespace detail {
// Generated from the table files by the build (EmbeddedTables.cpp).
const std::vector<std::pair<std::string_view, std::string_view>>& EmbeddedResources();
}  // namespace detail

bool LoadTableResource(std::string_view name, std::vector<std::string>& lines) {
  lines.clear();
  for (const auto& [resource_name, bytes] : detail::EmbeddedResources()) {
    if (resource_name == name) {
      lines = SplitTextLines(bytes);
      return true;
    }
  }
  return false;
}

std::vector<std::string> SplitTextLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    // A plain loop: find_first_of looks each byte up in the set, and every command
    // splits the catalogues' lines as it starts.
    std::size_t end = start;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
    if (end == text.size()) {
      lines.emplace_back(text.substr(start));
      break;
    }
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
    if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
  }
  return lines;
}

}  // namespace koltra
