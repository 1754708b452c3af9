// The range and step of a numeric input of the row tools (what a spin field allows).
#pragma once

namespace koltra {

// A fixed input has Min == Max.
struct InputRange {
  int Min;
  int Max;
  int Step;
  constexpr bool Contains(int value) const { return value >= Min && value <= Max; }
};

}  // namespace koltra
