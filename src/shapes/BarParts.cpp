// Transforms and derived measures of the parts of a bar's chain.
#include "BarParts.h"

#include <cmath>

namespace koltra {

// A part moves only by its two ends; subclasses add their own points and directions after calling
// this.
void GeneralPart::Transform(const RotationMatrix& matrix) {
  StartPoint = matrix.Apply(StartPoint);
  EndPoint = matrix.Apply(EndPoint);
}

void StraightPart::Transform(const RotationMatrix& matrix) {
  // Normal is a point beside the start, not a direction, so Apply moves it too. GetLabelPoint's
  // offset Normal - StartPoint then stays in step with the part.
  GeneralPart::Transform(matrix);
  Normal = matrix.Apply(Normal);
}

double BendPart::InnerRadius() const {
  double mean = (Length(StartPoint - Centre) + Length(EndPoint - Centre)) / 2.0;
  return mean - Diameter / 2.0;
}

double BendPart::BendAngle() const {
  double cosine = CosAngle(StartPoint - Centre, EndPoint - Centre);
  // A cosine just above 1 means start and end lie on one radius, so the angle is 0. Below -1 it is
  // held at -1, so acos gives 180 degrees instead of NaN.
  if (cosine > 1.0) return 0.0;
  if (cosine < -1.0) cosine = -1.0;
  return std::acos(cosine) / kDegToRad;
}

void BendPart::Transform(const RotationMatrix& matrix) {
  GeneralPart::Transform(matrix);
  Centre = matrix.Apply(Centre);
  Corner = matrix.Apply(Corner);
  // Centre and Corner are points and go through Apply. Axis is a unit direction and goes through
  // ApplyToDirection.
  Axis = matrix.ApplyToDirection(Axis);
}

}  // namespace koltra
