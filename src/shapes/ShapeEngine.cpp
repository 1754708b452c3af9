#include "ShapeEngine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <numbers>

#include "BentBarSize.h"
#include "OwnTypeList.h"
#include "ShapeCatalogue.h"
#include "core/CommonBarGlobals.h"
#include "core/Encoding.h"
#include "core/FortPageGlobals.h"
#include "core/SteelCatalogue.h"

namespace koltra {

int BendDeduction(int angle, double radius, double diameter) {
  // The remainder keeps the sign of the angle: a negative derived angle stays a small
  // negative bend, it does not wrap round to a sharp return.
  angle %= 256;
  double arc = angle * std::numbers::pi / 360.0 * (2.0 * radius + diameter);
  double result = 0.0;
  if (angle > 90) {
    result = arc - 2.0 * (diameter + radius);
  } else {
    result = arc - std::tan(angle / 2.0 * std::numbers::pi / 180.0) * 2.0 * (radius + diameter);
  }
  // Absurd radii cannot be bent at all; they must not overflow the integer either.
  if (!std::isfinite(result) || std::fabs(result) > 1.0e9) return 0;
  return static_cast<int>(std::nearbyint(result));
}

int RadiusKindOfText(std::string_view text, int countryIndex) {
  if (countryIndex != kSwedishCountryIndex) return -1;
  std::string word = UpperSwedish(Trim(text));
  if (word == "F" || word == "FI" || word == "FIN") return kRadiusComputed;
  if (word == "B" || word == "BY" || word == "BYG") return kRadiusStirrup;
  if (!word.empty() && word.find_first_not_of("0123456789") == std::string::npos)
    return kRadiusWritten;
  return kRadiusComputed;
}

ShapeEngine::ShapeEngine(const SteelCatalogue& catalogue) : catalogue_(catalogue) {}

int ShapeEngine::BendDeduction(int angle) const {
  return koltra::BendDeduction(angle, BendRadius, Diameter);
}

}  // namespace koltra

