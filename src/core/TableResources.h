// The reference tables compiled into the program, found by name ("T_STLSORT", "T_DIMS",
// "T_STRADIER", ...) and handed out as lines for TextTable::LoadFromStrings.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace koltra {

// Replaces `lines` with the lines of the named table; false for an unknown name.
bool LoadTableResource(std::string_view name, std::vector<std::string>& lines);

// Splits text at CR LF, LF or a lone CR. A break at the very end adds no empty line.
std::vector<std::string> SplitTextLines(std::string_view text);

}  // namespace koltra
