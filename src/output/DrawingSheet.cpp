// The drawing surface of a bar drawing and the sheet of one schedule row.
#include "output/DrawingSheet.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/Encoding.h"
#include "core/FortPageGlobals.h"
#include "core/Settings.h"
#include "shapes/EngineRow.h"
#include "shapes/ShapeMath.h"

namespace koltra {
namespace {

constexpr int kColumnUnits = 22;
// Sheet positions beyond a kilometre are not drawn.
constexpr double kMaxUnits = 1.0e7;
constexpr char kDegree = '\xB0';
constexpr std::string_view kTextCell = "UX%d UY%d H%d PMC* h0 v0 W%d *&S* ";

constexpr CanvasColor Rgb(int r, int g, int b) {
  return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)};
}

int Round(double value) {
  return RoundToIntSafe(value);
}

double Radians(double degrees) {
  return degrees * std::numbers::pi / 180.0;
}
double Degrees(double radians) {
  return radians * 180.0 / std::numbers::pi;
}

struct Vec {
  double x = 0.0;
  double y = 0.0;
};
Vec operator+(Vec a, Vec b) {
  return {a.x + b.x, a.y + b.y};
}
Vec operator-(Vec a, Vec b) {
  return {a.x - b.x, a.y - b.y};
}
Vec operator*(double f, Vec a) {
  return {f * a.x, f * a.y};
}
double Dot(Vec a, Vec b) {
  return a.x * b.x + a.y * b.y;
}
double Norm(Vec a) {
  return std::hypot(a.x, a.y);
}
// `a` scaled to length 1, or `fallback` when it has no length.
Vec Unit(Vec a, Vec fallback) {
  const double n = Norm(a);
  return n > 1e-9 ? (1.0 / n) * a : fallback;
}

// The layout's text of a value; every "*" becomes "‡" so it cannot end the cell.
std::string CellText(std::string_view text) {
  return LayoutSheet::ProtectStars(text);
}

// Fills the "&S" holes from the left, however many there are.
std::string FillAll(std::string layout, const std::vector<std::string>& values) {
  std::size_t at = 0;
  for (const std::string& value : values) {
    const std::size_t hole = layout.find("&S", at);
    if (hole == std::string::npos) break;
    const std::string text = CellText(value);
    layout.replace(hole, 2, text);
    at = hole + text.size();
  }
  return layout;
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

struct NamedCode {
  int Code;
  const char* Name;
};
constexpr NamedCode kLengthNames[] = {{800, "a"}, {750, "b"}, {700, "c"}, {650, "d"},
                                      {600, "e"}, {550, "f"}, {500, "g"}};
constexpr NamedCode kAngleNames[] = {{450, "x:u\xB0"}, {180, "y:180\xB0"}, {30, "v\xB0"},
                                     {60, "s\xB0"},    {90, "t\xB0"},      {120, "u\xB0"}};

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
  TextHeight = std::clamp(height, 1, 10000);
  DimensionDistance = 2 * TextHeight;
}

DrawingTextHeights& DrawingTextSizes() {
  static DrawingTextHeights sizes;
  return sizes;
}

// --- settings ---

DrawingSheet::DrawingSheet() : DrawingSheet(PrintTarget::Paper(Settings())) {}

DrawingSheet::DrawingSheet(PrintTarget target) : LayoutSheet(std::move(target)) {}

void DrawingSheet::SetPaperMode(int mode) {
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
  return {OriginX, -OriginY, OriginX + 10 * PaperWidthMm(), -OriginY - 10 * PaperHeightMm()};
}

void DrawingSheet::SetColours(const DrawingColours& colours) {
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
  if (canvas == nullptr || styleCount_ >= MaxStyles) return false;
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
  if (canvas == nullptr || styleCount_ == 0) return;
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
  const double ux = 10.0 * (OffsetX + static_cast<double>(Scale) * point.X);
  const double uy = 10.0 * (static_cast<double>(Scale) * point.Y - OffsetY);
  if (!std::isfinite(ux) || !std::isfinite(uy) || std::fabs(ux) > kMaxUnits ||
      std::fabs(uy) > kMaxUnits)
    return false;
  x = OriginX + Round(ux);
  y = Round(uy) - OriginY;
  return true;
}

bool DrawingSheet::ToSheetInPlane(const ModelPoint& point, int& x, int& y) const {
  return point.Depth < 0.01 && ToSheet(point, x, y);
}