namespace koltra {
namespace {

// Thrown inside Compute when the arithmetic leaves the integer range or a derived
// measure cannot reach its minimum; turned into "Klipplängd kunde ej beräknas!".
struct ComputeFailure {};
// Thrown when the cut length does not fit the five digits of Klipplängd.
struct CutLengthTooLong {
  int length;
};
constexpr int kLongestStoredCut = 99999;

constexpr double kPi = std::numbers::pi;
constexpr int kMaxDriverSteps = 4000;  // 20 m of 5 mm steps

double Rad(double degrees) {
  return degrees * kPi / 180.0;
}

// Rounds half to even, refusing values an integer measure cannot hold.
int RoundChecked(double value) {
  if (!std::isfinite(value) || std::fabs(value) > 2.0e9) throw ComputeFailure{};
  return static_cast<int>(std::nearbyint(value));
}

int TruncChecked(double value) {
  if (!std::isfinite(value) || std::fabs(value) > 2.0e9) throw ComputeFailure{};
  return static_cast<int>(std::trunc(value));
}

const char* kCorrectionLine1 = "Korrektion av följande delmått har gjorts pga att detta (dessa) ej";
const char* kCorrectionLine2 = "uppfyller kraven på minsta delmått. Även ev följdändring är gjord.";

// Letters of tokens 7..21 in messages.
std::string MeasureLetter(int token) {
  static const char* letters[] = {"a", "b", "c", "d", "e", "f", "g", "\xC4",
                                  "x", "y", "v", "s", "t", "u", "R"};
  if (token < kTokA || token > kTokR) return "?";
  return Cp1252ToUtf8(letters[token - kTokA]);
}

bool IsAnyOf(int code, std::initializer_list<int> codes) {
  for (int c : codes) {
    if (code == c) return true;
  }
  return false;
}

bool IsHookEnd(char end) {
  return end == 'L' || end == 'M';
}

}  // namespace

// --- Prepare -------------------------------------------------------------------

namespace {

// The angle that governs the computed radius of a code.
int GoverningAngle(int code, const ShapeMeasures& g, const RequirementRow& req) {
  int angle = 0;
  if (code == kShapeG) {
    angle = g.V + g.S;
  } else if (code == kShapeJ) {
    angle = std::max(g.V + g.S, g.U + g.T);
  } else {
    angle = std::max({g.V, g.S, g.T, g.U});
    if (req[kTokBend90] > 0) angle = std::max(angle, 90);
  }
  return std::min(angle, 180);
}

int HookAngle(int code) {
  return IsAnyOf(code, {kShapeN, kShapeNX, kShapeU, kShapeV}) ? 135 : 180;
}

}  // namespace

void ShapeEngine::Prepare(const EngineRow& total, bool autoRadius) {
  Total = total;
  AutoRadius = autoRadius;
  ShapeMeasures& g = Total.Geometry;
  CodeNo = ShapeNo(g.Code.empty() ? std::string_view("A") : std::string_view(g.Code)) % 100;
  EnforceMinimum = true;
  Corrected = false;
  CorrectedDim.fill(false);
  MinDim.fill(0);
  LastLegZero = false;
  DroppedBend = 0;
  TooLong = false;
  TooWide = false;
  CutLengthValue = 0;
  Diameter = g.Diameter;

  if (Total.RadiusKind != kRadiusNone) {
    RadiusKind = Total.RadiusKind;
  } else if (autoRadius) {
    RadiusKind = RadiusKindOfText(g.RadiusText, catalogue_.CountryIndex());
  } else {
    RadiusKind = kRadiusNone;
  }
  Req = CodeNo <= kShapeFL ? ShapeRequirements(CodeNo) : RequirementRow{};
  MinRadius = std::max(catalogue_.BendDim(Total.Grade, 1, 0, Diameter), 24);

  if (RadiusKind == kRadiusWritten) {
    BendRadius = g.Radius;
  } else {
    int angle = GoverningAngle(CodeNo, g, Req);
    if (RadiusKind == kRadiusComputed) angle = angle <= 90 ? 90 : 180;
    BendRadius = catalogue_.BendDim(Total.Grade, RadiusKind, angle, Diameter);
  }

  bool small_radius_code = IsAnyOf(CodeNo, {kShapeN, kShapeNX, kShapeU, kShapeV});
  int hook_radius = BendRadius < 33 || small_radius_code ? BendRadius : MinRadius;
  if (hook_radius == 0) hook_radius = 32;

  // A straight bar without hooks has no bend: its R column keeps what was typed.
  bool straight = CodeNo == kShapeA || CodeNo == kShapeFL;
  bool bends = !straight || IsHookEnd(g.End1) || IsHookEnd(g.End2);
  if (bends) g.SetValue(kTokR, BendRadius);
  g.HookRadius = hook_radius;
  g.HookLength = SteelCatalogue::HookAddition(HookAngle(CodeNo), hook_radius, Diameter);
  Total.RadiusKind = RadiusKind;

  auto allowance = [&](char end) {
    if (end == 'L') return g.HookLength;
    if (end == 'M') return -g.HookLength;
    return 0;
  };
  HookAllowance[1] = allowance(g.End1);
  HookAllowance[2] = allowance(g.End2);
}

// --- Validate ------------------------------------------------------------------

namespace {

// Whether a measure of the code may be 0 (the last part of some shapes may be left out).
bool ZeroAllowed(int code, int token, const RequirementRow& req) {
  if (IsAngleToken(token)) return true;  // the angle check decides
  if (token == kTokA || token == kTokB || token == kTokX || token == kTokY || token == kTokR)
    return false;
  if ((code == kShapeX || code == kShapeXX) && (token == kTokD || token == kTokE)) return true;
  int following = token + 1 <= kTokG ? req[static_cast<std::size_t>(token + 1)] : 0;
  bool may_drop_last = IsAnyOf(code, {kShapeH, kShapeJ, kShapeL, kShapeLX, kShapeM, kShapeR,
                                      kShapeSX, kShapeT, kShapeX, kShapeXX}) ||
                       IsUserShape(code);
  return following == 0 && may_drop_last;
}

// The first angle of v, s, t, u that breaks the code's rule, as "v=200"; empty when all hold.
std::string InvalidAngle(int code, const ShapeMeasures& g, const RequirementRow& req) {
  const int v = g.V, s = g.S, t = g.T, u = g.U;
  auto named = [](const char* letter, int value) {
    return std::string(letter) + "=" + std::to_string(value);
  };
  const std::pair<const char*, int> angles[] = {{"v", v}, {"s", s}, {"t", t}, {"u", u}};
  for (const auto& [letter, value] : angles) {
    if (value < 0 || value > 180) return named(letter, value);
  }
  switch (code) {
    case kShapeD:
    case kShapeZ:
      if (!(v > 0 && v <= 90)) return named("v", v);
      break;
    case kShapeE:
      if (v <= 0) return named("v", v);
      if (u <= 0) return named("u", u);
      break;
    case kShapeEX:
    case kShapeNX:
    case kShapeW:
      if (!(v > 0 && v < 180)) return named("v", v);
      break;
    case kShapeF:
      if (v < 90) return named("v", v);
      break;
    case kShapeG:
      if (v > 90) return named("v", v);
      if (!(s > 0 && s <= 90)) return named("s", s);
      break;
    case kShapeH:
      if (!(s > 0 && s <= 90)) return named("s", s);
      break;
    case kShapeJ:
      for (const auto& [letter, value] : angles) {
        if (value > 90) return named(letter, value);
      }
      if (s <= 0) return named("s", s);
      if (t <= 0) return named("t", t);
      break;
    case kShapeLX:
      if (!(s > 0 && s < 180)) return named("s", s);
      break;
    case kShapeM:
      if (!(s > 0 && s <= 90)) return named("s", s);
      if (!(t > 0 && t <= 90)) return named("t", t);
      break;
    case kShapeSX:
    case kShapeX:
    case kShapeXX:
      if (v <= 0) return named("v", v);
      break;
    default:
      if (IsUserShape(code)) {
        for (int i = 0; i < 4; ++i) {
          if (req[static_cast<std::size_t>(kTokV + i)] > 0 && angles[i].second <= 0)
            return named(angles[i].first, angles[i].second);
        }
        if (req[kTokX] > 0 && g.X < 1) return "x=" + std::to_string(g.X);
      }
      break;
  }
  return {};
}

std::string AllowedEnds(int countryIndex) {
  return countryIndex == kSwedishCountryIndex ? " LMAG" : " LMA";
}

}  // namespace

bool ShapeEngine::Validate(const EngineRow&, MessageLines& messages, bool& fatal) {
  const std::size_t lines_before = messages.size();
  const ShapeMeasures& g = Total.Geometry;
  fatal = false;
  auto fail = [&](const std::string& line) {
    messages.push_back(line);
    fatal = true;
  };

  std::string code = g.Code.empty() ? "A" : g.Code;
  if (ShapeNo(code) == 0) {
    fail("Typen " + Cp1252ToUtf8(code) + " existerar inte som standard");
    return true;
  }

  for (int token = kTokA; token <= kTokR; ++token) {
    if (token == kTokEnd) continue;
    if (token == kTokR && RadiusKind != kRadiusNone && RadiusKind != kRadiusWritten) continue;
    int requirement = Req[static_cast<std::size_t>(token)];
    if (requirement < 1 || requirement > 99) continue;
    if (g.GetValue(token) <= 0 && !ZeroAllowed(CodeNo, token, Req)) {
      fail("02 Ej tillåtet sätta detta delmått (" + MeasureLetter(token) + ") till 0");
    }
  }

  if (!catalogue_.HasGradeDim(Total.Grade, Diameter)) {
    char diameter[32];
    std::snprintf(diameter, sizeof diameter, "%g", Diameter);
    fail("Kombinationen " + Cp1252ToUtf8(Total.Grade) + " och " + diameter +
         " (dimension) existerar ej");
  }

  if ((CodeNo == kShapeU && !(g.X > g.A && g.Y > g.C)) || (CodeNo == kShapeV && !(g.X > g.A))) {
    fail("För U gäller: x > a, y > c - för V: x > a");
  }

  std::string allowed = AllowedEnds(catalogue_.CountryIndex());
  if (allowed.find(g.End1) == std::string::npos || allowed.find(g.End2) == std::string::npos) {
    fail("Ogiltiga ändbeteckningar angivna");
  }

  std::string angle = InvalidAngle(CodeNo, g, Req);
  if (!angle.empty()) fail("Ogiltig bockningsvinkel angiven (" + angle + ")");

  if (RadiusKind == kRadiusWritten) {
    int smallest = catalogue_.BendDim(Total.Grade, 3, 0, Diameter);
    if (g.Radius > 0 && g.Radius < smallest)
      fail("Minimiradien är " + std::to_string(smallest) + " !");
  }
  return messages.size() > lines_before;
}

// --- Compute: angles, minimum and derived dimensions ----------------------------

namespace {

double TanDegrees(double angle) {
  return std::tan(Rad(angle == 90.0 ? 89.0 : angle));
}
double CotDegrees(double angle) {
  if (angle == 0.0 || angle == 180.0) angle = 0.3;
  return std::cos(Rad(angle)) / std::sin(Rad(angle));
}
double Hyp(double angle, double length) {
  if (angle < 1.0 || angle > 179.0) return 0.0;
  return length / std::sin(Rad(angle));
}

}  // namespace

void ShapeEngine::DeriveAngles() {
  ShapeMeasures& g = Total.Geometry;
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
      g.V =
          g.X == g.A
              ? 0
              : RoundChecked(std::atan(static_cast<double>(g.Y - g.C) / (g.X - g.A)) * 180.0 / kPi);
      g.U = 90 - g.V;
      break;
    case kShapeV: {
      if (g.A == g.X) {
        g.U = 0;
      } else if (g.Y > 0) {
        double r = BendRadius;
        double m = (g.X - g.A) / 2.0 - r;
        double rho = std::sqrt(m * m + (g.Y / 2.0) * (g.Y / 2.0));
        double q = std::sqrt(std::fabs(rho * rho - r * r));
        if (r == 0.0 || m == 0.0) throw ComputeFailure{};
        g.U = RoundChecked((180.0 - (std::atan(q / r) + std::atan((g.Y / 2.0) / m)) * 180.0 / kPi) *
                           2.0);
      } else {
        g.U = 180;
      }
      g.V = RoundChecked((180.0 - g.U) / 2.0);
      break;
    }
    default:
      break;
  }
}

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
  if (!LastLegZero) DroppedBend = 0;
}

