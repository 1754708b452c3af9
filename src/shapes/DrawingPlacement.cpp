// Automatic scale and placement of a bar's drawing on the sheet.
#include "DrawingPlacement.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "BarChain.h"
#include "ShapeMath.h"

namespace koltra {
namespace {

// The scales are kept in ascending order, so SnapScale's loop ends on the largest one that
// qualifies.
constexpr std::array<double, 15> kStandardScales = {0.01, 0.01333, 0.02,    0.025, 0.03333,
                                                    0.04, 0.05,    0.06666, 0.1,   0.125,
                                                    0.2,  0.25,    0.33333, 0.5,   1.0};

}  // namespace

double SnapScale(double scale) {
  if (scale > 1.0) return 1.0;
  // The negated comparison also sends NaN to 0.01.
  if (!(scale > 0.01)) return 0.01;
  double snapped = 0.01;
  for (double standard : kStandardScales) {
    // For example, 0.11 snaps to 0.1 because 0.105 < 0.11, while 0.125 × 1.05 is too large.
    // Snapping 0.1 again gives 0.06666, so each failed pass of ChooseScale steps down one
    // standard.
    if (1.05 * standard < scale) snapped = standard;
  }
  return snapped;
}

bool DrawingPlacement::FindBox(const BarChain& chain) {
  bool any = false;
  auto take = [&](const Vector3& p) {
    // A point with any non-finite coordinate is left out of the box.
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return;
    if (!any) {
      // The first finite point sets both corners; later points only widen them.
      boxMin_ = boxMax_ = p;
      any = true;
      return;
    }
    boxMin_ = {std::min(boxMin_.x, p.x), std::min(boxMin_.y, p.y), std::min(boxMin_.z, p.z)};
    boxMax_ = {std::max(boxMax_.x, p.x), std::max(boxMax_.y, p.y), std::max(boxMax_.z, p.z)};
  };
  for (const StraightPart& part : chain.StraightParts()) {
    take(part.GetStart());
    take(part.GetEnd());
  }
  for (const BendPart& part : chain.Bends()) {
    take(part.GetStart());
    take(part.GetEnd());
    take(part.GetCentre());
    take(part.GetCorner());
  }
  for (const SpiralPart& part : chain.Spirals()) {
    const double r = part.OuterRadius();
    for (const Vector3& end : {part.GetStart(), part.GetEnd()}) {
      // Each end of a spiral's axis is widened by the outer radius in y and z, and the result is
      // taken as two corner points.
      take(end + Vector3{0.0, r, r});
      take(end - Vector3{0.0, r, r});
    }
  }
  return any;
}

// Starts from the scale that fills the drawing room and steps down the standard scales
// until the drawing and its margins fit on the sheet.
double DrawingPlacement::ChooseScale(double width, double height,
                                     const SheetMargins& margins) const {
  // A zero width or height does not divide; that direction's guess is 0.2.
  double byWidth = width > 0.0 ? kDrawWidth / width : 0.2;
  double byHeight = height > 0.0 ? kDrawHeight / height : 0.2;
  double scale = std::min(byWidth, byHeight);
  for (int pass = 0; pass < kMaxScalePasses; ++pass) {
    scale = SnapScale(scale);
    double sheetWidth = RoundToIntSafe(scale * width) + margins.Right + margins.Left;
    double sheetHeight = RoundToIntSafe(scale * height) + margins.Top + margins.Bottom;
    // The loop stops once both sheet extents are strictly below the limits, or once the scale is
    // down at 0.01, which SnapScale cannot go below.
    if ((sheetWidth < kSheetWidth && sheetHeight < kSheetHeight) || scale < 0.0101) break;
  }
  return scale;
}

bool DrawingPlacement::Fit(const BarChain& chain, const SheetMargins& margins, bool autoScale,
                           DrawingPlane& plane) {
  if (!FindBox(chain)) return false;
  // The sheet shows the model's x-y plane as it lies.
  plane.RotX = plane.RotY = plane.RotZ = 0.0;
  const double width = boxMax_.x - boxMin_.x;
  const double height = boxMax_.y - boxMin_.y;
  // Only an unset plane scale, one below 0.009, is replaced. A scale already set is kept as it is.
  if (autoScale && plane.Scale < 0.009) plane.Scale = ChooseScale(width, height, margins);
  // A zero, negative or non-finite scale is taken as 1 for the extents and origin, so there is no
  // division by zero.
  const double scale = plane.Scale > 0.0 && std::isfinite(plane.Scale) ? plane.Scale : 1.0;

  sheetWidth_ = RoundToIntSafe(scale * width) + margins.Right + margins.Left;
  sheetHeight_ = RoundToIntSafe(scale * height) + margins.Top + margins.Bottom;
  // The origin is the box's left-top corner moved outward by the margins in model units: to lower
  // x by the left margin, to higher y by the top margin.
  plane.OriginX = boxMin_.x - margins.Left / scale;
  plane.OriginY = boxMax_.y + margins.Top / scale;
  plane.OriginZ = std::fabs(boxMax_.z) + 1000.0;
  // The plane's extents are the sheet extents turned back into model units.
  plane.Width = sheetWidth_ / scale;
  plane.Height = sheetHeight_ / scale;
  return true;
}

}  // namespace koltra
