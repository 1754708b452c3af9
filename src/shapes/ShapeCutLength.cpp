// The cut length of a row from its measures and bends, its weight, and the size of
// the bent bar.
#include "ShapeEngine.h"

#include <algorithm>
#include <cmath>

#include "BentBarSize.h"
#include "OwnTypeList.h"
#include "ShapeCatalogue.h"
#include "ShapeEngineSupport.h"
#include "core/SteelCatalogue.h"

namespace koltra {
using namespace engine;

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
  BentBarSize size = MeasureBentBar(g, BendRadius, Total.SegmentCount());
  if (CodeNo == kShapeQ && g.A > 2 * kPi * g.X) {
    size.Width = std::max(size.Width, 2.0 * g.X);
    size.Length = std::max(size.Length, 2.0 * g.X);
  }
  g.BoxWidth = RoundChecked(size.Width);
  g.BoxLength = RoundChecked(size.Length);
  TooWide = LorryCheck && size.Width > 2500;
}

}  // namespace koltra