// The drawing texts are heights in units. A target that scales font sizes (the PDF
// writer's are hundredths of an inch) gets the size that comes out at that height,
// stepped past the sizes it maps to its own smaller ones.
int DrawingSheet::FontSizeForHeight(int height) const {
  const PrintTarget& target = Target();
  if (target.UnitsPerFontSize <= 0.0 || target.UnitsPerFontSize == 1.0) return height;
  int size = std::max(1, Round(height / target.UnitsPerFontSize));
  while (target.MappedFontSize(size) != size) ++size;
  return size;
}

int DrawingSheet::BarLineWidth() const {
  const double width = BarDiameter * static_cast<double>(Scale) * 10.0;
  return std::clamp(Round(width), 1, 1000);
}

int DrawingSheet::StandOffJitter() {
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
  std::string layout = "UX%d UY%d H%d " + std::string(alignment) + " h0 v0 W%d *&S* ";
  layout = FillAll(FillNumbers(layout, {UxUnits(x), top + OriginY, height, columns}), {text});
  PrintLine(FontSizeForHeight(fontHeight), layout, avoidOverlap);
}

// --- primitives ---

void DrawingSheet::DrawPolyline(std::span<const ModelPoint> points, double depth) {
  Canvas* canvas = GetCanvas();
  if (canvas == nullptr) return;
  const bool hidden = depth < 0.0;
  StyleScope style(*this, hidden ? Colours.HiddenLine : Colours.VisibleLine, canvas->Font().Color,
                   hidden ? CanvasPenStyle::Dash : CanvasPenStyle::Solid,
                   hidden ? 1 : BarLineWidth());
  bool havePrevious = false;
  int px = 0, py = 0;
  for (const ModelPoint& point : points) {
    int x = 0, y = 0;
    if (!ToSheet(point, x, y)) {
      havePrevious = false;
      continue;
    }
    if (havePrevious) canvas->Line(px, py, x, y);
    px = x;
    py = y;
    havePrevious = true;
  }
}

void DrawingSheet::DrawTick(int x, int y, double angle) {
  Canvas* canvas = GetCanvas();
  if (canvas == nullptr) return;
  const CanvasPen saved = canvas->Pen();
  CanvasPen thick = saved;
  thick.Width = 3;
  canvas->SetPen(thick);
  const int dx = Round(10.0 * std::cos(Radians(angle)));
  const int dy = Round(10.0 * std::sin(Radians(angle)));
  canvas->Line(x - dx, y - dy, x + dx, y + dy);
  canvas->SetPen(saved);
}

void DrawingSheet::DrawLinearDimension(int x1, int y1, std::string_view text, int value, int yLine,
                                       int y2, int x2) {
  Canvas* canvas = GetCanvas();
  if (canvas == nullptr || value == 0) return;
  StyleScope style(*this, Colours.DimensionPen, Colours.DimensionText, CanvasPenStyle::Solid, 1);
  // Extension lines run from 5 units off each point to 15 units past the line.
  for (const auto& [x, y] : {std::pair{x1, y1}, std::pair{x2, y2}}) {
    const int toward = yLine >= y ? 1 : -1;
    canvas->Line(x, y + 5 * toward, x, yLine + 15 * toward);
  }
  const int left = std::min(x1, x2);
  canvas->Line(left - 15, yLine, std::max(x1, x2) + 15, yLine);
  DrawTick(x1, yLine, 45.0);
  DrawTick(x2, yLine, 45.0);

  const int h = TextHeight();
  const int column = std::max(0, (left - OriginX) / kColumnUnits);
  const int columns = std::max(0, Round(std::fabs(static_cast<double>(value)) *
                                        static_cast<double>(Scale) * 10.0 / kColumnUnits));
  const std::string label = text.empty() ? std::to_string(value) : std::string(text);
  const std::string layout =
      FillAll(FillNumbers(kTextCell, {column, yLine + OriginY + h, h, columns}), {label});
  PrintLine(FontSizeForHeight(h), layout, true);
}

