// The 4 x 4 transform behind the rotations of the bar model.
#include "RotationMatrix.h"

namespace koltra {

// Row-major storage: entries 0, 5, 10 and 15 are the diagonal.
void RotationMatrix::SetIdentity() {
  m_.fill(0.0);
  m_[0] = m_[5] = m_[10] = m_[15] = 1.0;
}

void RotationMatrix::ApplyAfter(const Matrix& other) {
  // The product goes into a temporary because entries of m_ are read again for every column;
  // writing in place would spoil later sums.
  Matrix product{};
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      double sum = 0.0;
      for (int k = 0; k < 4; ++k)
        sum += other[static_cast<std::size_t>(row * 4 + k)] *
               m_[static_cast<std::size_t>(k * 4 + column)];
      product[static_cast<std::size_t>(row * 4 + column)] = sum;
    }
  }
  m_ = product;
}

void RotationMatrix::RotateX(double angle) {
  // Angles are in degrees; a positive angle turns y toward z by the right-hand rule.
  double c = CosDeg(angle), s = SinDeg(angle);
  ApplyAfter({1, 0, 0, 0, 0, c, -s, 0, 0, s, c, 0, 0, 0, 0, 1});
}

void RotationMatrix::RotateY(double angle) {
  double c = CosDeg(angle), s = SinDeg(angle);
  ApplyAfter({c, 0, s, 0, 0, 1, 0, 0, -s, 0, c, 0, 0, 0, 0, 1});
}

void RotationMatrix::RotateZ(double angle) {
  double c = CosDeg(angle), s = SinDeg(angle);
  ApplyAfter({c, -s, 0, 0, s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
}

void RotationMatrix::Translate(const Vector3& offset) {
  // The offset sits in the last column, which Apply adds and ApplyToDirection leaves out.
  ApplyAfter({1, 0, 0, offset.x, 0, 1, 0, offset.y, 0, 0, 1, offset.z, 0, 0, 0, 1});
}

Vector3 RotationMatrix::Apply(const Vector3& p) const {
  // Example: after Translate({5, 0, 0}) alone, Apply({1, 2, 3}) gives (6, 2, 3) while
  // ApplyToDirection gives (1, 2, 3).
  return {m_[0] * p.x + m_[1] * p.y + m_[2] * p.z + m_[3],
          m_[4] * p.x + m_[5] * p.y + m_[6] * p.z + m_[7],
          m_[8] * p.x + m_[9] * p.y + m_[10] * p.z + m_[11]};
}

Vector3 RotationMatrix::ApplyToDirection(const Vector3& d) const {
  return {m_[0] * d.x + m_[1] * d.y + m_[2] * d.z, m_[4] * d.x + m_[5] * d.y + m_[6] * d.z,
          m_[8] * d.x + m_[9] * d.y + m_[10] * d.z};
}

}  // namespace koltra
