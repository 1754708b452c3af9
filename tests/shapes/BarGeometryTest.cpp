// Vectors, the rotation matrix and the derived measures of bends.
#include <gtest/gtest.h>

#include <cmath>

#include "shapes/BarParts.h"
#include "shapes/RotationMatrix.h"
#include "shapes/Vector3.h"

namespace koltra {
namespace {

// Compares each component to within 1e-9.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-9);
  EXPECT_NEAR(actual.y, expected.y, 1e-9);
  EXPECT_NEAR(actual.z, expected.z, 1e-9);
}

// A vector of length 0.01 is too short to normalise: Normalize returns false and leaves it as it
// was, while (3, 4, 0) becomes (0.6, 0.8, 0).
TEST(VectorTest, NormaliseAndCosineIgnoreTinyVectors) {
  Vector3 tiny{0.01, 0.0, 0.0};
  EXPECT_FALSE(Normalize(tiny));
  EXPECT_DOUBLE_EQ(tiny.x, 0.01);  // left as it was
  Vector3 v{3.0, 4.0, 0.0};
  EXPECT_TRUE(Normalize(v));
  ExpectNear(v, {0.6, 0.8, 0.0});
  // A tiny second vector gives a cosine of 0 rather than a direction.
  EXPECT_DOUBLE_EQ(CosAngle({1, 0, 0}, {0.004, 0, 0}), 0.0);
  EXPECT_NEAR(CosAngle({1, 0, 0}, {1, 1, 0}), std::sqrt(0.5), 1e-12);
  // A quarter turn in the xy plane takes x onto y and keeps z at 5.
  ExpectNear(RotateXY({1, 0, 5}, 90), {0, 1, 5});
}

TEST(RotMatrixTest, RotationsAreAppliedInTurn) {
  struct Case {
    double x, y, z;  // rotations in this order, degrees
    Vector3 in;
    Vector3 out;
  };
  const Case cases[] = {
      {0, 0, 90, {1, 0, 0}, {0, 1, 0}},
      {90, 0, 0, {0, 1, 0}, {0, 0, 1}},
      {0, 90, 0, {0, 0, 1}, {1, 0, 0}},
      {90, 0, 90, {0, 1, 0}, {0, 0, 1}},  // x turns y onto z, which z keeps
      {0, 0, -90, {0, 1, 7}, {1, 0, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "x " << c.x << ", y " << c.y << ", z " << c.z);
    RotationMatrix m;
    m.RotateX(c.x);
    m.RotateY(c.y);
    m.RotateZ(c.z);
    ExpectNear(m.Apply(c.in), c.out);
  }
  // The translation is applied first: (10, 5, 0) becomes (0, 5, 0), and the quarter turn about z
  // then gives (-5, 0, 0).
  RotationMatrix moved;
  moved.Translate({-10, 0, 0});
  moved.RotateZ(90);
  ExpectNear(moved.Apply({10, 5, 0}), {-5, 0, 0});
  // A direction ignores the translation and is only turned.
  ExpectNear(moved.ApplyToDirection({1, 0, 0}), {0, 1, 0});
  moved.SetIdentity();
  ExpectNear(moved.Apply({1, 2, 3}), {1, 2, 3});
}

TEST(BendedPartTest, InnerRadiusAndAngleFollowFromItsPoints) {
  // The centre lies 30 from the start point, on the centre line. Less half the diameter of 12 this
  // gives an inner radius of 24. The start and end points lie 90 degrees apart around the centre.
  BendPart bend;
  bend.Diameter = 12;
  bend.Centre = {0, 30, 0};
  bend.StartPoint = {0, 0, 0};
  bend.EndPoint = {30, 30, 0};
  EXPECT_NEAR(bend.InnerRadius(), 24.0, 1e-9);
  EXPECT_NEAR(bend.BendAngle(), 90.0, 1e-9);
  // An end point opposite the start about the centre gives a half turn.
  bend.EndPoint = {0, 60, 0};
  EXPECT_NEAR(bend.BendAngle(), 180.0, 1e-6);
}

}  // namespace
}  // namespace koltra
