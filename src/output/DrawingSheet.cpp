// The drawing surface of a bar drawing: colours, text sizes, the style stack, model
// points on the sheet, and the plain lines, boxes and texts.
#include "output/DrawingSheet.h"

#include <algorithm>
#include <cmath>

#include "core/Settings.h"
#include "output/DrawingHelpers.h"

namespace koltra {
using namespace drawing;

namespace {

// Channels are narrowed to uint8 without checks, so callers pass 0 to 255.
constexpr CanvasColor Rgb(int r, int g, int b) {
  return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)};
}

struct SheetSegment {
  int X1, Y1, X2, Y2;
};

// The segments between consecutive points on the sheet; a point that cannot be
// converted breaks the line there.
std::vector<SheetSegment> SheetSegments(const DrawingSheet& form,
                                        std::span<const ModelPoint> points) {
  std::vector<SheetSegment> segments;
  // After a point that fails to convert, the next good point starts a new run instead of joining
  // across the gap: A, bad, C, D give only C-D.
  bool havePrevious = false;
  int px = 0, py = 0;
  for (const ModelPoint& point : points) {
    int x = 0, y = 0;
    if (!form.ToSheet(point, x, y)) {
      havePrevious = false;
      continue;
    }
    // The first point of a run yields no segment, so n convertible points in a row give n - 1
    // segments.
    if (havePrevious) segments.push_back({px, py, x, y});
    px = x;
    py = y;
    havePrevious = true;
  }
  return segments;
}

}  // namespace

// --- colours and text sizes ---

DrawingColours DrawingColours::Screen() {
  DrawingColours c;
  c.Background = kCanvasBlack;
  c.DimensionPen = Rgb(0, 200, 255);
  c.DimensionText = Rgb(255, 255, 0);
  c.AnglePen = Rgb(0, 255, 128);
  c.AngleText = Rgb(0, 255, 128);
  c.Box = Rgb(255, 128, 0);
  c.Frame = Rgb(160, 160, 160);
  c.TablePen = kCanvasWhite;
  c.TableText = kCanvasWhite;
  c.VisibleLine = Rgb(255, 64, 64);
  c.HiddenLine = Rgb(128, 128, 128);
  c.MarkPen = Rgb(255, 0, 255);
  c.MarkText = kCanvasWhite;
  c.BendCircle = Rgb(96, 96, 96);
  c.FreeText = kCanvasWhite;
  return c;
}

DrawingColours DrawingColours::Paper() {
  DrawingColours c;
  c.Background = kCanvasWhite;
  c.DimensionPen = kCanvasBlack;
  c.DimensionText = kCanvasBlack;
  c.AnglePen = kCanvasBlack;
  c.AngleText = kCanvasBlack;
  c.Box = kCanvasBlack;
  c.Frame = Rgb(128, 128, 128);
  c.TablePen = kCanvasBlack;
  c.TableText = kCanvasBlack;
  c.VisibleLine = kCanvasBlack;
  c.HiddenLine = Rgb(128, 128, 128);
  c.MarkPen = kCanvasBlack;
  c.MarkText = kCanvasBlack;
  c.BendCircle = Rgb(160, 160, 160);
  c.FreeText = kCanvasBlack;
  return c;
}

void DrawingTextHeights::SetTextHeight(int height) {
  // Clamped to 1..10000, so 0 or a negative height becomes 1; the distance follows at twice the
  // result, for example 75 gives 150.
  TextHeight = std::clamp(height, 1, 10000);
  DimensionDistance = 2 * TextHeight;
}

DrawingTextHeights& DrawingTextSizes() {
  // A function-local static: one instance shared by every sheet, built on first call;
  // ScopedDrawingTextHeight saves and restores it.
  static DrawingTextHeights sizes;
  return sizes;
}

// --- settings ---

DrawingSheet::DrawingSheet() : DrawingSheet(PrintTarget::Paper(Settings())) {}

DrawingSheet::DrawingSheet(PrintTarget target) : LayoutSheet(std::move(target)) {}

void DrawingSheet::SetPaperMode(int mode) {
  // Any mode other than LargePaperMode selects the small paper sizes.
  PaperMode = mode;
}

