// What the files of DrawingSheet share: rounding, a vector in the sheet plane and the
// scopes that put the canvas's pen and brush back.
#pragma once

#include <cmath>

#include "output/Canvas.h"
#include "output/DrawingSheet.h"
#include "shapes/ShapeMath.h"

namespace koltra::drawing {

inline constexpr int kColumnUnits = LayoutSheet::ColumnUnits;
// Sheet positions beyond a kilometre are not drawn.
inline constexpr double kMaxUnits = 1.0e7;

inline int Round(double value) {
  return RoundToIntSafe(value);
}

// A point or direction on the sheet, in units.
struct Vec {
  double x = 0.0;
  double y = 0.0;
};
inline Vec operator+(Vec a, Vec b) {
  return {a.x + b.x, a.y + b.y};
}
inline Vec operator-(Vec a, Vec b) {
  return {a.x - b.x, a.y - b.y};
}
inline Vec operator*(double f, Vec a) {
  return {f * a.x, f * a.y};
}
inline double Dot(Vec a, Vec b) {
  return a.x * b.x + a.y * b.y;
}
inline double Norm(Vec a) {
  return std::hypot(a.x, a.y);
}
// `a` scaled to length 1, or `fallback` when it has no length.
inline Vec Unit(Vec a, Vec fallback) {
  const double n = Norm(a);
  return n > 1e-9 ? (1.0 / n) * a : fallback;
}

// Saves the style on entry and restores it on exit, when there was room to save it.
class StyleScope {
 public:
  StyleScope(DrawingSheet& form, CanvasColor pen, CanvasColor font, CanvasPenStyle style, int width)
      : form_(form), pushed_(form.PushStyle(pen, font, style, width)) {}
  ~StyleScope() {
    if (pushed_) form_.PopStyle();
  }
  StyleScope(const StyleScope&) = delete;
  StyleScope& operator=(const StyleScope&) = delete;

 private:
  DrawingSheet& form_;
  bool pushed_;
};

// A clear brush while drawing; the canvas's brush style and colour come back after.
class ClearBrushScope {
 public:
  explicit ClearBrushScope(Canvas* canvas) : canvas_(canvas) {
    if (canvas_ == nullptr) return;
    saved_ = canvas_->Brush();
    canvas_->SetBrush(CanvasBrush{CanvasBrushStyle::Clear, saved_.Color});
  }
  ~ClearBrushScope() {
    if (canvas_ != nullptr) canvas_->SetBrush(saved_);
  }
  ClearBrushScope(const ClearBrushScope&) = delete;
  ClearBrushScope& operator=(const ClearBrushScope&) = delete;

 private:
  Canvas* canvas_;
  CanvasBrush saved_;
};

}  // namespace koltra::drawing
