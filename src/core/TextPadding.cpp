// Padding and trimming of texts.
#include "core/TextPadding.h"

#include <cstddef>

namespace koltra {

// Blanks go on the left up to `width`; the result is then cut to 255 bytes, so a 300-byte text
// comes back as its first 255.
std::string PadLeft(std::string_view text, int width) {
  std::string result(text);
  if (static_cast<int>(result.size()) < width)
    result.insert(0, static_cast<std::size_t>(width) - result.size(), ' ');
  if (result.size() > 255) result.resize(255);
  return result;
}

// Appends `ch` until the text is `width` long; a longer text, or a zero or negative width, leaves
// it unchanged and uncut.
std::string PadRight(std::string_view text, char ch, int width) {
  std::string result(text);
  if (static_cast<int>(result.size()) < width)
    result.append(static_cast<std::size_t>(width) - result.size(), ch);
  return result;
}

std::string PadRightSpaces(std::string_view text, int width) {
  return PadRight(text, ' ', width);
}

// `position` counts from 1, so position 1 writes text[0].
void ReplaceChar(std::string& text, int position, std::string_view ch) {
  if (ch.size() != 1 || position < 1 || position > static_cast<int>(text.size())) return;
  text[static_cast<std::size_t>(position - 1)] = ch.front();
}

std::string Trim(std::string_view text) {
  return std::string(TrimView(text));
}

}  // namespace koltra