int DrawingSheet::PaperWidthMm() const {
  return PaperMode == LargePaperMode ? 410 : 285;
}
int DrawingSheet::PaperHeightMm() const {
  return PaperMode == LargePaperMode ? 285 : 195;
}

void DrawingSheet::SetDrawingArea(const PrintRect& area) {
  area_ = area;
  areaSet_ = true;
}

PrintRect DrawingSheet::DrawingArea() const {
  if (areaSet_) return area_;
  // The default area starts at the page's top-left corner and extends 10 units per mm, y
  // decreasing downwards; small paper gives right OriginX + 2850 and bottom -OriginY - 1950.
  return {OriginX, -OriginY, OriginX + 10 * PaperWidthMm(), -OriginY - 10 * PaperHeightMm()};
}

void DrawingSheet::SetColours(const DrawingColours& colours) {
  // The colours are stored even without a canvas; only the pen width and style are reset, its
  // colour is kept.
  Colours = colours;
  Canvas* canvas = GetCanvas();
  if (canvas == nullptr) return;
  CanvasPen pen = canvas->Pen();
  pen.Width = 1;
  pen.Style = CanvasPenStyle::Solid;
  canvas->SetPen(pen);
}

bool DrawingSheet::PushStyle(CanvasColor penColour, CanvasColor fontColour, CanvasPenStyle penStyle,
                             int penWidth) {
  Canvas* canvas = GetCanvas();
  // On a full stack or with no canvas nothing is saved, so a caller that got false must not call
  // PopStyle, or an outer level would be popped.
  if (canvas == nullptr || styleCount_ >= MaxStyles) return false;
  // The current pen colour, font colour, width and style are saved before being overwritten; the
  // index is taken before styleCount_ grows.
  styles_[static_cast<std::size_t>(styleCount_++)] = {canvas->Pen().Color, canvas->Font().Color,
                                                      canvas->Pen().Width, canvas->Pen().Style};
  CanvasPen pen = canvas->Pen();
  pen.Color = penColour;
  pen.Style = penStyle;
  pen.Width = penWidth;
  canvas->SetPen(pen);
  CanvasFont font = canvas->Font();
  font.Color = fontColour;
  canvas->SetFont(font);
  return true;
}

void DrawingSheet::PopStyle() {
  Canvas* canvas = GetCanvas();
  // Popping an empty stack, or without a canvas, does nothing.
  if (canvas == nullptr || styleCount_ == 0) return;
  // The pre-decrement picks the most recently saved entry, so levels restore in reverse order.
  const SavedStyle& saved = styles_[static_cast<std::size_t>(--styleCount_)];
  CanvasPen pen = canvas->Pen();
  pen.Color = saved.Pen;
  pen.Style = saved.Style;
  pen.Width = saved.Width;
  canvas->SetPen(pen);
  CanvasFont font = canvas->Font();
  font.Color = saved.Font;
  canvas->SetFont(font);
}

// --- conversion and helpers ---

bool DrawingSheet::ToSheet(const ModelPoint& point, int& x, int& y) const {
  // Millimetres times 10 give units: with Scale 0.05, OffsetX 25 and X 1000, ux = 10 × (25 + 50) =
  // 750; with Y 1000 and OffsetY 40, uy = 10 × (50 - 40) = 100.
  const double ux = 10.0 * (OffsetX + static_cast<double>(Scale) * point.X);
  const double uy = 10.0 * (static_cast<double>(Scale) * point.Y - OffsetY);
  // Non-finite or oversized values are rejected before rounding, and x and y are left untouched on
  // false.
  if (!std::isfinite(ux) || !std::isfinite(uy) || std::fabs(ux) > kMaxUnits ||
      std::fabs(uy) > kMaxUnits)
    return false;
  // The origin is added after the check, so kMaxUnits bounds the value relative to the origin.
  x = OriginX + Round(ux);
  y = Round(uy) - OriginY;
  return true;
}

bool DrawingSheet::ToSheetInPlane(const ModelPoint& point, int& x, int& y) const {
  // A depth of 0.01 or more, or a NaN depth, fails without converting, leaving x and y untouched.
  return point.Depth < 0.01 && ToSheet(point, x, y);
}

