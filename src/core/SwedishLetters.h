// Upper-casing of Windows-1252 texts the way codes, grades and marks are compared:
// a..z and the Swedish å, ä, ö.
#pragma once

#include <string>
#include <string_view>

namespace koltra {

// Upper-cases a..z and the Swedish å, ä, ö (Windows-1252); other bytes stay.
std::string UpperSwedish(std::string_view text);
// One Windows-1252 byte upper-cased as UpperSwedish does: a..z and ä å ö.
inline char UpperSwedishByte(char c) {
  auto byte = static_cast<unsigned char>(c);
  if (byte >= 'a' && byte <= 'z') return static_cast<char>(byte - 'a' + 'A');
  if (byte == 0xE4 || byte == 0xE5 || byte == 0xF6) return static_cast<char>(byte - 0x20);
  return c;
}
// Whether text upper-cased as UpperSwedish does is upper, without making the copy.
bool EqualsUpperSwedish(std::string_view text, std::string_view upper);

}  // namespace koltra