void DrawingSheet::DrawVerticalDimension(int x1, int y1, std::string_view text, int value,
                                         int xLine, int x2, int y2) {
  Canvas* canvas = GetCanvas();
  if (canvas == nullptr || value == 0) return;
  const long long magnitude = std::llabs(static_cast<long long>(value));
  StyleScope style(*this, Colours.DimensionPen, Colours.DimensionText, CanvasPenStyle::Solid, 1);
  for (const auto& [x, y] : {std::pair{x1, y1}, std::pair{x2, y2}}) {
    const int toward = xLine >= x ? 1 : -1;
    canvas->Line(x + 5 * toward, y, xLine + 15 * toward, y);
  }
  canvas->Line(xLine, std::min(y1, y2) - 15, xLine, std::max(y1, y2) + 15);
  DrawTick(xLine, y1, 135.0);
  DrawTick(xLine, y2, 135.0);

  // The text reads upwards left of the line, centred on it for its length.
  const int h = TextHeight();
  const std::string label = text.empty() ? std::to_string(magnitude) : std::string(text);
  const int length = static_cast<int>(label.size());
  const int middle = static_cast<int>((static_cast<long long>(y1) + y2) / 2);
  PrintTextCell(xLine - Round(1.2 * h), middle - kColumnUnits * length / 2, h, length, "PMC*",
                "\\\\ 90" + label, h, true);
}

void DrawingSheet::DrawAlignedDimension(int x1, int y1, int value, int refX, int refY, int x2,
                                        int y2) {
  Canvas* canvas = GetCanvas();
  if (canvas == nullptr || value == 0) return;
  std::string text;
  int fontHeight = TextHeight();
  if (UseLetters) {
    text = DimensionName(value, false);
    if (text == "-") return;
    fontHeight *= 2;
  } else {
    text = std::to_string(value);
  }

  if (x2 < x1 || (x2 == x1 && y2 < y1)) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const double theta = x1 == x2 ? 90.0 : Degrees(std::atan2(y2 - y1, x2 - x1));
  const Vec along{std::cos(Radians(theta)), std::sin(Radians(theta))};
  const Vec normal{-along.y, along.x};
  const Vec p1{static_cast<double>(x1), static_cast<double>(y1)};
  const Vec p2{static_cast<double>(x2), static_cast<double>(y2)};

  // Of the two parallels at the stand-off, the one farther from the reference point.
  const double standOff = DrawingTextSizes().DimensionDistance + StandOffJitter();
  const double refSide =
      Dot(Vec{static_cast<double>(refX), static_cast<double>(refY)} - p1, normal);
  const double side = refSide > 0.0 ? -1.0 : 1.0;
  const Vec away = side * normal;
  const Vec a = p1 + standOff * away;
  const Vec b = p2 + standOff * away;

  StyleScope style(*this, Colours.DimensionPen, Colours.DimensionText, CanvasPenStyle::Solid, 1);
  const Vec lineStart = a - 15.0 * along;
  const Vec lineEnd = b + 15.0 * along;
  canvas->Line(Round(lineStart.x), Round(lineStart.y), Round(lineEnd.x), Round(lineEnd.y));
  DrawTick(Round(a.x), Round(a.y), theta + 45.0);
  DrawTick(Round(b.x), Round(b.y), theta + 45.0);
  for (const auto& [point, foot] : {std::pair{p1, a}, std::pair{p2, b}}) {
    const Vec from = point + 5.0 * away;
    const Vec to = foot + 15.0 * away;
    canvas->Line(Round(from.x), Round(from.y), Round(to.x), Round(to.y));
  }

  // The text runs along the line, its cell's corner 1.2 font heights beyond it.
  const Vec corner = 0.5 * (a + b) + (1.2 * fontHeight) * away;
  const std::string cellText = "\\\\" + PadLeft(std::to_string(Round(theta)), 3) + text;
  PrintTextCell(Round(corner.x), Round(corner.y), fontHeight, 1, "PMC*", cellText, fontHeight,
                true);
}

void DrawingSheet::DrawSegmentDimensions(std::span<const ModelPoint> points,
                                         std::span<const int> letterCodes) {
  const std::size_t count = points.size();
  for (std::size_t i = 0; i + 1 < count; ++i) {
    const ModelPoint& p = points[i];
    const ModelPoint& q = points[i + 1];
    if (p.Depth > 0.0 || q.Depth > 0.0) continue;
    int value = Round(std::hypot(q.X - p.X, q.Y - p.Y));
    if (UseLetters && i < letterCodes.size()) value = letterCodes[i];

    // The dimension stands away from the chain's next point in the plane, or from the
    // point before the last pair; a lone segment takes the side above.
    ModelPoint reference{(p.X + q.X) / 2.0, (p.Y + q.Y) / 2.0, 0.0};
    if (i + 2 < count) {
      reference = points[i + 2];
      if (reference.Depth > 0.0 && i + 3 < count) reference = points[i + 3];
    } else if (i > 0) {
      reference = points[i - 1];
    }
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0, rx = 0, ry = 0;
    if (!ToSheet(p, x1, y1) || !ToSheet(q, x2, y2) || !ToSheet(reference, rx, ry)) continue;
    DrawAlignedDimension(x1, y1, value, rx, ry, x2, y2);
  }
}