namespace {

int EndLegMinimum(double diameter, double rho, int country) {
  if (country == 45) {
    return std::max(RoundChecked(1.5 * rho / 0.55), RoundChecked(2 * diameter + rho / 0.55));
  }
  return RoundChecked(rho + 3 * diameter + 25);
}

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
  if (index < 2 || index > 100) return false;
  int token = std::abs(tokens[static_cast<std::size_t>(index)]);
  if (token == kTokStart || token == kTokEnd) {
    char end = token == kTokStart ? g.End1 : g.End2;
    if (!IsHookEnd(end)) return false;
    angle = 180;
    rho = g.HookRadius;
    return true;
  }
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
    rho = 2 * d >= g.Y ? 2 * d : g.Y / 2 - std::nearbyint(d);
    return true;
  }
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

      int sides = 0;
      for (int step : {-1, 1}) {
        int angle = 0;
        double side_rho = 0;
        if (!SideOfPart(tokens, position, step, angle, side_rho)) continue;
        sides += angle > 89 ? RoundChecked(side_rho + std::nearbyint(d))
                            : RoundChecked(std::tan(Rad(angle / 2.0)) * (side_rho + d));
      }
      int& minimum = MinDim[static_cast<std::size_t>(part)];
      minimum = std::max(minimum, sides);
      if (EnforceMinimum) minimum = std::max(minimum, base);
    }
  }
  bool hooks = IsHookEnd(g.End1) || IsHookEnd(g.End2);
  if (CodeNo == kShapeA && !hooks && EnforceMinimum) MinDim[kTokA] = 50;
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

