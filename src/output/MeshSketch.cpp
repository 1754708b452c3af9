// The end-dimension sketch and the hook pictures of the mesh form.
#include "output/MeshSketch.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "output/Canvas.h"

namespace koltra {
namespace {

// The end-dimension sketch is drawn on a grid of 100 x 60 steps: the mesh is 60 wide,
// L1 runs from 10 to 90, L2 from 14 to 86, cross wires stand at 20, 35, 50, 65, 80.
constexpr double kGridWidth = 100.0;
constexpr double kGridHeight = 60.0;
constexpr int kLongL1[] = {8, 28, 48};
constexpr int kLongL2[] = {18, 38};
constexpr int kCrossAt[] = {20, 35, 50, 65, 80};

// Maps grid steps into a box, with a margin of two grid steps for the labels below
// and above and ten at the sides.
struct SketchGrid {
  PrintRect Box;
  double Step = 1.0;
  int OriginX = 0;
  int OriginY = 0;

  explicit SketchGrid(const PrintRect& box) : Box(box) {
    const double width = box.Right - box.Left;
    const double height = box.Top - box.Bottom;
    Step = std::max(0.0, std::min(width / (kGridWidth + 20.0), height / (kGridHeight + 30.0)));
    OriginX = box.Left + static_cast<int>(std::lround((width - kGridWidth * Step) / 2.0));
    OriginY = box.Bottom + static_cast<int>(std::lround((height - kGridHeight * Step) / 2.0));
  }
  int X(double x) const { return OriginX + static_cast<int>(std::lround(x * Step)); }
  int Y(double y) const { return OriginY + static_cast<int>(std::lround(y * Step)); }
};

// A label centred on the point (x, y).
void CentredText(Canvas& canvas, int x, int y, const std::string& text) {
  canvas.TextOut(x - canvas.TextWidth(text) / 2, y + canvas.TextHeight(text) / 2, text);
}

// A measure along the grid's y axis at grid x, from y1 to y2, labelled beside it.
void AcrossMeasure(Canvas& canvas, const SketchGrid& grid, double x, double y1, double y2,
                   double labelX, const std::string& label) {
  canvas.Line(grid.X(x), grid.Y(y1), grid.X(x), grid.Y(y2));
  canvas.Line(grid.X(x - 1), grid.Y(y1), grid.X(x + 1), grid.Y(y1));
  canvas.Line(grid.X(x - 1), grid.Y(y2), grid.X(x + 1), grid.Y(y2));
  CentredText(canvas, grid.X(labelX), grid.Y((y1 + y2) / 2.0), label);
}

// A measure along the grid's x axis at grid y, from x1 to x2, labelled beside it.
void AlongMeasure(Canvas& canvas, const SketchGrid& grid, double y, double x1, double x2,
                  double labelY, const std::string& label) {
  canvas.Line(grid.X(x1), grid.Y(y), grid.X(x2), grid.Y(y));
  canvas.Line(grid.X(x1), grid.Y(y - 1), grid.X(x1), grid.Y(y + 1));
  canvas.Line(grid.X(x2), grid.Y(y - 1), grid.X(x2), grid.Y(y + 1));
  CentredText(canvas, grid.X((x1 + x2) / 2.0), grid.Y(labelY), label);
}

// The smallest panel whose texts can still be read, in units.
constexpr int kSmallestPanel = 120;

}  // namespace

void MeshSketch::DrawEndDimensions(Canvas& canvas, const PrintRect& box, int fontHeight) {
  const SketchGrid grid(box);
  if (grid.Step <= 0.0) return;
  const CanvasPen savedPen = canvas.Pen();
  const CanvasFont savedFont = canvas.Font();
  CanvasFont font = savedFont;
  font.Height = std::max(1, fontHeight);
  font.Angle = 0;
  font.Color = kCanvasBlack;
  canvas.SetFont(font);

  // The wires: L1 solid and thicker, L2 dashed, the cross wires thin.
  canvas.SetPen(CanvasPen{3, kCanvasBlack, CanvasPenStyle::Solid});
  for (int y : kLongL1) canvas.Line(grid.X(10), grid.Y(y), grid.X(90), grid.Y(y));
  canvas.SetPen(CanvasPen{3, kCanvasBlack, CanvasPenStyle::Dash});
  for (int y : kLongL2) canvas.Line(grid.X(14), grid.Y(y), grid.X(86), grid.Y(y));
  canvas.SetPen(CanvasPen{1, kCanvasBlack, CanvasPenStyle::Solid});
  for (int x : kCrossAt) canvas.Line(grid.X(x), grid.Y(0), grid.X(x), grid.Y(kGridHeight));

  // Edge distances of L1 at the left, of L2 at the right; reaches of L1 before and
  // past the cross wires below, of L2 above.
  AcrossMeasure(canvas, grid, 4, 0, kLongL1[0], -4, "f11");
  AcrossMeasure(canvas, grid, 4, kLongL1[2], kGridHeight, -4, "f21");
  AcrossMeasure(canvas, grid, 96, 0, kLongL2[0], 104, "f12");
  AcrossMeasure(canvas, grid, 96, kLongL2[1], kGridHeight, 104, "f22");
  AlongMeasure(canvas, grid, -4, 10, kCrossAt[0], -10, "f31");
  AlongMeasure(canvas, grid, -4, kCrossAt[4], 90, -10, "f41");
  AlongMeasure(canvas, grid, kGridHeight + 4, 14, kCrossAt[0], kGridHeight + 10, "f32");
  AlongMeasure(canvas, grid, kGridHeight + 4, kCrossAt[4], 86, kGridHeight + 10, "f42");

  canvas.SetPen(savedPen);
  canvas.SetFont(savedFont);
}

void MeshSketch::DrawHook(Canvas& canvas, const PrintRect& box, int hookSide) {
  const int width = box.Right - box.Left;
  const int height = box.Top - box.Bottom;
  if (width <= 4 || height <= 4) return;
  const CanvasPen savedPen = canvas.Pen();
  canvas.SetPen(CanvasPen{std::max(3, height / 25), kCanvasBlack, CanvasPenStyle::Solid});

  // The wire runs from the right into a half circle at the left and back a little way.
  const int side = hookSide == 1 ? -1 : 1;
  const int middleY = (box.Top + box.Bottom) / 2;
  const double radius = std::min(height / 4.0, width / 6.0);
  const int wireY = middleY - static_cast<int>(std::lround(side * radius));
  const int centreX = box.Left + static_cast<int>(std::lround(radius)) + width / 10;
  canvas.Line(box.Right - width / 10, wireY, centreX, wireY);
  constexpr int kSegments = 12;
  int lastX = centreX;
  int lastY = wireY;
  for (int i = 1; i <= kSegments; ++i) {
    const double angle = std::numbers::pi * i / kSegments;
    const int x = centreX - static_cast<int>(std::lround(radius * std::sin(angle)));
    const int y = middleY - static_cast<int>(std::lround(side * radius * std::cos(angle)));
    canvas.Line(lastX, lastY, x, y);
    lastX = x;
    lastY = y;
  }
  canvas.Line(lastX, lastY, centreX + width / 4, lastY);
  canvas.SetPen(savedPen);
}

void MeshSketch::DrawSketchPanel(Canvas& canvas, const PrintRect& box) {
  const int width = box.Right - box.Left;
  const int height = box.Top - box.Bottom;
  if (width < kSmallestPanel || height < kSmallestPanel) return;
  // Texts grow with the panel, so that a large window is read from afar as well.
  const int fontHeight = std::max(10, std::min(width, height * 3 / 2) / 30);
  const int sketchBottom = box.Top - height * 13 / 20;
  DrawEndDimensions(canvas, PrintRect{box.Left, box.Top, box.Right, sketchBottom}, fontHeight);

  const CanvasFont savedFont = canvas.Font();
  CanvasFont font = savedFont;
  font.Height = fontHeight;
  font.Angle = 0;
  font.Color = kCanvasBlack;
  canvas.SetFont(font);
  const int captionTop = box.Bottom + fontHeight * 3 / 2;
  const int halfWidth = width / 2;
  for (int side : {1, 2}) {
    const int left = box.Left + (side - 1) * halfWidth;
    const PrintRect hookBox{left + halfWidth / 8, sketchBottom - fontHeight,
                            left + halfWidth * 7 / 8, captionTop + fontHeight / 2};
    DrawHook(canvas, hookBox, side);
    const std::string caption = side == 1 ? "Kroksida 1" : "Kroksida 2";
    canvas.TextOut(left + (halfWidth - canvas.TextWidth(caption)) / 2, captionTop, caption);
  }
  canvas.SetFont(savedFont);
}

}  // namespace koltra
