// What the steps of the shape engine share: the failures that end Compute, rounding
// that refuses what an integer measure cannot hold, the letters of the measures in
// messages and a test of a code against a list.
#pragma once

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <string>

#include "ShapeTokens.h"
#include "core/Encoding.h"

namespace koltra::engine {

// Thrown inside Compute when the arithmetic leaves the integer range or a derived
// measure cannot reach its minimum; turned into "Klipplängd kunde ej beräknas!".
struct ComputeFailure {};
// Thrown when the cut length does not fit the five digits of Klipplängd.
struct CutLengthTooLong {
  int length;
};
inline constexpr int kLongestStoredCut = 99999;

inline constexpr double kPi = std::numbers::pi;

// Rounds half to even, refusing values an integer measure cannot hold.
inline int RoundChecked(double value) {
  if (!std::isfinite(value) || std::fabs(value) > 2.0e9) throw ComputeFailure{};
  return static_cast<int>(std::nearbyint(value));
}

inline int TruncChecked(double value) {
  if (!std::isfinite(value) || std::fabs(value) > 2.0e9) throw ComputeFailure{};
  return static_cast<int>(std::trunc(value));
}

// Letters of tokens 7..21 in messages.
inline std::string MeasureLetter(int token) {
  static const char* letters[] = {"a", "b", "c", "d", "e", "f", "g", "\xC4",
                                  "x", "y", "v", "s", "t", "u", "R"};
  if (token < kTokA || token > kTokR) return "?";
  return Cp1252ToUtf8(letters[token - kTokA]);
}

inline bool IsAnyOf(int code, std::initializer_list<int> codes) {
  for (int c : codes) {
    if (code == c) return true;
  }
  return false;
}

}  // namespace koltra::engine
