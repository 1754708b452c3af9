// The calculator's fields and its one computation, CalcBendRadius for K500C-T.
#include "shapes/BendRadiusCalculator.h"

#include <algorithm>
#include <cmath>

#include "core/SteelCatalogue.h"

namespace koltra {
namespace {

int RoundedWithin(double value, const InputRange& range) {
  // NaN or infinity gives the range's minimum. Any other value is first held within Min..Max and
  // then rounded to the nearest integer, for example 17.5 in 2..100 gives 18.
  if (!std::isfinite(value)) return range.Min;
  return static_cast<int>(std::nearbyint(std::clamp(value, double(range.Min), double(range.Max))));
}

}  // namespace

void BendRadiusCalculator::Preset(int diameter, bool useStandard, double fctk, double fyk,
                                  double angle, int coverX10) {
  Diameter = RoundedWithin(diameter, kDiameterRange);
  UseStandard = useStandard;
  // f ctk is held times ten as an integer: 1.7 becomes 17, and Radius divides it back to 1.7
  // before the catalogue call.
  Fctk10 = RoundedWithin(fctk * 10, kFctk10Range);
  Fyk = RoundedWithin(fyk, kFykRange);
  Angle = RoundedWithin(angle, kAngleRange);
  CoverX10 = RoundedWithin(coverX10, kCoverX10Range);
}

int BendRadiusCalculator::Radius(const SteelCatalogue& catalogue) const {
  // Fields can be set directly, without Preset, so each one is checked again. Any field outside
  // its range gives -1 without asking the catalogue.
  const bool inRange = kDiameterRange.Contains(Diameter) && kFykRange.Contains(Fyk) &&
                       kFctk10Range.Contains(Fctk10) && kAngleRange.Contains(Angle) &&
                       kCoverX10Range.Contains(CoverX10);
  if (!inRange) return -1;
  return catalogue.CalcBendRadius(kGrade, Diameter, CoverX10, UseStandard, Fctk10 / 10.0, Fyk,
                                  Angle);
}

int BendRadiusCalculator::Radius() const {
  // The same computation against the catalogue that BarData() returns.
  return Radius(BarData());
}

std::string BendRadiusCalculator::ResultText(const SteelCatalogue& catalogue) const {
  const int radius = Radius(catalogue);
  // Any negative radius, whether from a field out of range or from the catalogue, shows
  // kFailedText. Otherwise the radius shows as plain digits.
  return radius < 0 ? std::string(kFailedText) : std::to_string(radius);
}

std::string BendRadiusCalculator::ResultText() const {
  return ResultText(BarData());
}

}  // namespace koltra