void DrawingSheet::DrawAngleMark(int x1, int y1, int extension, int angle, int x2, int y2, int xV,
                                 int yV, int letterCode) {
  Canvas* canvas = GetCanvas();
  if (canvas == nullptr || (x1 == xV && y1 == yV)) return;
  std::string text;
  int fontHeight = TextHeight();
  if (UseLetters) {
    text = DimensionName(letterCode >= 0 ? letterCode : angle, true);
    fontHeight *= 2;
  } else {
    text = std::to_string(angle) + kDegree;
  }

  StyleScope style(*this, Colours.AnglePen, Colours.AngleText, CanvasPenStyle::Solid, 1);
  auto line = [canvas](Vec from, Vec to) {
    canvas->Line(Round(from.x), Round(from.y), Round(to.x), Round(to.y));
  };
  const Vec v{static_cast<double>(xV), static_cast<double>(yV)};
  Vec p1{static_cast<double>(x1), static_cast<double>(y1)};
  Vec p2{static_cast<double>(x2), static_cast<double>(y2)};
  Vec anchor = v;

  if (angle < 161) {
    const int opening = std::max(0, angle);  // the legs' angle, 0..160
    double legLength = Norm(p1 - v);
    const int half = extension / 2;
    if (legLength > 0.0) {
      const double grow = half / legLength;
      p1 = p1 + grow * (p1 - v);
      p2 = p2 + grow * (p2 - v);
      legLength += half;
    }
    const Vec middle{std::trunc((p1.x + p2.x) / 2.0), std::trunc((p1.y + p2.y) / 2.0)};
    const Vec towardMiddle = Unit(middle - v, Unit(p1 - v, {1.0, 0.0}));
    // The lines square to the legs meet at Q, on the bisector.
    const Vec q = v + (legLength / std::cos(Radians(opening / 2.0))) * towardMiddle;
    const Vec e = q + 60.0 * Unit(q - p1, towardMiddle);
    line(p1, e);
    line(q, p2);
    const double radius = Norm(e - q);
    const Vec f = q + radius * Unit(p2 - q, Unit(e - q, {1.0, 0.0}));
    Vec previous = e;
    for (int k = 1; k <= 8; ++k) {
      const Vec chord = e + (k / 8.0) * (f - e);
      const Vec onArc = q + radius * Unit(chord - q, Unit(previous - q, {1.0, 0.0}));
      line(previous, onArc);
      previous = onArc;
    }
    anchor = q + (radius + 40.0) * Unit(0.5 * (e + f) - q, towardMiddle);
  } else {
    line(v, p1);
    line(v, p2);
  }
  if (text == "-") return;

  // The cell is as many columns as the text has characters, centred on the anchor.
  const int length = static_cast<int>(text.size());
  const int fontSize = FontSizeForHeight(fontHeight);
  canvas->SetFontHeight(std::max(1, Target().FontHeight(fontSize)));
  const int textHeight = canvas->TextHeight(Cp1252ToUtf8(text));
  PrintTextCell(Round(anchor.x) - 11 * length, Round(anchor.y) + textHeight / 2, textHeight, length,
                "PMC*", text, fontHeight, true);
}

void DrawingSheet::DrawBendAngles(std::span<const DrawingBend> bends, double extensionMm) {
  const int extension = Round(extensionMm * static_cast<double>(Scale) * 10.0);
  for (const DrawingBend& bend : bends) {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0, xV = 0, yV = 0;
    if (!ToSheet(bend.Start, x1, y1) || !ToSheet(bend.End, x2, y2) || !ToSheet(bend.Corner, xV, yV))
      continue;
    const Vec leg1{bend.Start.X - bend.Corner.X, bend.Start.Y - bend.Corner.Y};
    const Vec leg2{bend.End.X - bend.Corner.X, bend.End.Y - bend.Corner.Y};
    const double cross = leg1.x * leg2.y - leg1.y * leg2.x;
    const int angle = Round(std::fabs(Degrees(std::atan2(cross, Dot(leg1, leg2)))));
    DrawAngleMark(x1, y1, extension, angle, x2, y2, xV, yV, bend.LetterCode);
  }
}

