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
// Whether text upper-cased as UpperSwedish does is upper, without making the copy.
bool EqualsUpperSwedish(std::string_view text, std::string_view upper);
// DigitsOf for callers that pass valid codes only: throws std::invalid_argument
// when the code's decimal text is too short.
int DigitsOfStrict(std::int32_t number, int from, int count);

}  // namespace koltra
