// Three-dimensional vectors (mm) of the bar model and the operations the chain of
// parts and its projection are built from.
#pragma once

#include <cmath>

#include "ShapeMath.h"

namespace koltra {

struct Vector3 {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

inline Vector3 operator+(const Vector3& a, const Vector3& b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vector3 operator-(const Vector3& a, const Vector3& b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vector3 operator-(const Vector3& a) {
  return {-a.x, -a.y, -a.z};
}
inline Vector3 operator*(const Vector3& a, double factor) {
  return {a.x * factor, a.y * factor, a.z * factor};
}
inline Vector3 operator*(double factor, const Vector3& a) {
  return a * factor;
}

inline double Dot(const Vector3& a, const Vector3& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline double Length(const Vector3& a) {
  return std::sqrt(Dot(a, a));
}

// Scales `v` to length 1. A vector shorter than 0.02 is left as it is and the result is
// false (not normalised).
inline bool Normalize(Vector3& v) {
  double length = Length(v);
  if (!(length >= 0.02)) return false;
  v = v * (1.0 / length);
  return true;
}

// Cosine of the angle between two vectors; 0 when either is shorter than 0.005.
inline double CosAngle(const Vector3& a, const Vector3& b) {
  double la = Length(a);
  double lb = Length(b);
  if (!(la >= 0.005) || !(lb >= 0.005)) return 0.0;
  return Dot(a, b) / (la * lb);
}

// `v` turned by `angle` degrees in the x-y plane (counter-clockwise for positive angles);
// z is kept.
inline Vector3 RotateXY(const Vector3& v, double angle) {
  double s = 0.0, c = 0.0;
  SinCosDeg(angle, s, c);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

}  // namespace koltra