void DrawingSheet::DrawBendCircle(const ModelPoint& centre, double radiusMm) {
  Canvas* canvas = GetCanvas();
  int x = 0, y = 0;
  if (canvas == nullptr || !ToSheet(centre, x, y)) return;
  const double radius = radiusMm * static_cast<double>(Scale) * 10.0;
  if (!(radius >= 1.0) || radius > kMaxUnits) return;
  const int r = Round(radius);
  StyleScope style(*this, Colours.BendCircle, canvas->Font().Color, CanvasPenStyle::Dot, 1);
  ClearBrushScope brush(canvas);
  canvas->Ellipse(x - r, y + r, x + r, y - r);
}

void DrawingSheet::DrawOverallDimensions(const ModelPoint& xFrom, const ModelPoint& yFrom,
                                         const ModelPoint& yTo, const ModelPoint& xTo) {
  ClearBrushScope brush(GetCanvas());
  int ax = 0, ay = 0, bx = 0, by = 0;
  if (ToSheetInPlane(xFrom, ax, ay) && ToSheetInPlane(xTo, bx, by))
    DrawLinearDimension(ax, ay, "", Round(xTo.X - xFrom.X), ExtentTop + 30, by, bx);
  if (ToSheetInPlane(yFrom, ax, ay) && ToSheetInPlane(yTo, bx, by))
    DrawVerticalDimension(ax, ay, "", Round(yTo.Y - yFrom.Y), ExtentLeft - 30, bx, by);
}

void DrawingSheet::DrawChainDimensions(std::span<const ModelPoint> xPoints,
                                       std::span<const ModelPoint> yPoints, bool combineEqual) {
  ClearBrushScope brush(GetCanvas());
  DrawChain(xPoints, true, combineEqual);
  DrawChain(yPoints, false, combineEqual);
}

void DrawingSheet::DrawChain(std::span<const ModelPoint> points, bool alongX, bool combineEqual) {
  struct Position {
    double Model;
    int X;
    int Y;
  };
  const double unitsPerMm = static_cast<double>(Scale) * 10.0;
  if (!(unitsPerMm > 0.0)) return;
  std::vector<Position> positions;
  for (const ModelPoint& point : points) {
    Position position{alongX ? point.X : point.Y, 0, 0};
    if (ToSheetInPlane(point, position.X, position.Y)) positions.push_back(position);
  }
  std::stable_sort(positions.begin(), positions.end(),
                   [](const Position& a, const Position& b) { return a.Model < b.Model; });
  positions.erase(std::unique(positions.begin(), positions.end(),
                              [](const Position& a, const Position& b) {
                                return Round(a.Model) == Round(b.Model);
                              }),
                  positions.end());
  if (positions.size() < 2) return;

  std::vector<int> spacings;
  for (std::size_t i = 0; i + 1 < positions.size(); ++i) {
    const int delta =
        alongX ? positions[i + 1].X - positions[i].X : positions[i + 1].Y - positions[i].Y;
    spacings.push_back(Round(delta / unitsPerMm));
  }
  auto draw = [&](const Position& from, const Position& to, const std::string& text, int value) {
    if (alongX)
      DrawLinearDimension(from.X, from.Y, text, value, ExtentTop + 100, to.Y, to.X);
    else
      DrawVerticalDimension(from.X, from.Y, text, value, ExtentLeft - 100, to.X, to.Y);
  };
  for (std::size_t i = 0; i < spacings.size();) {
    std::size_t last = i;
    if (combineEqual) {
      while (last + 1 < spacings.size() && spacings[last + 1] == spacings[i]) ++last;
    }
    const int runLength = static_cast<int>(last - i + 1);
    const int spacing = spacings[i];
    if (runLength > 1) {
      const int total = runLength * spacing;
      draw(positions[i], positions[last + 1],
           std::to_string(runLength) + "x" + std::to_string(spacing) + "=" + std::to_string(total),
           total);
    } else {
      draw(positions[i], positions[i + 1], "", spacing);
    }
    i = last + 1;
  }
}

