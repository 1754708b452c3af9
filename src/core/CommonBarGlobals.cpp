/*
 * Angle helpers plus Windows-1252 upper-casing built on UpperSwedishByte. UpperSwedish converts a
 * copy, while EqualsUpperSwedish compares byte by byte without one. DigitsOfStrict checks the
 * digit range before calling DigitsOf.
 */
#include "CommonBarGlobals.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace koltra {

double TanDeg(double angle) {
  if (angle == 0.0 || angle == 180.0) angle = 0.3;
  return std::tan(angle * std::numbers::pi / 180.0);
}

double CotDeg(double angle) {
  if (angle == 90.0) angle = 89.0;
  return 1.0 / std::tan(angle * std::numbers::pi / 180.0);
}

std::string UpperSwedish(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = UpperSwedishByte(c);
  return upper;
}

bool EqualsUpperSwedish(std::string_view text, std::string_view upper) {
  // Upper-casing keeps the length, so texts of different sizes never match.
  if (text.size() != upper.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (UpperSwedishByte(text[i]) != upper[i]) return false;
  }
  return true;
}

int DigitsOfStrict(std::int32_t number, int from, int count) {
  std::string text = std::to_string(number);
  // from is 1-based over the decimal text. For 1234, from 3 and count 2 use positions 3..4 and
  // pass, while count 3 needs 5 digits and throws.
  if (from < 1 || count < 1 || from - 1 + count > static_cast<int>(text.size())) {
    throw std::invalid_argument("row kind " + text + " has no digits " + std::to_string(from) +
                                ".." + std::to_string(from + count - 1));
  }
  return DigitsOf(number, from, count);
}

}  // namespace koltra
