// A 4 x 4 homogeneous transform of the bar model: identity, rotations about the x, y
// and z axes by degrees, translation, and application to points and directions.
#pragma once

#include <array>

#include "Vector3.h"

namespace koltra {

class RotationMatrix {
 public:
  RotationMatrix() { SetIdentity(); }

  void SetIdentity();
  // Each operation is applied after the transform held so far.
  void RotateX(double angle);
  void RotateY(double angle);
  void RotateZ(double angle);
  void Translate(const Vector3& offset);

  // Transforms a point (translation included).
  Vector3 Apply(const Vector3& point) const;
  // Transforms a direction (translation left out).
  Vector3 ApplyToDirection(const Vector3& direction) const;

  double At(int row, int column) const { return m_[static_cast<std::size_t>(row * 4 + column)]; }

 private:
  using Matrix = std::array<double, 16>;
  // m_ := other * m_
  void ApplyAfter(const Matrix& other);

  Matrix m_{};
};

}  // namespace koltra