// The drawing texts are heights in units. A target that scales font sizes (the PDF
// writer's are hundredths of an inch) gets the size that comes out at that height,
// stepped past the sizes it maps to its own smaller ones.
int DrawingSheet::FontSizeForHeight(int height) const {
  const PrintTarget& target = Target();
  // A factor of 1, or one that is not positive, means heights are already font sizes.
  if (target.UnitsPerFontSize <= 0.0 || target.UnitsPerFontSize == 1.0) return height;
  // The size is at least 1, then stepped up until the target maps it to itself; height 50 with 2
  // units per size starts at 25.
  int size = std::max(1, Round(height / target.UnitsPerFontSize));
  while (target.MappedFontSize(size) != size) ++size;
  return size;
}

int DrawingSheet::BarLineWidth() const {
  // The diameter becomes units on the sheet: 16 mm at 0.05 gives 8; clamped to 1..1000, so a
  // diameter of 0 draws width 1.
  const double width = BarDiameter * static_cast<double>(Scale) * 10.0;
  return std::clamp(Round(width), 1, 1000);
}

int DrawingSheet::StandOffJitter() {
  // Uniform over -8..7 inclusive, drawn from the member engine, so SeedStandOff makes the sequence
  // repeatable.
  std::uniform_int_distribution<int> jitter(-8, 7);
  return jitter(standOffRandom_);
}

int DrawingSheet::UxUnits(int x) const {
  // A negative UX value is a position in units right of the origin.
  return -std::max(0, x - OriginX);
}

void DrawingSheet::PrintTextCell(int x, int top, int height, int columns,
                                 std::string_view alignment, const std::string& text,
                                 int fontHeight, bool avoidOverlap) {
  // The alignment token goes between the height and the h0 v0 fields; the four numbers fill UX,
  // UY, H and W in order.
  std::string layout = "UX%d UY%d H%d " + std::string(alignment) + " h0 v0 W%d *&S* ";
  // Adding OriginY undoes the origin subtracted from sheet y.
  layout = FillValues(FillNumbers(layout, {UxUnits(x), top + OriginY, height, columns}), {text});
  PrintLine(FontSizeForHeight(fontHeight), layout, avoidOverlap);
}

// --- lines, boxes and texts ---

void DrawingSheet::DrawPolyline(std::span<const ModelPoint> points, double depth) {
  Canvas* canvas = GetCanvas();
  if (canvas == nullptr) return;
  // Only a negative depth is hidden; 0, positive and NaN depths draw visible.
  const bool hidden = depth < 0.0;
  StyleScope style(*this, hidden ? Colours.HiddenLine : Colours.VisibleLine, canvas->Font().Color,
                   hidden ? CanvasPenStyle::Dash : CanvasPenStyle::Solid,
                   hidden ? 1 : BarLineWidth());
  for (const SheetSegment& segment : SheetSegments(*this, points))
    canvas->Line(segment.X1, segment.Y1, segment.X2, segment.Y2);
}

void DrawingSheet::DrawNumberedPolyline(std::span<const ModelPoint> points, int number) {
  Canvas* canvas = GetCanvas();
  if (canvas == nullptr) return;
  StyleScope style(*this, Colours.TablePen, Colours.TableText, CanvasPenStyle::Solid, 3);
  const std::vector<SheetSegment> segments = SheetSegments(*this, points);
  for (const SheetSegment& segment : segments)
    canvas->Line(segment.X1, segment.Y1, segment.X2, segment.Y2);
  // With no drawable segment the number is not written.
  if (segments.empty()) return;
  const std::string text = std::to_string(number);
  const int h = TextHeight();
  const int length = static_cast<int>(text.size());
  // The number goes at the midpoint of the first and the last segment; with a single segment the
  // break keeps it from printing twice.
  for (const SheetSegment& segment : {segments.front(), segments.back()}) {
    const int x = (segment.X1 + segment.X2) / 2;
    const int y = (segment.Y1 + segment.Y2) / 2;
    // The cell starts 11 units per character left of the midpoint and its top half a text height
    // above it; "12" at x 500 starts at 478.
    PrintTextCell(x - 11 * length, y + h / 2, h, length, "PMC*", text, h, true);
    if (segments.size() == 1) break;
  }
}