bool ShapeEngine::DeriveDimensions() {
  ShapeMeasures& g = Total.Geometry;
  const double d = Diameter;
  const double r = BendRadius;
  auto F = [&](double angle) {
    double a = angle >= 180 ? 179 : (angle < 90 ? 180 - angle : angle);
    return (TanDegrees(a / 2.0) - 1.0) * (r + d);
  };
  auto G1 = [&](double a1, double a2, double length) {
    if (a1 >= 1 && a1 + a2 >= 91) return Hyp(a2, length - d - (1 - std::cos(Rad(a2))) * r) + r + d;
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
          g.B = RoundChecked((g.X - d / 2.0) * g.U * kPi / 180.0);
        }
      }
      break;
  }
  return raised;
}

void ShapeEngine::AppendCorrectionLines(MessageLines& messages) const {
  messages.push_back(kCorrectionLine1);
  messages.push_back(kCorrectionLine2);
  std::string letters;
  for (int token = kTokA; token <= kTokY; ++token) {
    if (token == kTokEnd || !CorrectedDim[static_cast<std::size_t>(token)]) continue;
    if (!letters.empty()) letters += ", ";
    letters += MeasureLetter(token);
  }
  messages.push_back(">>>  " + letters + "  <<<");
}

// --- Compute -------------------------------------------------------------------

