// Scaling the calls of a window-sized picture into a box of another canvas.
#include "output/BoxCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <utility>

namespace koltra {

// Pixel sizes below 1 become 1, so PageWidth and PageHeight are never zero and the scales in
// SetUnitsPerPixel never divide by zero. The target's font, pen and brush are saved before any
// call here changes them.
BoxCanvas::BoxCanvas(Canvas& target, const PrintRect& box, int pixelWidth, int pixelHeight)
    : target_(target),
      box_(box),
      pixelWidth_(std::max(1, pixelWidth)),
      pixelHeight_(std::max(1, pixelHeight)),
      savedFont_(target.Font()),
      savedPen_(target.Pen()),
      savedBrush_(target.Brush()) {
  BoxCanvas::SetFont(target.Font());
  // This call computes the scales; without it both would stay 1.0 and drawings would not fit the
  // box.
  BoxCanvas::SetUnitsPerPixel(1);
}

// ApplyFont and ApplyPenAndBrush overwrite the target's state on drawing calls, so it is put back
// here.
BoxCanvas::~BoxCanvas() {
  target_.SetFont(savedFont_);
  target_.SetPen(savedPen_);
  target_.SetBrush(savedBrush_);
}

// A scale is the box's extent in target units over this canvas's page extent, whichever way round
// the corners are given. Example: a box 1000 units wide and 200 pixels at 5 units a pixel give
// PageWidth 1000 and scaleX_ 1.0; at 10 units a pixel, 0.5.
bool BoxCanvas::SetUnitsPerPixel(int unitsPerPixel) {
  if (unitsPerPixel < 1) return false;
  unitsPerPixel_ = unitsPerPixel;
  scaleX_ = std::abs(box_.Right - box_.Left) / static_cast<double>(BoxCanvas::PageWidth());
  scaleY_ = std::abs(box_.Top - box_.Bottom) / static_cast<double>(BoxCanvas::PageHeight());
  return true;
}

int BoxCanvas::X(int x) const {
  return std::min(box_.Left, box_.Right) + static_cast<int>(std::lround(x * scaleX_));
}

// y is up and window points lie below the top at negative y, so they are added to the box's higher
// edge. Example: box edges -500 and -1500, scaleY_ 0.5 and y -100 give -550.
int BoxCanvas::Y(int y) const {
  return std::max(box_.Top, box_.Bottom) + static_cast<int>(std::lround(y * scaleY_));
}

// Sizes that are not along one axis (text heights, pen widths) follow the smaller scale.
int BoxCanvas::Size(int size) const {
  return static_cast<int>(std::lround(size * std::min(scaleX_, scaleY_)));
}

bool BoxCanvas::Holds(int x1, int y1, int x2, int y2) const {
  return std::min(x1, x2) >= std::min(box_.Left, box_.Right) &&
         std::max(x1, x2) <= std::max(box_.Left, box_.Right) &&
         std::min(y1, y2) >= std::min(box_.Top, box_.Bottom) &&
         std::max(y1, y2) <= std::max(box_.Top, box_.Bottom);
}

void BoxCanvas::ApplyFont() const {
  CanvasFont font = Font();
  // At least 1, so a small box never asks the target for a zero-high font.
  font.Height = std::max(1, Size(font.Height));
  target_.SetFont(font);
}

void BoxCanvas::ApplyPenAndBrush() {
  CanvasPen pen = Pen();
  pen.Width = std::max(0, Size(pen.Width));
  target_.SetPen(pen);
  target_.SetBrush(Brush());
}

int BoxCanvas::TextWidth(std::string_view text) const {
  ApplyFont();
  // The width is measured in target units with the scaled font, then divided back into this
  // canvas's units; the floor of 1e-9 keeps a zero-wide box from dividing by zero. Example: 150
  // target units at scaleX_ 0.5 give 300.
  const double width = target_.TextWidth(text) / std::max(scaleX_, 1e-9);
  return static_cast<int>(std::lround(width));
}

int BoxCanvas::TextHeight(std::string_view /*text*/) const {
  return Font().Height;
}

void BoxCanvas::TextOut(int x, int y, std::string_view text) {
  ApplyFont();
  // The text's corners, turned about its top-left corner with the font.
  const double width = target_.TextWidth(text);
  const double height = target_.TextHeight(text);
  // Tenths of a degree to radians: 900 gives pi / 2.
  const double angle = Font().Angle / 10.0 * std::numbers::pi / 180.0;
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  const int left = X(x);
  const int top = Y(y);
  int x1 = left, x2 = left, y1 = top, y2 = top;
  for (const auto& [dx, dy] : {std::pair{width, 0.0}, {0.0, -height}, {width, -height}}) {
    const int cx = left + static_cast<int>(std::lround(dx * c - dy * s));
    const int cy = top + static_cast<int>(std::lround(dx * s + dy * c));
    x1 = std::min(x1, cx);
    x2 = std::max(x2, cx);
    y1 = std::min(y1, cy);
    y2 = std::max(y2, cy);
  }
  if (Holds(x1, y1, x2, y2)) target_.TextOut(left, top, text);
}

// Cut to the box (Liang-Barsky); a line wholly outside is left out.
void BoxCanvas::Line(int x1, int y1, int x2, int y2) {
  const double ax = X(x1), ay = Y(y1), bx = X(x2), by = Y(y2);
  const double dx = bx - ax, dy = by - ay;
  double from = 0.0, to = 1.0;
  // p and q pair with the left, right, lower and upper edges; q is the start point's distance
  // inside each edge.
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {ax - std::min(box_.Left, box_.Right), std::max(box_.Left, box_.Right) - ax,
                       ay - std::min(box_.Top, box_.Bottom), std::max(box_.Top, box_.Bottom) - ay};
  for (int k = 0; k < 4; ++k) {
    // A line parallel to an edge is kept only when it lies on the inner side of it.
    if (p[k] == 0.0) {
      if (q[k] < 0.0) return;
      continue;
    }
    // t is where the line crosses the edge: entering edges (p < 0) raise the start and leaving
    // edges lower the end. Example: a line from x -10 to 10 in a box starting at 0 gives t 0.5, so
    // the drawn part starts at x 0.
    const double t = q[k] / p[k];
    if (p[k] < 0.0) {
      from = std::max(from, t);
    } else {
      to = std::min(to, t);
    }
  }
  if (from > to) return;
  ApplyPenAndBrush();
  target_.Line(
      static_cast<int>(std::lround(ax + from * dx)), static_cast<int>(std::lround(ay + from * dy)),
      static_cast<int>(std::lround(ax + to * dx)), static_cast<int>(std::lround(ay + to * dy)));
}

void BoxCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  if (!Holds(X(x1), Y(y1), X(x2), Y(y2))) return;
  ApplyPenAndBrush();
  target_.Rectangle(X(x1), Y(y1), X(x2), Y(y2));
}

void BoxCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  if (!Holds(X(x1), Y(y1), X(x2), Y(y2))) return;
  ApplyPenAndBrush();
  target_.Ellipse(X(x1), Y(y1), X(x2), Y(y2));
}

void BoxCanvas::DrawBitmap(int left, int top, int width, int height, const CanvasBitmap& bitmap) {
  const int x1 = X(left);
  const int y1 = Y(top);
  const int x2 = X(left + width);
  // The bitmap's height runs towards lower y, and y1 - y2 turns the mapped span back into a
  // positive height for the target.
  const int y2 = Y(top - height);
  if (!Holds(x1, y1, x2, y2)) return;
  target_.DrawBitmap(x1, y1, x2 - x1, y1 - y2, bitmap);
}

}  // namespace koltra
