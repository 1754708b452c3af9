/*
 * Works out the length a bend takes off a bar from its angle, radius and diameter, and maps a
 * typed radius word to a radius kind for the Swedish country index only. TT2AHandle holds the
 * catalogue it is built with, and its member BendDeduction applies the free function to its own
 * BendRadius and Diameter. Prepare copies the total and the auto-radius flag, while Validate,
 * Compute and CutLength report no message, no failure and no change.
 */
#include "TT2AHandle.h"

#include <cmath>
#include <numbers>

#include "core/BarDataModule.h"
#include "core/CommonBarGlobals.h"
#include "core/FortPageGlobals.h"

namespace koltra {

// The angle is first brought into 0..255 (−10 becomes 246). With r 24 and d 10, angle 90 gives
// 45.553 − tan 45° · 68 = −22.447, so −22; angle 180 takes the other branch and gives 91.106 − 68
// = 23.
int BendDeduction(int angle, double radius, double diameter) {
  angle %= 256;
  if (angle < 0) angle += 256;
  double arc = angle * std::numbers::pi / 360.0 * (2.0 * radius + diameter);
  double result = 0.0;
  if (angle > 90) {
    result = arc - 2.0 * (diameter + radius);
  } else {
    result = arc - std::tan(angle / 2.0 * std::numbers::pi / 180.0) * 2.0 * (radius + diameter);
  }
  return static_cast<int>(std::nearbyint(result));
}

// Other country indices give −1. F, FI, FIN mean computed and B, BY, BYG mean stirrup; all digits
// means written; anything else, including empty text, falls back to computed.
int RadiusKindOfText(std::string_view text, int countryIndex) {
  if (countryIndex != kSwedishCountryIndex) return -1;
  std::string word = UpperSwedish(Trim(text));
  if (word == "F" || word == "FI" || word == "FIN") return kRadiusComputed;
  if (word == "B" || word == "BY" || word == "BYG") return kRadiusStirrup;
  if (!word.empty() && word.find_first_not_of("0123456789") == std::string::npos) return kRadiusWritten;
  return kRadiusComputed;
}

TT2AHandle::TT2AHandle(const TBarDataModule& catalogue) : catalogue_(catalogue) {}

int TT2AHandle::BendDeduction(int angle) const { return koltra::BendDeduction(angle, BendRadius, Diameter); }

}  // namespace koltra

namespace koltra {
// Placeholder bodies while the engine is written; replaced shortly.
void TT2AHandle::Prepare(const T2ATotal& total, bool autoRadius) {
  Total = total;
  AutoRadius = autoRadius;
}
bool TT2AHandle::Validate(const T2ATotal&, MessageLines&, bool& fatal) {
  fatal = false;
  return false;
}
bool TT2AHandle::Compute(MessageLines&, bool) { return true; }
void TT2AHandle::CutLength() {}
}  // namespace koltra