void DrawingSheet::DrawNumberedPolyline(std::span<const ModelPoint> points, int number) {
  Canvas* canvas = GetCanvas();
  if (canvas == nullptr) return;
  StyleScope style(*this, Colours.TablePen, Colours.TableText, CanvasPenStyle::Solid, 3);
  struct Segment {
    int X1, Y1, X2, Y2;
  };
  std::vector<Segment> segments;
  bool havePrevious = false;
  int px = 0, py = 0;
  for (const ModelPoint& point : points) {
    int x = 0, y = 0;
    if (!ToSheet(point, x, y)) {
      havePrevious = false;
      continue;
    }
    if (havePrevious) {
      canvas->Line(px, py, x, y);
      segments.push_back({px, py, x, y});
    }
    px = x;
    py = y;
    havePrevious = true;
  }
  if (segments.empty()) return;
  const std::string text = std::to_string(number);
  const int h = TextHeight();
  const int length = static_cast<int>(text.size());
  for (const Segment& segment : {segments.front(), segments.back()}) {
    const int x = (segment.X1 + segment.X2) / 2;
    const int y = (segment.Y1 + segment.Y2) / 2;
    PrintTextCell(x - 11 * length, y + h / 2, h, length, "PMC*", text, h, true);
    if (segments.size() == 1) break;
  }
}

void DrawingSheet::DrawBox(double leftMm, double topMm, double rightMm, double bottomMm) {
  Canvas* canvas = GetCanvas();
  if (canvas == nullptr) return;
  for (double mm : {leftMm, topMm, rightMm, bottomMm}) {
    if (!std::isfinite(mm) || std::fabs(mm * 10.0) > kMaxUnits) return;
  }
  StyleScope style(*this, Colours.Box, canvas->Font().Color, CanvasPenStyle::Solid, 1);
  ClearBrushScope brush(canvas);
  canvas->Rectangle(OriginX + Round(10.0 * leftMm), -OriginY - Round(10.0 * topMm),
                    OriginX + Round(10.0 * rightMm), -OriginY - Round(10.0 * bottomMm));
}

// --- marks ---

bool DrawingSheet::AddMark(std::string_view text, const ModelPoint& point, int total) {
  const std::string trimmed = Trim(text);
  for (DrawingMark& label : Marks) {
    if (label.Text == trimmed) {
      label.AddPoint(point);
      return true;
    }
  }
  if (MarkCount() >= MaxMarks) return false;
  Marks.emplace_back(trimmed, total);
  Marks.back().AddPoint(point);
  return true;
}

void DrawingSheet::DrawMarks() {
  Canvas* canvas = GetCanvas();
  if (canvas == nullptr || Marks.empty()) return;
  std::vector<const DrawingMark*> ordered;
  for (const DrawingMark& label : Marks) ordered.push_back(&label);
  std::stable_sort(ordered.begin(), ordered.end(), [](const DrawingMark* a, const DrawingMark* b) {
    return a->MeanHeight() > b->MeanHeight();
  });

  StyleScope style(*this, Colours.MarkPen, Colours.MarkText, CanvasPenStyle::Solid, 1);
  const PrintRect area = DrawingArea();
  const int areaHeight = area.Top - area.Bottom;
  const int column = std::max(0, (area.Right - OriginX) / kColumnUnits + 1);
  const int boxLeft = OriginX + kColumnUnits * column;
  const int h = TextHeight();
  const int count = static_cast<int>(ordered.size());
  for (int i = 0; i < count; ++i) {
    const DrawingMark& label = *ordered[static_cast<std::size_t>(i)];
    const bool split = !label.Text.empty() && label.Text[0] == '\\';
    const int boxHeight = (split ? 2 * h : h) + 20;
    // Box centres spread from 10 % to 90 % of the area's height; one box at mid-height.
    const double centre = count == 1
                              ? area.Top - areaHeight / 2.0
                              : area.Top - 0.1 * areaHeight - 0.8 * areaHeight * i / (count - 1);
    const int boxTop = Round(centre) + boxHeight / 2;

    std::vector<std::string> texts(4);
    const std::string points = std::to_string(label.Points.size());
    if (split) {
      std::vector<std::string> parts;
      std::size_t start = 1;
      for (;;) {
        const std::size_t next = label.Text.find('\\', start);
        parts.push_back(
            label.Text.substr(start, next == std::string::npos ? std::string::npos : next - start));
        if (next == std::string::npos) break;
        start = next + 1;
      }
      parts.resize(std::max<std::size_t>(parts.size(), 3));
      texts = {parts[0], parts[1], "(" + points + " st)", parts[2]};
    } else {
      texts = {label.Text, "(" + points + "  av " + std::to_string(label.Total) + ")", "", ""};
    }
    const std::string layout =
        FillAll(FillNumbers("UX%d UY%d H%d PUL* h2 v2 W8 *&S* PUR* *&S* PDL* *&S* PDR* *&S* ",
                            {column, boxTop + OriginY, boxHeight}),
                texts);
    PrintLine(FontSizeForHeight(h), layout, false);
    DrawLeaders(label, boxLeft, boxTop, boxHeight);
  }
}

