// A small explanatory picture of a dialog, drawn in its own units and fitted into a
// box of a canvas: the same shape at every box size, centred, with texts that stay
// readable and inside the box. The pictures of the row tools draw through it.
#pragma once

#include <string_view>
#include <vector>

#include "output/Canvas.h"

namespace koltra {

// A point of the picture's own plane: x to the right, y upwards, (0, 0) at its
// lower-left corner.
struct SketchPoint {
  double X = 0;
  double Y = 0;
};

class SketchFrame {
 public:
  // The picture is `designWidth` × `designHeight` of its own units; the box is `width`
  // × `height` canvas units from the canvas's (0, 0) downwards. Sets the font.
  SketchFrame(Canvas& canvas, int width, int height, int designWidth, int designHeight);

  // False when the box is too small for a picture anyone could read: draw nothing.
  bool Fits() const;

  // `width` in the picture's units (0: the device's thinnest line).
  void SetPen(double width, CanvasColor colour = kCanvasBlack,
              CanvasPenStyle style = CanvasPenStyle::Solid);
  void SetFill(CanvasColor colour);
  void SetNoFill();

  void Line(SketchPoint from, SketchPoint to);
  void Polyline(const std::vector<SketchPoint>& points);
  // The polyline closed back to its first point.
  void Polygon(const std::vector<SketchPoint>& points);
  void Rectangle(SketchPoint corner, SketchPoint opposite);
  void Ellipse(SketchPoint centre, double radiusX, double radiusY);
  // Counter-clockwise from `fromDegrees` to `toDegrees` (0 to the right, 90 upwards).
  void Arc(SketchPoint centre, double radius, double fromDegrees, double toDegrees);

  // `text` centred on `centre`, moved just as far as needed to lie inside the box.
  void Label(SketchPoint centre, std::string_view text);
  // A dimension line from `from` to `to` with end marks, named on its left-hand side
  // (above a line drawn to the right, left of a line drawn upwards).
  void Measure(SketchPoint from, SketchPoint to, std::string_view name);

 private:
  double X(double x) const { return left_ + x * scale_; }
  double Y(double y) const { return bottom_ + y * scale_; }
  // `text` centred on the canvas point (x, y), inside the box.
  void PutText(double x, double y, std::string_view text);

  Canvas& canvas_;
  int width_;
  int height_;
  double scale_ = 0;
  double left_ = 0;    // canvas x of the picture's x = 0
  double bottom_ = 0;  // canvas y of the picture's y = 0
};

}  // namespace koltra
