// Explanatory pictures fitted into a box of a canvas.
#include "output/SketchFrame.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace koltra {
namespace {

constexpr int kMargin = 4;     // canvas units kept free around the picture
constexpr int kMinWidth = 60;  // below this box the picture cannot be read
constexpr int kMinHeight = 40;
constexpr int kTick = 4;         // half the length of a dimension's end mark
constexpr double kArcStep = 10;  // degrees per straight piece of an arc

int Round(double value) {
  return static_cast<int>(std::lround(value));
}

}  // namespace

SketchFrame::SketchFrame(Canvas& canvas, int width, int height, int designWidth, int designHeight)
    : canvas_(canvas), width_(width), height_(height) {
  const double inner = std::max(0, width - 2 * kMargin);
  const double innerHeight = std::max(0, height - 2 * kMargin);
  if (designWidth > 0 && designHeight > 0) {
    scale_ = std::min(inner / designWidth, innerHeight / designHeight);
  }
  left_ = (width - designWidth * scale_) / 2;
  bottom_ = -(height + designHeight * scale_) / 2;
  CanvasFont font;
  // Texts keep one size from a small frame to a large one; they name, they do not draw.
  font.Height = std::clamp(std::min(width, height) / 10, 10, 14);
  canvas_.SetFont(font);
  canvas_.SetPen({});
  canvas_.SetBrush({});
}

bool SketchFrame::Fits() const {
  return width_ >= kMinWidth && height_ >= kMinHeight && scale_ > 0;
}

void SketchFrame::SetPen(double width, CanvasColor colour, CanvasPenStyle style) {
  const int units = width > 0 ? std::max(1, Round(width * scale_)) : 0;
  canvas_.SetPen({units, colour, style});
}

void SketchFrame::SetFill(CanvasColor colour) {
  canvas_.SetBrush({CanvasBrushStyle::Solid, colour});
}

void SketchFrame::SetNoFill() {
  canvas_.SetBrush({});
}

void SketchFrame::Line(SketchPoint from, SketchPoint to) {
  canvas_.Line(Round(X(from.X)), Round(Y(from.Y)), Round(X(to.X)), Round(Y(to.Y)));
}

void SketchFrame::Polyline(const std::vector<SketchPoint>& points) {
  for (std::size_t k = 1; k < points.size(); ++k) Line(points[k - 1], points[k]);
}

void SketchFrame::Polygon(const std::vector<SketchPoint>& points) {
  Polyline(points);
  if (points.size() > 2) Line(points.back(), points.front());
}

void SketchFrame::Rectangle(SketchPoint corner, SketchPoint opposite) {
  canvas_.Rectangle(Round(X(corner.X)), Round(Y(corner.Y)), Round(X(opposite.X)),
                    Round(Y(opposite.Y)));
}

void SketchFrame::Ellipse(SketchPoint centre, double radiusX, double radiusY) {
  canvas_.Ellipse(Round(X(centre.X - radiusX)), Round(Y(centre.Y + radiusY)),
                  Round(X(centre.X + radiusX)), Round(Y(centre.Y - radiusY)));
}

void SketchFrame::Arc(SketchPoint centre, double radius, double fromDegrees, double toDegrees) {
  const double sweep = toDegrees - fromDegrees;
  const int steps = std::max(2, static_cast<int>(std::ceil(std::abs(sweep) / kArcStep)));
  std::vector<SketchPoint> points;
  for (int k = 0; k <= steps; ++k) {
    const double angle = (fromDegrees + sweep * k / steps) * std::numbers::pi / 180;
    points.push_back({centre.X + radius * std::cos(angle), centre.Y + radius * std::sin(angle)});
  }
  Polyline(points);
}

void SketchFrame::Label(SketchPoint centre, std::string_view text) {
  PutText(X(centre.X), Y(centre.Y), text);
}

void SketchFrame::Measure(SketchPoint from, SketchPoint to, std::string_view name) {
  const double x1 = X(from.X), y1 = Y(from.Y), x2 = X(to.X), y2 = Y(to.Y);
  const double length = std::hypot(x2 - x1, y2 - y1);
  if (length <= 0) return;
  // The unit normal to the left of the direction from → to.
  const double nx = -(y2 - y1) / length;
  const double ny = (x2 - x1) / length;
  canvas_.SetPen({});
  canvas_.Line(Round(x1), Round(y1), Round(x2), Round(y2));
  for (auto [x, y] : {std::pair{x1, y1}, std::pair{x2, y2}}) {
    canvas_.Line(Round(x - nx * kTick), Round(y - ny * kTick), Round(x + nx * kTick),
                 Round(y + ny * kTick));
  }
  // Far enough out that the text's box clears the line, whichever way the line runs.
  const double away = kTick + 2 + std::abs(nx) * canvas_.TextWidth(name) / 2.0 +
                      std::abs(ny) * canvas_.TextHeight(name) / 2.0;
  PutText((x1 + x2) / 2 + nx * away, (y1 + y2) / 2 + ny * away, name);
}

void SketchFrame::PutText(double x, double y, std::string_view text) {
  const int textWidth = canvas_.TextWidth(text);
  const int textHeight = canvas_.TextHeight(text);
  const int left = std::clamp(Round(x - textWidth / 2.0), 0, std::max(0, width_ - textWidth));
  const int top = std::clamp(Round(y + textHeight / 2.0), std::min(0, textHeight - height_), 0);
  canvas_.TextOut(left, top, text);
}

}  // namespace koltra
