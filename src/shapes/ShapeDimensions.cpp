// The measures Compute settles before the length: derived angles, the last leg left
// out, the manufacturing minimum of each part and the parts derived from others.
#include "ShapeEngine.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "OwnTypeList.h"
#include "ShapeCatalogue.h"
#include "ShapeEngineSupport.h"
#include "ShapeMath.h"
#include "core/SteelCatalogue.h"

namespace koltra {
using namespace engine;

namespace {

// DerivePart throws ComputeFailure after this many raises of one driver, so a formula that never
// reaches its part's minimum ends the row instead of looping.
constexpr int kMaxDriverSteps = 4000;  // 20 m of 5 mm steps

}  // namespace

namespace {

// The tangent of exactly 90 degrees is unbounded, so 90 is taken as 89; every other angle passes
// unchanged.
double TanDegrees(double angle) {
  return std::tan(Radians(angle == 90.0 ? 89.0 : angle));
}
// At 0 and 180 degrees the sine is zero; both are taken as 0.3 degrees, so the result stays finite
// (about 191) instead of dividing by zero.
double CotDegrees(double angle) {
  if (angle == 0.0 || angle == 180.0) angle = 0.3;
  return std::cos(Radians(angle)) / std::sin(Radians(angle));
}
// The slanted length of a leg that rises `length` at `angle`, for example Hyp(30, 100) = 200;
// angles below 1 or above 179 give 0 rather than a near-infinite leg.
double Hyp(double angle, double length) {
  if (angle < 1.0 || angle > 179.0) return 0.0;
  return length / std::sin(Radians(angle));
}

}  // namespace

// Overwrites only the angles a code derives from its other measures, so it must run before the
// minimum and the derived parts that read them; other codes are left as given.
void ShapeEngine::DeriveAngles(ShapeMeasures& g) const {
  switch (CodeNo) {
    case kShapeEX:
    case kShapeNX:
    case kShapeW:
      g.U = 180 - g.V;
      break;
    case kShapeLX:
      g.T = 180 - g.S;
      break;
    case kShapeU:
      // The rise of the middle leg from the offsets X - A and Y - C, for example 100 and 100 give
      // atan(1) = 45, so v = 45 and u = 45; equal X and A would divide by zero and give v = 0
      // instead.
      g.V = g.X == g.A
                ? 0
                : RoundChecked(Degrees(std::atan(static_cast<double>(g.Y - g.C) / (g.X - g.A))));
      g.U = 90 - g.V;
      break;
    case kShapeV: {
      if (g.A == g.X) {
        g.U = 0;
      } else if (g.Y > 0) {
        // The legs meet tangent to a bend of radius r; u comes from the tangent length q and the
        // slope of the half-rise over m, so a zero r or m cannot be divided by and fails the row.
        double r = BendRadius;
        double m = (g.X - g.A) / 2.0 - r;
        double rho = std::sqrt(m * m + (g.Y / 2.0) * (g.Y / 2.0));
        double q = std::sqrt(std::fabs(rho * rho - r * r));
        if (r == 0.0 || m == 0.0) throw ComputeFailure{};
        g.U = RoundChecked((180.0 - Degrees(std::atan(q / r) + std::atan((g.Y / 2.0) / m))) * 2.0);
      } else {
        g.U = 180;
      }
      // v is half of what u leaves of a straight line, for example u = 120 gives v = 30.
      g.V = RoundChecked((180.0 - g.U) / 2.0);
      break;
    }
    default:
      break;
  }
}

// CutLength subtracts one DroppedBend when LastLegZero holds, so each code names both the leg that
// may be zero and the bend that disappears with it.
void ShapeEngine::FindLastLegLeftOut() {
  const ShapeMeasures& g = Total.Geometry;
  LastLegZero = false;
  DroppedBend = 0;
  switch (CodeNo) {
    case kShapeH:
    case kShapeLX:
      LastLegZero = g.E == 0;
      DroppedBend = kTokU;
      break;
    case kShapeJ:
      LastLegZero = g.E == 0;
      DroppedBend = kTokT;  // the combined bend t + u
      break;
    case kShapeT:
      LastLegZero = g.E == 0;
      DroppedBend = kTokBend90;
      break;
    case kShapeL:
      LastLegZero = g.F == 0;
      DroppedBend = kTokBend90;
      break;
    case kShapeM:
      LastLegZero = g.G == 0;
      DroppedBend = kTokU;
      break;
    case kShapeR:
      LastLegZero = g.D == 0;
      DroppedBend = kTokBend90;
      break;
    case kShapeSX:
      LastLegZero = g.D == 0;
      DroppedBend = kTokV;
      break;
    default:
      break;
  }
  // Clearing the token when the leg is present keeps CutLength's DroppedBend comparison from
  // matching on a row that keeps all its bends.
  if (!LastLegZero) DroppedBend = 0;
}

namespace {

// For d = 12 and rho = 48 the default rule gives 48 + 36 + 25 = 109; country 45 gives max(131,
// 111) = 131.
int EndLegMinimum(double diameter, double rho, int country) {
  if (country == 45) {
    return std::max(RoundChecked(1.5 * rho / 0.55), RoundChecked(2 * diameter + rho / 0.55));
  }
  return RoundChecked(rho + 3 * diameter + 25);
}

// A part between two bends needs room for both, hence 2 * rho in the default rule: 96 + 36 + 25 =
// 157 for d = 12 and rho = 48.
int InnerLegMinimum(double diameter, double rho, int country, int code) {
  if (country == 45) {
    if (IsAnyOf(code, {kShapeF, kShapeG, kShapeH, kShapeLX, kShapeS}))
      return RoundChecked(2 * diameter + rho / 0.55);
    return std::max(RoundChecked(2 * rho / 0.55), RoundChecked(2 * diameter + rho / 0.55));
  }
  return RoundChecked(2 * rho + 3 * diameter + 25);
}

}  // namespace

// The angle and radius met on one side of a part: at an end with a hook, at a run of
// bends, at a 180 degree bend or at a computed bend. False when nothing is met.
bool ShapeEngine::SideOfPart(const TokenArray& tokens, int position, int step, int& angle,
                             double& rho) const {
  const ShapeMeasures& g = Total.Geometry;
  const double d = Diameter;
  int index = position + step;
  // Positions outside 2..100 of the outline count as nothing met.
  if (index < 2 || index > 100) return false;
  int token = std::abs(tokens[static_cast<std::size_t>(index)]);
  if (token == kTokStart || token == kTokEnd) {
    char end = token == kTokStart ? g.End1 : g.End2;
    if (!IsHookEnd(end)) return false;
    angle = 180;
    rho = g.HookRadius;
    return true;
  }
  // Adjacent angle tokens are summed in the walking direction, so v = 30 followed by s = 45 meets
  // a 75 degree bend.
  if (IsAngleToken(token) || token == kTokBend90) {
    angle = 0;
    while (index >= 2 && index <= 100) {
      int run = std::abs(tokens[static_cast<std::size_t>(index)]);
      if (!IsAngleToken(run) && run != kTokBend90) break;
      angle += g.GetValue(run);
      index += step;
    }
    rho = BendRadius;
    return true;
  }
  if (token == kTokBend180) {
    angle = 180;
    rho = 2 * d >= g.Y ? 2 * d : static_cast<double>(HalfDiv(g.Y)) - std::nearbyint(d);
    return true;
  }
  // A computed bend defaults to a right angle with at least the rounded diameter as radius; the X
  // family uses the supplement of v, and Q a full turn at the hook radius when it has a hook.
  if (token == kTokCalc) {
    angle = 90;
    rho = std::max<double>(BendRadius, std::nearbyint(d));
    if (CodeNo == kShapeX || CodeNo == kShapeXX) angle = 180 - g.V;
    if (CodeNo == kShapeQ) {
      angle = 180;
      bool hook = IsHookEnd(g.End1) || IsHookEnd(g.End2);
      rho = hook ? g.HookRadius : std::nearbyint(d);
    }
    return true;
  }
  return false;
}

void ShapeEngine::MinimumDims() {
  MinDim.fill(0);
  const ShapeMeasures& g = Total.Geometry;
  const double d = Diameter;
  const int country = catalogue_.CountryIndex();
  // Arc user shapes take fixed minimums, 50 for a and five diameters for x, and skip the outline
  // walk.
  if (IsUserShape(CodeNo) && Req[kTokX] > 0 && ActiveOwnTypes() != nullptr) {
    const OwnType* own = ActiveOwnTypes()->FindType(g.Code);
    if (own != nullptr && own->IsArcShape()) {
      MinDim[kTokA] = 50;
      MinDim[kTokX] = RoundChecked(5 * d);
      return;
    }
  }
  TokenArray tokens{};
  if (ShapeTokens(CodeNo, tokens)) {
    // The walk ends at the first zero token, which also counts as the bar's end for the part
    // before it.
    for (int position = 2; position <= 100 && tokens[static_cast<std::size_t>(position)] != 0;
         ++position) {
      int part = std::abs(tokens[static_cast<std::size_t>(position)]);
      if (!IsPartToken(part)) continue;
      int next = position < 100 ? std::abs(tokens[static_cast<std::size_t>(position + 1)]) : 0;
      int previous = std::abs(tokens[static_cast<std::size_t>(position - 1)]);
      // The first part of the outline and the last one end the bar; every part between
      // two bends (the second a of N, the inner a of U and V) is an inner part.
      bool end_part = previous == kTokStart || next == kTokEnd || next == 0;
      double rho = BendRadius;
      if (previous == kTokBend180 || next == kTokBend180) {
        rho = (g.Y - d) / 2.0;
      } else if (end_part && (previous == kTokX || next == kTokX)) {
        rho = (g.X - d) / 2.0;
      }
      int base =
          end_part ? EndLegMinimum(d, rho, country) : InnerLegMinimum(d, rho, country, CodeNo);

      // Each side met adds its clearance: above 89 degrees rho + d, otherwise tan(angle / 2) *
      // (rho + d); with rho 48 and d 12 a 90 degree bend adds 60 and a 45 degree one 25.
      int sides = 0;
      for (int step : {-1, 1}) {
        int angle = 0;
        double side_rho = 0;
        if (!SideOfPart(tokens, position, step, angle, side_rho)) continue;
        sides += angle > 89 ? RoundChecked(side_rho + std::nearbyint(d))
                            : RoundChecked(std::tan(Radians(angle / 2.0)) * (side_rho + d));
      }
      int& minimum = MinDim[static_cast<std::size_t>(part)];
      // A letter that appears more than once in the outline keeps the largest minimum found for
      // it.
      minimum = std::max(minimum, sides);
      if (EnforceMinimum) minimum = std::max(minimum, base);
    }
  }
  bool hooks = IsHookEnd(g.End1) || IsHookEnd(g.End2);
  if (CodeNo == kShapeA && !hooks && EnforceMinimum) MinDim[kTokA] = 50;
  // These overrides run after the walk and replace whatever it found for the same letters.
  if (IsAnyOf(CodeNo, {kShapeR, kShapeS, kShapeSH, kShapeSX}) || IsUserShape(CodeNo)) {
    MinDim[kTokY] = MinDim[kTokX] = RoundChecked(4 * d);
  } else if (CodeNo == kShapeO) {
    MinDim[kTokA] = RoundChecked(4 * d);
    MinDim[kTokY] = RoundChecked(d);
  } else if (CodeNo == kShapeQ) {
    MinDim[kTokX] = RoundChecked(4 * d);
  }
}

bool ShapeEngine::ApplyMinimumDims() {
  bool raised = false;
  ShapeMeasures& g = Total.Geometry;
  // The End token lies inside the A..Y range but is no measure; a zero measure stays zero, since
  // it marks a leg left out.
  for (int token = kTokA; token <= kTokY; ++token) {
    if (token == kTokEnd) continue;
    int value = g.GetValue(token);
    int minimum = MinDim[static_cast<std::size_t>(token)];
    if (value > 0 && value < minimum) {
      g.SetValue(token, minimum);
      CorrectedDim[static_cast<std::size_t>(token)] = true;
      raised = true;
    }
  }
  Corrected = Corrected || raised;
  return raised;
}

// Computes `part` with `formula` and, while it stays below its minimum, raises the
// driving measure by 5 mm. True when the driver was raised.
bool ShapeEngine::DerivePart(int part, int driver, const std::function<double()>& formula) {
  // The formula is called again on every step, so it sees the driver raised by the lambda's
  // captured reference; negative results are stored as 0.
  ShapeMeasures& g = Total.Geometry;
  bool raised = false;
  for (int step = 0;; ++step) {
    double value = formula();
    g.SetValue(part, std::max(0, RoundChecked(value)));
    if (g.GetValue(part) >= MinDim[static_cast<std::size_t>(part)]) break;
    if (step == kMaxDriverSteps) throw ComputeFailure{};
    g.SetValue(driver, g.GetValue(driver) + 5);
    CorrectedDim[static_cast<std::size_t>(part)] = true;
    CorrectedDim[static_cast<std::size_t>(driver)] = true;
    raised = true;
  }
  Corrected = Corrected || raised;
  return raised;
}

// Each code computes at most two dependent parts; the return tells Compute that a driver rose,
// while ApplyMinimumDims reports raised measures on its own.
bool ShapeEngine::DeriveDimensions() {
  ShapeMeasures& g = Total.Geometry;
  const double d = Diameter;
  const double r = BendRadius;
  // The overreach of a bend beyond its legs: 90 gives (tan 45 - 1) = 0, 120 gives 0.732 * (r + d);
  // angles below 90 are mirrored and 180 or more taken as 179.
  auto F = [&](double angle) {
    double a = angle >= 180 ? 179 : (angle < 90 ? 180 - angle : angle);
    return (TanDegrees(a / 2.0) - 1.0) * (r + d);
  };
  auto G1 = [&](double a1, double a2, double length) {
    if (a1 >= 1 && a1 + a2 >= 91)
      return Hyp(a2, length - d - (1 - std::cos(Radians(a2))) * r) + r + d;
    return (r + d) * (TanDegrees((a1 + a2) / 2.0) - TanDegrees(a2 / 2.0)) - CotDegrees(a2) * d +
           Hyp(a2, length);
  };
  bool raised = false;
  switch (CodeNo) {
    case kShapeEX:
      raised = DerivePart(kTokB, kTokY, [&] { return Hyp(g.V, g.Y) - F(g.V); });
      break;
    case kShapeG:
      raised = DerivePart(kTokB, kTokX, [&] { return G1(g.V, g.S, g.X); });
      break;
    case kShapeH:
      raised = DerivePart(kTokC, kTokX, [&] { return Hyp(g.S, g.X) - CotDegrees(g.S) * d; });
      break;
    case kShapeJ: {
      // Without a last leg the bend u is zeroed before D is computed, and a hooked end then stands
      // in for it as a right angle.
      if (g.E == 0) g.U = 0;
      raised = DerivePart(kTokB, kTokX, [&] { return G1(g.V, g.S, g.X); });
      bool hooked_end = g.E == 0 && IsHookEnd(g.End2);
      raised = DerivePart(kTokD, kTokY,
                          [&] { return hooked_end ? G1(90, g.T, g.Y) : G1(g.U, g.T, g.Y); }) ||
               raised;
      break;
    }
    case kShapeLX:
      raised = DerivePart(kTokC, kTokX, [&] { return Hyp(g.S, g.X) - F(g.S); });
      break;
    case kShapeM:
      raised = DerivePart(kTokC, kTokX, [&] { return Hyp(g.S, g.X) - CotDegrees(g.S) * d; });
      raised =
          DerivePart(kTokE, kTokY, [&] { return Hyp(g.T, g.Y) - CotDegrees(g.T) * d; }) || raised;
      break;
    case kShapeNX:
      raised = DerivePart(kTokB, kTokD, [&] { return Hyp(g.V, g.D) - F(g.V); });
      raised = DerivePart(kTokC, kTokA,
                          [&] {
                            if (g.V > 90) return g.A - g.D * TanDegrees(g.V - 90) + F(g.V);
                            return g.D * TanDegrees(90 - g.V) + g.A - F(g.V);
                          }) ||
               raised;
      break;
    case kShapeR:
      raised = DerivePart(kTokB, kTokY, [&] { return g.Y + 0.75 * kPi * (g.Y - d); });
      break;
    case kShapeW:
      raised = DerivePart(kTokC, kTokX, [&] { return Hyp(g.V, g.X) - F(g.V); });
      break;
    case kShapeU:
      raised = DerivePart(kTokB, kTokX, [&] {
        double dx = g.X - g.A;
        double dy = g.Y - g.C;
        return 0.5 * std::sqrt(dx * dx + dy * dy);
      });
      break;
    case kShapeV:
      raised = DerivePart(kTokB, kTokY, [&] {
        if (g.U <= 90) return 0.5 * Hyp(g.V, g.Y);
        if (g.U >= 180) return (g.X - g.A) / 2.0;
        return 0.5 * Hyp(g.V, g.Y) - F(g.U);
      });
      break;
    default:
      if (IsUserShape(CodeNo) && ActiveOwnTypes() != nullptr) {
        const OwnType* own = ActiveOwnTypes()->FindType(g.Code);
        if (own != nullptr && own->IsArcShape()) {
          // The arc part is the centre-line arc of radius X - d/2 over u degrees: X = 500, d = 12,
          // u = 90 give 494 * pi / 2, rounded to 776.
          g.B = RoundChecked((g.X - d / 2.0) * g.U * kPi / 180.0);
        }
      }
      break;
  }
  return raised;
}

}  // namespace koltra
