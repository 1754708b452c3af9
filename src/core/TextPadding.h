// Padding and trimming of the fixed-width texts of rows and files.
#pragma once

#include <string>
#include <string_view>

namespace koltra {

std::string PadLeft(std::string_view text, int width);
std::string PadRight(std::string_view text, char ch, int width);
std::string PadRightSpaces(std::string_view text, int width);

// Puts the one character `ch` at the 1-based `position` of `text`; anything else is ignored.
void ReplaceChar(std::string& text, int position, std::string_view ch);

// Blanks and control characters off both ends.
std::string Trim(std::string_view text);
// Trim without a copy: blanks and control characters off both ends. Inline, as every
// field of every computed row passes through it.
inline std::string_view TrimView(std::string_view text) {
  auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace koltra