bool ShapeEngine::Compute(MessageLines& messages, bool enforceMinimum) {
  EnforceMinimum = enforceMinimum;
  bool ok = true;
  try {
    // The row as it came, for the correction report (summarised only when needed).
    const EngineRow before = Total;
    Req = CodeNo <= kShapeFL ? ShapeRequirements(CodeNo) : RequirementRow{};
    DeriveAngles();
    FindLastLegLeftOut();
    MinimumDims();
    bool raised_to_minimum = ApplyMinimumDims();
    if (raised_to_minimum) {
      messages.push_back("  Före: " + Cp1252ToUtf8(before.Summary()));
      messages.push_back(" Efter: " + Cp1252ToUtf8(Total.Summary()));
      AppendCorrectionLines(messages);
    }
    bool raised_driver = DeriveDimensions();
    if (raised_driver && !raised_to_minimum) AppendCorrectionLines(messages);
    CutLength();
    if (TooWide) {
      messages.push_back("Vid ev lastbilstransport: minimibredden på");
      messages.push_back("detta järn överskrider normal flakbredd = 2.5m.");
    }
    if (TooLong) {
      messages.push_back("Klipplängden är för lång jämfört med vad som normalt");
      messages.push_back("accepteras (max 18m). Gör om, ifall du inte är säker");
      messages.push_back("på vad du gör.");
    }
  } catch (const ComputeFailure&) {
    messages.push_back("Klipplängd kunde ej beräknas!");
    ok = false;
  } catch (const CutLengthTooLong& failure) {
    messages.push_back("Järnet är för långt: klipplängden " + std::to_string(failure.length) +
                       " mm ryms inte i Klipplängd (högst " + std::to_string(kLongestStoredCut) +
                       " mm).");
    messages.push_back("Klipplängd kunde ej beräknas!");
    ok = false;
  }
  EnforceMinimum = true;
  return ok;
}

// --- Cut length ----------------------------------------------------------------

