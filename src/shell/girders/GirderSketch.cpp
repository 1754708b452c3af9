// The girder window's picture.
#include "shell/girders/GirderSketch.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>

#include "output/Canvas.h"
#include "qt/QPainterCanvas.h"

namespace koltra {
namespace {

constexpr int kMargin = 10;
constexpr int kTick = 4;       // half the length of a dimension line's end mark
constexpr int kBarRadius = 5;  // a bar in section
constexpr int kTextHeight = 14;

int Round(double value) {
  return static_cast<int>(std::lround(value));
}

void BarPen(Canvas& canvas, int width) {
  canvas.SetPen({width, kCanvasBlack, CanvasPenStyle::Solid});
}

// `text` with its middle at x and its top at y.
void CentredText(Canvas& canvas, int x, int y, std::string_view text) {
  canvas.TextOut(x - canvas.TextWidth(text) / 2, y, text);
}

// A horizontal measure from x1 to x2 at height y, named below.
void MeasureAcross(Canvas& canvas, int x1, int x2, int y, std::string_view name) {
  BarPen(canvas, 0);
  canvas.Line(x1, y, x2, y);
  canvas.Line(x1, y + kTick, x1, y - kTick);
  canvas.Line(x2, y + kTick, x2, y - kTick);
  CentredText(canvas, (x1 + x2) / 2, y - 2, name);
}

// A vertical measure from y1 down to y2 at x, named to its left.
void MeasureDown(Canvas& canvas, int x, int y1, int y2, std::string_view name) {
  BarPen(canvas, 0);
  canvas.Line(x, y1, x, y2);
  canvas.Line(x - kTick, y1, x + kTick, y1);
  canvas.Line(x - kTick, y2, x + kTick, y2);
  canvas.TextOut(x - kTick - 2 - canvas.TextWidth(name), (y1 + y2) / 2 + kTextHeight / 2, name);
}

void BarInSection(Canvas& canvas, int x, int y) {
  BarPen(canvas, 2);
  canvas.Ellipse(x - kBarRadius, y + kBarRadius, x + kBarRadius, y - kBarRadius);
}

// The girder from the side in the band from `top` down `height` units: the top and
// the bottom bar with the diagonal's waves between them.
void DrawSide(Canvas& canvas, int width, int top, int height) {
  const int left = kMargin + 28;
  const int right = width - kMargin;
  const int upper = top - kTextHeight - 8;
  const int lower = upper - std::clamp(height - 2 * kTextHeight - 36, 20, 120);
  // Fewer waves in a narrow box, so that the diagonal still reads as one.
  const int halfWaves = right - left >= 200 ? 7 : 5;
  const double wave = (right - left) * 2.0 / halfWaves;
  BarPen(canvas, 1);
  for (int k = 0; k < halfWaves; ++k) {
    const int x1 = left + Round(k * wave / 2);
    const int x2 = left + Round((k + 1) * wave / 2);
    canvas.Line(x1, k % 2 == 0 ? lower : upper, x2, k % 2 == 0 ? upper : lower);
  }
  BarPen(canvas, 3);
  canvas.Line(left, upper, right, upper);
  canvas.Line(left, lower, right, lower);
  canvas.TextOut(right - canvas.TextWidth("dim"), upper + kTextHeight + 4, "dim");
  canvas.TextOut(right - canvas.TextWidth("x"), lower - 6, "x");
  canvas.TextOut(left + Round(1.25 * wave) + 6, (upper + lower) / 2 + kTextHeight / 2, "y");
  MeasureDown(canvas, left - 14, upper, lower, "b");
  MeasureAcross(canvas, left, left + Round(wave), lower - 14, "D");
}

// The girder in section: the top bar above the two bottom bars, `d` apart.
void DrawSection(Canvas& canvas, int width, int top, int height) {
  const int middle = width / 2;
  const int half = std::clamp((width - 2 * kMargin) / 4, 20, 80);
  const int apex = top - kBarRadius - 4;
  const int base = apex - std::clamp(height - kBarRadius - 2 * kTextHeight - 24, 20, 120);
  BarPen(canvas, 1);
  canvas.Line(middle, apex, middle - half, base);
  canvas.Line(middle, apex, middle + half, base);
  BarInSection(canvas, middle, apex);
  BarInSection(canvas, middle - half, base);
  BarInSection(canvas, middle + half, base);
  canvas.TextOut(middle + kBarRadius + 4, apex + kTextHeight / 2, "dim");
  canvas.TextOut(middle + half + kBarRadius + 4, base + kTextHeight / 2, "x");
  canvas.TextOut(middle + half / 2 + 6, (apex + base) / 2 + kTextHeight / 2, "y");
  MeasureDown(canvas, middle - half - kBarRadius - 12, apex, base, "b");
  MeasureAcross(canvas, middle - half, middle + half, base - kBarRadius - 10, "d");
}

// A curved girder: both bars bent about one centre, `c` the radius to the top bar.
void DrawCurved(Canvas& canvas, int width, int top, int height) {
  constexpr double kSpan = std::numbers::pi / 3;  // either side of the top
  constexpr int kSteps = 12;
  const double centreX = width / 2.0;
  const double outer = std::min((width / 2.0 - kMargin) / std::sin(kSpan), height - 8.0);
  const double inner = outer - std::clamp(outer / 6, 8.0, 20.0);
  const double centreY = top - 4 - outer;
  auto at = [&](double radius, double angle, double& x, double& y) {
    x = centreX + radius * std::sin(angle);
    y = centreY + radius * std::cos(angle);
  };
  for (double radius : {outer, inner}) {
    BarPen(canvas, 3);
    for (int k = 0; k < kSteps; ++k) {
      double x1, y1, x2, y2;
      at(radius, -kSpan + 2 * kSpan * k / kSteps, x1, y1);
      at(radius, -kSpan + 2 * kSpan * (k + 1) / kSteps, x2, y2);
      canvas.Line(Round(x1), Round(y1), Round(x2), Round(y2));
    }
  }
  BarPen(canvas, 1);
  for (int k = 0; k < kSteps; ++k) {
    double x1, y1, x2, y2;
    at(k % 2 == 0 ? inner : outer, -kSpan + 2 * kSpan * k / kSteps, x1, y1);
    at(k % 2 == 0 ? outer : inner, -kSpan + 2 * kSpan * (k + 1) / kSteps, x2, y2);
    canvas.Line(Round(x1), Round(y1), Round(x2), Round(y2));
  }
  double edgeX, edgeY;
  at(outer, kSpan / 2, edgeX, edgeY);
  canvas.SetPen({0, kCanvasBlack, CanvasPenStyle::Dash});
  canvas.Line(Round(centreX), Round(centreY), Round(edgeX), Round(edgeY));
  canvas.TextOut(Round((centreX + edgeX) / 2) + 6, Round((centreY + edgeY) / 2) + kTextHeight, "c");
}

}  // namespace

void DrawGirderSketch(Canvas& canvas, int width, int height) {
  if (width < 120 || height < 240) return;
  CanvasFont font;
  font.Height = kTextHeight;
  canvas.SetFont(font);
  canvas.SetBrush({});
  const int inside = height - 2 * kMargin;
  const int side = inside * 36 / 100;
  const int section = inside * 32 / 100;
  const int curved = inside - side - section;
  DrawSide(canvas, width, -kMargin, side);
  DrawSection(canvas, width, -kMargin - side, section);
  DrawCurved(canvas, width, -kMargin - side - section, curved);
}

GirderSketch::GirderSketch(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("GirderSketch"));
  setMinimumSize(140, 400);
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
}

void GirderSketch::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterCanvas canvas(painter, QPainterCanvas::Surface::Window);
  canvas.SetUnitsPerPixel(1);
  DrawGirderSketch(canvas, width(), height());
}

}  // namespace koltra
