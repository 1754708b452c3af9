// Upper-casing of Swedish letters.
#include "core/SwedishLetters.h"

#include <cstddef>

namespace koltra {

// Copies the text once and upper-cases each byte in place, so the result always has the input's
// length.
std::string UpperSwedish(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = UpperSwedishByte(c);
  return upper;
}

// Only `text` is upper-cased, so `upper` must already be upper-case; lengths differ only when the
// texts cannot match.
bool EqualsUpperSwedish(std::string_view text, std::string_view upper) {
  if (text.size() != upper.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (UpperSwedishByte(text[i]) != upper[i]) return false;
  }
  return true;
}

}  // namespace koltra
