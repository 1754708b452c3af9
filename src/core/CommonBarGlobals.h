// Angle and letter helpers of the shape engine's all-text rows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "FortPageGlobals.h"

namespace koltra {

// Tangent of an angle in degrees; 0 and 180 are taken as 0.3 so that it never vanishes.
double TanDeg(double angle);
// Cotangent; 90 is taken as 89.
double CotDeg(double angle);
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
// DigitsOf for callers that pass valid codes only: throws std::invalid_argument
// when the code's decimal text is too short.
int DigitsOfStrict(std::int32_t number, int from, int count);

}  // namespace koltra
