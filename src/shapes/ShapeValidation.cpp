// Validate: the checks of a row against its shape code and the grade before anything
// is computed, each failure a message line.
#include "ShapeEngine.h"

#include <charconv>
#include <string>
#include <utility>

#include "ShapeCatalogue.h"
#include "ShapeEngineSupport.h"
#include "core/SteelCatalogue.h"

namespace koltra {
using namespace engine;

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

std::string ShapeEngine::InvalidUShapeLine(const ShapeMeasures& g) const {
  if ((CodeNo == kShapeU && !(g.X > g.A && g.Y > g.C)) || (CodeNo == kShapeV && !(g.X > g.A)))
    return "För U gäller: x > a, y > c - för V: x > a";
  return {};
}

std::string ShapeEngine::InvalidAngleLine(const ShapeMeasures& g) const {
  std::string angle = InvalidAngle(CodeNo, g, Req);
  return angle.empty() ? angle : "Ogiltig bockningsvinkel angiven (" + angle + ")";
}

bool ShapeEngine::Validate(const EngineRow&, MessageLines& messages, bool& fatal) {
  const std::size_t lines_before = messages.size();
  const ShapeMeasures& g = Total.Geometry;
  fatal = false;
  auto fail = [&](std::string line) {
    messages.push_back(std::move(line));
    fatal = true;
  };

  // Prepare numbered the code (an empty one as "A"); CodeNo is 0 only for a code
  // without a number, as no code's number is a multiple of 100.
  if (CodeNo == 0) {
    fail("Typen " + Cp1252ToUtf8(g.Code.empty() ? "A" : g.Code) + " existerar inte som standard");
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
    // A diameter that is no number is shown as the blank the user left, not as -1.
    // Written as printf's "%g" writes it.
    char diameter[32];
    std::size_t written = 0;
    if (Diameter >= 0) {
      written = static_cast<std::size_t>(std::to_chars(diameter, diameter + sizeof diameter,
                                                       Diameter, std::chars_format::general, 6)
                                             .ptr -
                                         diameter);
    }
    fail("Kombinationen " + Cp1252ToUtf8(Total.Grade) + " och " + std::string(diameter, written) +
         " (dimension) existerar ej");
  }

  if (std::string line = InvalidUShapeLine(g); !line.empty()) fail(line);

  std::string allowed = AllowedEnds(catalogue_.CountryIndex());
  if (allowed.find(g.End1) == std::string::npos || allowed.find(g.End2) == std::string::npos) {
    fail("Ogiltiga ändbeteckningar angivna");
  }

  std::string angle_line = InvalidAngleLine(g);
  if (angle_line.empty() && !fatal) {
    // The angles the computation derives must describe a bar as well: refused here, the
    // row is refused the same way whether it is computed now or opened again later
    // with those angles written in.
    ShapeMeasures derived = g;
    try {
      DeriveAngles(derived);
      angle_line = InvalidAngleLine(derived);
    } catch (const ComputeFailure&) {
      // Compute reports what cannot be derived.
    }
  }
  if (!angle_line.empty()) fail(angle_line);

  if (RadiusKind == kRadiusWritten) {
    int smallest = catalogue_.BendDim(Total.Grade, 3, 0, Diameter);
    if (g.Radius > 0 && g.Radius < smallest)
      fail("Minimiradien är " + std::to_string(smallest) + " !");
  }
  return messages.size() > lines_before;
}

}  // namespace koltra
