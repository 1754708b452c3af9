// The spar-support computation: the leg E of the two E-shaped bars and their rows.
#include "shapes/SparSupport.h"

#include <cmath>

#include "shapes/ShapeMath.h"

namespace koltra {
namespace {

// Shown by ResultLines when no Compute has run since the last SetInput, since SetInput clears both
// computed_ and failed_.
constexpr const char* kNoComputation = "Ingen beräkning gjord";
// Shown after a failed Compute; ResultLines checks failed_ before computed_, so this message wins.
constexpr const char* kComputationFailed = "Beräkning kunde ej utföras, kontrollera parametrar!";

// Each bounded input must lie within its InputRange; the diameter only has to be positive and the
// grade non-empty, so values other than the window's offered ones pass here.
bool InputsInRange(const SparSupportInput& in) {
  using In = SparSupportInput;
  return In::kLengthRange.Contains(in.Length) && In::kSpacingRange.Contains(in.Spacing1) &&
         In::kSpacingRange.Contains(in.Spacing2) && In::kHeightRange.Contains(in.Height) &&
         In::kCountRange.Contains(in.Count) && In::kRadiusRange.Contains(in.Radius) &&
         in.Diameter > 0 && !in.Grade.empty();
}

}  // namespace

const std::vector<std::string>& SparSupportGrades() {
  static const std::vector<std::string> grades = {"K500C-T", "K600B-T"};
  return grades;
}

const std::vector<int>& SparSupportDiameters() {
  static const std::vector<int> diameters = {10, 12};
  return diameters;
}

void SparSupport::SetInput(const SparSupportInput& input) {
  input_ = input;
  computed_ = false;
  failed_ = false;
  e_ = 0;
}

// Worked with the start values (d 10, r 24, weld 60, β 120, H 100, p 10): climb = 90 − (2.5 +
// 0.670) = 86.830; 86.830 / cos 30° / sin 120° = 115.774; (d + r) / tan 30° = 58.890; raw = 34 +
// 115.774 − 58.890 = 90.884, so e = 91.
bool SparSupport::ComputeE(const SparSupportInput& in, int& e) {
  const double d = in.Diameter;
  const double r = in.Radius;
  const double halfWeld = Radians(in.WeldAngle / 2.0);
  const double beta = Radians(in.BendAngle);
  // The height the welded leg has to climb, less the plug under it and the part of the
  // bar's own thickness that the weld angle takes up.
  const double climb = (in.Height - in.PlugAddition) -
                       (std::sin(halfWeld) * d / 2 + d * (1 - std::cos(halfWeld)) / 2);
  const double raw = (d + r) + (climb / std::cos(halfWeld)) / std::sin(beta) -
                     (d + r) / std::tan(Radians((180.0 - in.BendAngle) / 2));
  // NaN or infinite results and anything outside 1..999999 give no bar, and e is left untouched.
  if (!std::isfinite(raw) || raw < 1 || raw > 999999) return false;
  // nearbyint rounds to nearest under the default rounding mode, ties to even.
  e = static_cast<int>(std::nearbyint(raw));
  return true;
}

bool SparSupport::Compute() {
  computed_ = false;
  // failed_ is set before any check, so every early return leaves ResultLines showing the failure
  // and Result refusing.
  failed_ = true;
  int e = 0;
  // Each bar's middle part L − S must stay positive; with the start values it is 500 − 100 = 400.
  const bool fits = InputsInRange(input_) && input_.Length - input_.Spacing1 > 0 &&
                    input_.Length - input_.Spacing2 > 0;
  if (!fits || !ComputeE(input_, e)) return false;
  e_ = e;
  computed_ = true;
  failed_ = false;
  return true;
}

std::vector<std::string> SparSupport::ResultLines() const {
  if (failed_) return {kComputationFailed};
  if (!computed_) return {kNoComputation};
  const std::string e = std::to_string(e_);
  // E1's middle uses S2 and E2's uses S1, the same pairing BuildRow writes into B; with the start
  // values both read "91 + 400 + 91".
  return {"E1: " + e + " + " + std::to_string(input_.Length - input_.Spacing2) + " + " + e,
          "E2: " + e + " + " + std::to_string(input_.Length - input_.Spacing1) + " + " + e};
}

// Both rows take E as A and C and the bend angle as V and U; the number decides the middle B, the
// Litt suffix and which inputs go into Remarks.
ScheduleRow SparSupport::BuildRow(int number) const {
  ScheduleRow row;
  const std::string e = std::to_string(e_);
  const std::string beta = std::to_string(input_.BendAngle);
  row.Type = "E";
  row.Litt = "SPS" + std::to_string(number);
  row.StlSort = input_.Grade;
  row.Total = std::to_string(input_.Count);
  row.Dim = std::to_string(input_.Diameter);
  row.A = e;
  row.C = e;
  row.V = beta;
  row.U = beta;
  row.R = std::to_string(input_.Radius);
  // Any number other than 1 builds the second bar's row.
  if (number == 1) {
    row.B = std::to_string(input_.Length - input_.Spacing2);
    row.Remarks = "V=" + std::to_string(input_.WeldAngle) + ",H=" + std::to_string(input_.Height);
  } else {
    row.B = std::to_string(input_.Length - input_.Spacing1);
    row.Remarks =
        "S1=" + std::to_string(input_.Spacing1) + ",S2=" + std::to_string(input_.Spacing2);
  }
  return row;
}

bool SparSupport::Result(ScheduleRow& row1, ScheduleRow& row2, std::string& mark,
                         int& count) const {
  // Only true after a successful Compute for the current inputs, since SetInput clears computed_.
  if (!computed_) return false;
  row1 = BuildRow(1);
  row2 = BuildRow(2);
  mark = input_.Mark;
  count = input_.Count;
  return true;
}

}  // namespace koltra
