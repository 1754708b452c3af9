// Fits a bar's chain onto the drawing sheet: its bounding box, a standard scale that
// lets it fit between the margins, and the origin, written into the plane record.
#pragma once

#include "PlaneProjection.h"
#include "Vector3.h"

namespace koltra {

class BarChain;

struct SheetMargins {
  double Left = 10.0;  // mm
  double Right = 25.0;
  double Top = 15.0;
  double Bottom = 25.0;
};

class DrawingPlacement {
 public:
  // Room for the drawing on the sheet (mm): the first scale guess, and the sheet
  // extents (drawing plus margins) that must not be reached.
  static constexpr double kDrawWidth = 240.0;
  static constexpr double kDrawHeight = 140.0;
  static constexpr double kSheetWidth = 252.0;
  static constexpr double kSheetHeight = 147.0;
  static constexpr int kMaxScalePasses = 100;

  // Writes view, scale (when `autoScale` and the plane's scale is not yet set), origin
  // and extents into `plane`. False, with the plane untouched, for an empty chain.
  bool Fit(const BarChain& chain, const SheetMargins& margins, bool autoScale, DrawingPlane& plane);

  // The bounding box of the last Fit: every start, end, centre and corner point, and the
  // side view of the spirals.
  const Vector3& BoxMin() const { return boxMin_; }
  const Vector3& BoxMax() const { return boxMax_; }
  // The sheet extents (mm, margins included) at the chosen scale.
  double SheetWidth() const { return sheetWidth_; }
  double SheetHeight() const { return sheetHeight_; }

 private:
  bool FindBox(const BarChain& chain);
  double ChooseScale(double width, double height, const SheetMargins& margins) const;

  Vector3 boxMin_;
  Vector3 boxMax_;
  double sheetWidth_ = 0.0;
  double sheetHeight_ = 0.0;
};

// The standard scale for `scale`: 1 above 1, 0.01 at or below 0.01, otherwise the
// largest of 1:100 ... 1:1 that is more than 5 % below it.
double SnapScale(double scale);

}  // namespace koltra