// Leaders from the attached points to the box: along a vertical trunk when the points
// stand in a column, along a horizontal one when they stand in a row, otherwise
// straight to the box's nearer left corner. Each point gets a small circle.
void DrawingSheet::DrawLeaders(const DrawingMark& label, int boxLeft, int boxTop, int boxHeight) {
  Canvas* canvas = GetCanvas();
  struct Point {
    int X, Y;
  };
  std::vector<Point> points;
  for (const ModelPoint& model : label.Points) {
    Point point{};
    if (ToSheet(model, point.X, point.Y)) points.push_back(point);
  }
  if (points.empty()) return;
  constexpr int kSameLine = 50;  // 5 mm on the sheet
  const int boxMiddle = boxTop - boxHeight / 2;
  bool column = true, row = true;
  int minX = points.front().X, maxX = minX, minY = points.front().Y, maxY = minY;
  for (const Point& point : points) {
    column = column && std::abs(point.X - points.front().X) <= kSameLine;
    row = row && std::abs(point.Y - points.front().Y) <= kSameLine;
    minX = std::min(minX, point.X);
    maxX = std::max(maxX, point.X);
    minY = std::min(minY, point.Y);
    maxY = std::max(maxY, point.Y);
  }

  {
    ClearBrushScope brush(canvas);
    for (const Point& point : points)
      canvas->Ellipse(point.X - 7, point.Y + 7, point.X + 7, point.Y - 7);
  }
  if (column) {
    const int trunk = maxX + (boxLeft - maxX) / 2;
    for (const Point& point : points) canvas->Line(point.X, point.Y, trunk, point.Y);
    canvas->Line(trunk, std::min(minY, boxMiddle), trunk, std::max(maxY, boxMiddle));
    canvas->Line(trunk, boxMiddle, boxLeft, boxMiddle);
  } else if (row) {
    for (const Point& point : points) canvas->Line(point.X, point.Y, point.X, boxMiddle);
    canvas->Line(minX, boxMiddle, boxLeft, boxMiddle);
  } else {
    for (const Point& point : points) {
      const int cornerY = point.Y >= boxMiddle ? boxTop : boxTop - boxHeight;
      canvas->Line(point.X, point.Y, boxLeft, cornerY);
    }
  }
}

// --- paper, texts and the sheet ---

void DrawingSheet::DrawPaperFrame(int widthMm, int heightMm) {
  Canvas* canvas = GetCanvas();
  if (canvas == nullptr) return;
  const int width = 10 * std::clamp(widthMm < 0 ? PaperWidthMm() : widthMm, 0, 10000);
  const int height = 10 * std::clamp(heightMm < 0 ? PaperHeightMm() : heightMm, 0, 10000);
  StyleScope style(*this, Colours.Frame, canvas->Font().Color, CanvasPenStyle::Solid, 1);
  const int left = OriginX;
  const int top = -OriginY;
  auto tick = [](int at) { return at % 500 == 0 ? 40 : 15; };
  if (width > 70) canvas->Line(left + 70, top, left + width, top);
  for (int x = 100; x <= width; x += 100) canvas->Line(left + x, top, left + x, top - tick(x));
  if (height > 70) canvas->Line(left, top - 70, left, top - height);
  for (int y = 100; y <= height; y += 100) canvas->Line(left, top - y, left + tick(y), top - y);
}

void DrawingSheet::DrawText(int x, int y, std::string_view text) {
  if (GetCanvas() == nullptr || text.empty()) return;
  StyleScope style(*this, Colours.DimensionPen, Colours.DimensionText, CanvasPenStyle::Solid, 1);
  const int h = TextHeight();
  const int below =
      static_cast<int>(std::min<long long>(std::llabs(y), static_cast<long long>(kMaxUnits)));
  PrintTextCell(OriginX + std::max(0, x), -below - OriginY, h, static_cast<int>(text.size()),
                "PUL*", std::string(text), h, false);
}

