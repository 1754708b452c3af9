// The trigonometry of bending angles, in degrees.
#pragma once

namespace koltra {

// Tangent of an angle in degrees; 0 and 180 are taken as 0.3 so that it never vanishes.
double TanDeg(double angle);
// Cotangent; 90 is taken as 89.
double CotDeg(double angle);

}  // namespace koltra
