// Small numeric helpers of the bar geometry code: rounding that never overflows and
// trigonometry in degrees.
#pragma once

#include <cmath>
#include <numbers>

namespace koltra {

inline constexpr double kDegToRad = std::numbers::pi / 180.0;

// Degrees to radians and back, multiplied before dividing: rounding the other way (as
// kDegToRad does) moves a result by one bit, and a bend's length is rounded from it.
inline double Radians(double degrees) {
  return degrees * std::numbers::pi / 180.0;
}
inline double Degrees(double radians) {
  return radians * 180.0 / std::numbers::pi;
}

// "div 2": the bending rules halve whole millimetres and drop the remainder.
inline constexpr long long HalfDiv(long long value) {
  return value / 2;
}

// Half-to-even rounding; NaN gives 0 and values beyond +-1e9 are clamped so that the
// conversion to int is always defined.
inline int RoundToIntSafe(double value) {
  if (std::isnan(value)) return 0;
  if (value > 1e9) return 1000000000;
  if (value < -1e9) return -1000000000;
  return static_cast<int>(std::nearbyint(value));
}

// Truncation toward zero with the same guards.
inline int TruncToIntSafe(double value) {
  if (std::isnan(value)) return 0;
  if (value > 1e9) return 1000000000;
  if (value < -1e9) return -1000000000;
  return static_cast<int>(std::trunc(value));
}

// Sine and cosine of an angle in degrees, exact for whole quarter turns (the bends met
// most often), so that right angles leave no rounding dust.
inline void SinCosDeg(double angle, double& sine, double& cosine) {
  const double quarters = angle / 90.0;
  if (std::fabs(quarters) < 1e6 && quarters == std::trunc(quarters)) {
    switch (((static_cast<long long>(quarters) % 4) + 4) % 4) {
      case 0:
        sine = 0.0;
        cosine = 1.0;
        return;
      case 1:
        sine = 1.0;
        cosine = 0.0;
        return;
      case 2:
        sine = 0.0;
        cosine = -1.0;
        return;
      default:
        sine = -1.0;
        cosine = 0.0;
        return;
    }
  }
  sine = std::sin(angle * kDegToRad);
  cosine = std::cos(angle * kDegToRad);
}
inline double SinDeg(double angle) {
  double sine = 0.0, cosine = 0.0;
  SinCosDeg(angle, sine, cosine);
  return sine;
}
inline double CosDeg(double angle) {
  double sine = 0.0, cosine = 0.0;
  SinCosDeg(angle, sine, cosine);
  return cosine;
}

// tan(min(|angle|, 90) / 2) * distance: how far the outer tangents of a bend reach
// beyond its start along the straight part.
inline double TangentReach(double angle, double distance) {
  double a = std::fabs(angle);
  if (!(a < 90.0)) a = 90.0;
  return std::tan(a / 2.0 * kDegToRad) * distance;
}

}  // namespace koltra