void DrawingSheet::PrintRowSheet(const EngineRow& shapeResult, std::string_view infoText,
                                 bool noValues) {
  if (GetCanvas() == nullptr) return;
  StyleScope style(*this, Colours.TablePen, Colours.TableText, CanvasPenStyle::Solid, 1);
  PrintLine(26,
            FillNumbers("UX8 UY%d PMC* H%d h0 v0 W3 *TYP* W6 *NUMMER* W7 *ST\xC5L\xA3SORT* "
                        "W2 *\xD8\xA3mm* W5 *KLIPP\xA3L\xC4NGD* W2 *\xC4* W5 *a* W5 *b* W5 *c* "
                        "W5 *d* W5 *e* W5 *f* W5 *g* W2 *\xC4* W5 *x* W5 *y* W3 *v* W3 *s* "
                        "W3 *t* W3 *u* W3 *R* W3 *\xC4K\xA3R* W5 *LAST\xA3"
                        "BREDD* W5 *LAST\xA3L\xC4NGD* W5 *VIKT* W4 *BPP1* W4 *BPP2* "
                        "W8 *RITNINGS\xA3SKALA* ",
                        {TopY, 60}),
            false);

  std::vector<std::string> values(28);
  values[0] = shapeResult.FieldText(0);
  if (!noValues) {
    values[1] =
        Trim(shapeResult.MarkText).empty() ? shapeResult.FieldText(1) : shapeResult.MarkText;
    for (int i = 3; i <= 21; ++i)
      values[static_cast<std::size_t>(i - 1)] = shapeResult.FieldText(i);
    const ShapeMeasures& geometry = shapeResult.Geometry;
    values[21] = std::to_string(geometry.HookRadius);
    values[22] = std::to_string(geometry.BoxWidth);
    values[23] = std::to_string(geometry.BoxLength);
    values[24] = shapeResult.FieldText(25);
    values[25] = shapeResult.FieldText(22);
    values[26] = shapeResult.FieldText(23);
    values[27] = ScaleText(Scale);
  }
  PrintLine(38,
            FillAll(FillNumbers("UX8 UY%d PMC* H%d h2 v2 W3 *&S* W6 *&S* W7 *&S* W2 *&S* W5 *&S* "
                                "W2 *&S* W5 *&S* W5 *&S* W5 *&S* W5 *&S* W5 *&S* W5 *&S* W5 *&S* "
                                "W2 *&S* W5 *&S* W5 *&S* W3 *&S* W3 *&S* W3 *&S* W3 *&S* W3 *&S* "
                                "W3 *&S* W5 *&S* W5 *&S* W5 *&S* W4 *&S* W4 *&S* W8 *&S* "
                                "UX8 UY%d PMC* H%d h2 v2 W121 ** ",
                                {TopY - 60, 60, TopY - 120, 1700}),
                    values),
            false);

  if (!infoText.empty()) {
    PrintLine(26, FillNumbers("UX88 UY%d PUL* H%d h1 v1 W41 *Info:* ", {TopY - 1520, 300}), false);
    std::size_t start = 0;
    for (int k = 0;; ++k) {
      const std::size_t comma = infoText.find(',', start);
      const std::string_view line = infoText.substr(
          start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
      PrintLine(38,
                FillNumbers("UX89 UY%d PML* H%d h0 v0 W41 *", {TopY - 1550 - 38 * k, 38}) +
                    CellText(line) + "* ",
                false);
      if (comma == std::string_view::npos) break;
      start = comma + 1;
    }
  }
  DrawFrames();
}

std::string DrawingSheet::DimensionName(int code, bool isAngle) {
  const std::span<const NamedCode> names =
      isAngle ? std::span<const NamedCode>(kAngleNames) : std::span<const NamedCode>(kLengthNames);
  for (const NamedCode& name : names) {
    if (std::abs(static_cast<long long>(code) - name.Code) <= 9) return name.Name;
  }
  return "-";
}

std::string DrawingSheet::ScaleText(double scale) {
  if (!(scale > 0.0001)) return "*****";
  return "1:" + std::to_string(Round(1.0 / scale));
}

}  // namespace koltra