void ShapeEngine::CutLength() {
  ShapeMeasures& g = Total.Geometry;
  const double d = Diameter;
  TooLong = false;
  TooWide = false;
  if (CodeNo == kShapeUndefinedUser) {
    // Without a definition only the given length tells the bar's length; without a
    // positive one there is nothing to weigh.
    if (Total.CutLength <= 0) {
      Total.Weight = 0;
      throw ComputeFailure{};
    }
    CutLengthValue = Total.CutLength;
    Total.Weight = catalogue_.BarWeight(Total.Grade, CutLengthValue, d);
    return;
  }
  auto req = [&](int token) { return Req[static_cast<std::size_t>(token)] % 100; };
  const OwnType* own = IsUserShape(CodeNo) && ActiveOwnTypes() != nullptr
                           ? ActiveOwnTypes()->FindType(g.Code)
                           : nullptr;
  bool arc_shape = own != nullptr && own->IsArcShape();

  double length = std::abs(HookAllowance[1]) + std::abs(HookAllowance[2]);
  if (CodeNo == kShapeO) {
    double across = g.A - d;
    double pitch = g.Y / kPi;
    double helix = std::sqrt(across * across + pitch * pitch) * g.X * kPi;
    length = helix <= 0 || helix >= 99999 ? 0 : TruncChecked(helix / 10.0) * 10.0;
  } else if (CodeNo == kShapeFL) {
    length = static_cast<double>(Total.CutLength) * 1000.0;
  } else if (arc_shape) {
    length += g.A + g.B + g.C;
  } else {
    for (int token = kTokA; token <= kTokG; ++token)
      length += static_cast<double>(req(token)) * g.GetValue(token);
    if (IsAnyOf(CodeNo, {kShapeS, kShapeSH, kShapeSX}) || IsUserShape(CodeNo)) {
      length += RoundChecked((0.57 * g.Y - 1.57 * d) * req(kTokY));
    }
    if (CodeNo == kShapeX && g.D > 0 && g.E > 0) length += BendDeduction(180 - g.V);
    if (CodeNo == kShapeG || CodeNo == kShapeJ) {
      length += BendDeduction(g.S) + BendDeduction(g.S + g.V);
      if (CodeNo == kShapeJ) {
        length += BendDeduction(g.T);
        if (!LastLegZero) length += BendDeduction(g.T + g.U);
      }
    } else {
      bool x_family = CodeNo == kShapeX || CodeNo == kShapeXX;
      for (int token = kTokV; token <= kTokU; ++token) {
        int count = req(token);
        if (LastLegZero && DroppedBend == token) --count;
        if (x_family && token == kTokV && (g.D == 0 || g.E == 0)) count = std::min(count, 1);
        if (count > 0) length += static_cast<double>(count) * BendDeduction(g.GetValue(token));
      }
    }
    int bends90 = req(kTokBend90);
    if (LastLegZero && DroppedBend == kTokBend90) --bends90;
    if ((CodeNo == kShapeX || CodeNo == kShapeXX) && g.D == 0 && g.E == 0)
      bends90 = std::min(bends90, 1);
    if (bends90 > 0) length += static_cast<double>(bends90) * BendDeduction(90);
  }
  int cut = RoundChecked(length);
  // A straight bar keeps its exact length; every other is cut down to whole centimetres.
  if (cut != g.A) cut = cut / 10 * 10;
  // Klipplängd holds five digits: a longer bar cannot be stored, nor weighed as if it could.
  if (CodeNo != kShapeFL && cut > kLongestStoredCut) {
    Total.Weight = 0;
    throw CutLengthTooLong{cut};
  }
  CutLengthValue = cut;
  if (CodeNo != kShapeFL) Total.CutLength = cut;
  Total.Weight = catalogue_.BarWeight(Total.Grade, cut, d);
  TooLong = CodeNo != kShapeFL && cut > 18000;

  bool has_outline =
      CodeNo != kShapeSX && CodeNo != kShapeX && CodeNo != kShapeXX && CodeNo != kShapeFL;
  if (!has_outline) return;
  BentBarSize size = MeasureBentBar(g, Total.Grade, BendRadius, cut, Total.SegmentCount());
  if (CodeNo == kShapeQ && g.A > 2 * kPi * g.X) {
    size.Width = std::max(size.Width, 2.0 * g.X);
    size.Length = std::max(size.Length, 2.0 * g.X);
  }
  g.BoxWidth = RoundChecked(size.Width);
  g.BoxLength = RoundChecked(size.Length);
  TooWide = LorryCheck && size.Width > 2500;
}

}  // namespace koltra