void DrawingSheet::DrawBendCircle(const ModelPoint& centre, double radiusMm) {
  Canvas* canvas = GetCanvas();
  int x = 0, y = 0;
  if (canvas == nullptr || !ToSheet(centre, x, y)) return;
  const double radius = radiusMm * static_cast<double>(Scale) * 10.0;
  // A radius below 1 unit, NaN or beyond kMaxUnits draws nothing; 40 mm at 0.05 gives 20 units.
  if (!(radius >= 1.0) || radius > kMaxUnits) return;
  const int r = Round(radius);
  StyleScope style(*this, Colours.BendCircle, canvas->Font().Color, CanvasPenStyle::Dot, 1);
  ClearBrushScope brush(canvas);
  // The top is y + r and the bottom y - r because sheet y goes up.
  canvas->Ellipse(x - r, y + r, x + r, y - r);
}

void DrawingSheet::DrawBox(double leftMm, double topMm, double rightMm, double bottomMm) {
  Canvas* canvas = GetCanvas();
  if (canvas == nullptr) return;
  for (double mm : {leftMm, topMm, rightMm, bottomMm}) {
    // Any non-finite or oversized side cancels the whole box.
    if (!std::isfinite(mm) || std::fabs(mm * 10.0) > kMaxUnits) return;
  }
  StyleScope style(*this, Colours.Box, canvas->Font().Color, CanvasPenStyle::Solid, 1);
  ClearBrushScope brush(canvas);
  // Sheet millimetres, not model ones, so Scale does not apply; downward values are negated
  // against -OriginY.
  canvas->Rectangle(OriginX + Round(10.0 * leftMm), -OriginY - Round(10.0 * topMm),
                    OriginX + Round(10.0 * rightMm), -OriginY - Round(10.0 * bottomMm));
}

void DrawingSheet::DrawPaperFrame(int widthMm, int heightMm) {
  Canvas* canvas = GetCanvas();
  if (canvas == nullptr) return;
  // A negative size takes the paper's, then the mm are clamped to 0..10000 and turned into units;
  // -1 on the large paper gives 4100.
  const int width = 10 * std::clamp(widthMm < 0 ? PaperWidthMm() : widthMm, 0, 10000);
  const int height = 10 * std::clamp(heightMm < 0 ? PaperHeightMm() : heightMm, 0, 10000);
  StyleScope style(*this, Colours.Frame, canvas->Font().Color, CanvasPenStyle::Solid, 1);
  const int left = OriginX;
  const int top = -OriginY;
  // Every 500 units (50 mm) gets a 40-unit tick, other multiples of 100 a 15-unit one.
  auto tick = [](int at) { return at % 500 == 0 ? 40 : 15; };
  // The edge lines start 70 units from the corner, leaving it open; the ticks still begin at 100.
  if (width > 70) canvas->Line(left + 70, top, left + width, top);
  for (int x = 100; x <= width; x += 100) canvas->Line(left + x, top, left + x, top - tick(x));
  if (height > 70) canvas->Line(left, top - 70, left, top - height);
  for (int y = 100; y <= height; y += 100) canvas->Line(left, top - y, left + tick(y), top - y);
}

void DrawingSheet::DrawText(int x, int y, std::string_view text) {
  if (GetCanvas() == nullptr || text.empty()) return;
  StyleScope style(*this, Colours.DimensionPen, Colours.DimensionText, CanvasPenStyle::Solid, 1);
  const int h = TextHeight();
  // |y| is taken in long long, so INT_MIN does not overflow, and capped at kMaxUnits; y of 300 and
  // -300 both land at -300 - OriginY.
  const int below =
      static_cast<int>(std::min<long long>(std::llabs(y), static_cast<long long>(kMaxUnits)));
  // A negative x becomes 0 before the origin is added, and the cell is as many columns wide as the
  // text has bytes.
  PrintTextCell(OriginX + std::max(0, x), -below - OriginY, h, static_cast<int>(text.size()),
                "PUL*", std::string(text), h, false);
}

}  // namespace koltra
