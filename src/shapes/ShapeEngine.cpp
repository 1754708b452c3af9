// The engine's frame: the bend deduction, the radius kind of a text, Prepare (radius and
// hooks) and Compute, which runs the steps and reports their corrections.
#include "ShapeEngine.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ShapeCatalogue.h"
#include "ShapeEngineSupport.h"
#include "ShapeMath.h"
#include "core/SteelCatalogue.h"
#include "core/SwedishLetters.h"
#include "core/TextPadding.h"

namespace koltra {
using namespace engine;

namespace {

const char* kCorrectionLine1 = "Korrektion av följande delmått har gjorts pga att detta (dessa) ej";
const char* kCorrectionLine2 = "uppfyller kraven på minsta delmått. Även ev följdändring är gjord.";

// Each pass only raises measures, by at least 1 mm or a 5 mm step: a row that is still
// raising after this many passes cannot be bent.
constexpr int kMaxSettlingPasses = 200;

// Ends Compute the way validation ends a row: with its message line, not as a failure
// of the arithmetic.
struct RowRefused {
  std::vector<std::string> lines;
};

}  // namespace

int BendDeduction(int angle, double radius, double diameter) {
  // The remainder keeps the sign of the angle: a negative derived angle stays a small
  // negative bend, it does not wrap round to a sharp return.
  angle %= 256;
  double arc = angle * std::numbers::pi / 360.0 * (2.0 * radius + diameter);
  double result = 0.0;
  if (angle > 90) {
    result = arc - 2.0 * (diameter + radius);
  } else {
    result = arc - std::tan(Radians(angle / 2.0)) * 2.0 * (radius + diameter);
  }
  // Absurd radii cannot be bent at all; they must not overflow the integer either.
  if (!std::isfinite(result) || std::fabs(result) > 1.0e9) return 0;
  return static_cast<int>(std::nearbyint(result));
}

int RadiusKindOfText(std::string_view text, int countryIndex) {
  if (countryIndex != kSwedishCountryIndex) return -1;
  // Compared without an upper-cased copy: every bent row's radius comes through here.
  const std::string_view word = TrimView(text);
  // Most rows hold a number or nothing: told before the words are compared.
  if (word.empty()) return kRadiusComputed;
  if (word.find_first_not_of("0123456789") == std::string_view::npos) return kRadiusWritten;
  auto is = [word](std::string_view upper) { return EqualsUpperSwedish(word, upper); };
  if (is("F") || is("FI") || is("FIN")) return kRadiusComputed;
  if (is("B") || is("BY") || is("BYG")) return kRadiusStirrup;
  return kRadiusComputed;
}

ShapeEngine::ShapeEngine(const SteelCatalogue& catalogue) : catalogue_(catalogue) {}

int ShapeEngine::BendDeduction(int angle) const {
  return koltra::BendDeduction(angle, BendRadius, Diameter);
}

// --- Prepare -------------------------------------------------------------------

namespace {

// The angle that governs the computed radius of a code. Only the angles the row gives
// count: those the code derives (u of EX, NX and W, t of LX, v and u of U and V) are
// written back after the computation, and would settle another radius when the row is
// computed again.
int GoverningAngle(int code, const ShapeMeasures& g, const RequirementRow& req) {
  auto given = [&](int token) {
    return req[static_cast<std::size_t>(token)] > 100 ? 0 : g.GetValue(token);
  };
  const int v = given(kTokV), s = given(kTokS), t = given(kTokT), u = given(kTokU);
  int angle = 0;
  if (code == kShapeG) {
    angle = v + s;
  } else if (code == kShapeJ) {
    angle = std::max(v + s, u + t);
  } else {
    angle = std::max({v, s, t, u});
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
  // A bar without a code is a straight bar A, also for its outline and bent size: read
  // back with its cut length it is one by the straight-bar shorthand, and must not be
  // measured otherwise the first time.
  if (g.Code.empty()) g.Code = "A";
  CodeNo = ShapeNo(g.Code) % 100;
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

void ShapeEngine::AppendCorrectionLines(MessageLines& messages) const {
  messages.push_back(kCorrectionLine1);
  messages.push_back(kCorrectionLine2);
  messages.push_back(CorrectedLettersLine());
}

std::string ShapeEngine::CorrectedLettersLine() const {
  std::string letters;
  for (int token = kTokA; token <= kTokY; ++token) {
    if (token == kTokEnd || !CorrectedDim[static_cast<std::size_t>(token)]) continue;
    if (!letters.empty()) letters += ", ";
    letters += MeasureLetter(token);
  }
  return ">>>  " + letters + "  <<<";
}

// --- Compute -------------------------------------------------------------------

bool ShapeEngine::Compute(MessageLines& messages, bool enforceMinimum) {
  EnforceMinimum = enforceMinimum;
  // A second computation of the same row (without and then with the minimum rule)
  // reports only what it changed itself.
  Corrected = false;
  CorrectedDim.fill(false);
  bool ok = true;
  // The row as it came: for the correction report, and what a refused row keeps.
  const EngineRow before = Total;
  try {
    Req = CodeNo <= kShapeFL ? ShapeRequirements(CodeNo) : RequirementRow{};
    bool raised_to_minimum = false;
    constexpr std::size_t kNoLine = static_cast<std::size_t>(-1);
    std::size_t letters_line = kNoLine;
    // A raised measure changes the angles derived from it and with them the minimum of
    // the parts beside those bends. The row is settled again until nothing is raised,
    // so that it computes to the same values when it is read back from the schedule.
    int pass = 1;
    for (;; ++pass) {
      if (pass > kMaxSettlingPasses) throw ComputeFailure{};
      // Raised measures that contradict each other describe no bar: validation would
      // refuse them when the row is computed again.
      if (pass > 1) {
        if (std::string line = InvalidUShapeLine(Total.Geometry); !line.empty())
          throw RowRefused{{line}};
      }
      DeriveAngles(Total.Geometry);
      if (std::string line = InvalidAngleLine(Total.Geometry); !line.empty())
        throw RowRefused{{line}};
      FindLastLegLeftOut();
      MinimumDims();
      const bool raised_now = ApplyMinimumDims();
      if (raised_now && !raised_to_minimum) {
        messages.push_back("  Före: " + Cp1252ToUtf8(before.Summary()));
        messages.push_back(" Efter: " + Cp1252ToUtf8(Total.Summary()));
        AppendCorrectionLines(messages);
        letters_line = messages.size() - 1;
      }
      raised_to_minimum = raised_to_minimum || raised_now;
      const bool raised_driver = DeriveDimensions();
      if (raised_driver && letters_line == kNoLine) {
        AppendCorrectionLines(messages);
        letters_line = messages.size() - 1;
      }
      if (!raised_now && !raised_driver) break;
    }
    // What the passes after the first raised is named with the rest.
    if (pass > 2 && letters_line != kNoLine) messages[letters_line] = CorrectedLettersLine();
    // A measure raised past what its schedule column holds would be cut when it is
    // stored, and the row read back as another bar.
    if (const int token = Total.MeasureBeyondColumn(); token != 0) {
      throw RowRefused{{"Måttet " + MeasureLetter(token) + " = " +
                            std::to_string(Total.Geometry.GetValue(token)) +
                            " ryms inte i sin kolumn i förteckningen.",
                        "Klipplängd kunde ej beräknas!"}};
    }
    // The bent size is measured with the notes the row keeps.
    Total.FitSumNotes();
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
  } catch (const RowRefused& refused) {
    messages.insert(messages.end(), refused.lines.begin(), refused.lines.end());
    ok = false;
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
  if (!ok) {
    // A row that cannot be computed keeps its measures as they came and weighs nothing,
    // as a row that validation refuses: measures raised on the way to the failure would
    // be read back as another row, which might then compute.
    Total = before;
    Total.Weight = 0;
  }
  EnforceMinimum = true;
  return ok;
}

}  // namespace koltra
