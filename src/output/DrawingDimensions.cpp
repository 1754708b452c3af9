// The dimension lines of a bar drawing: horizontal, vertical and aligned ones with
// their values or letters, the overall size and the chains of positions.
#include "output/DrawingSheet.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "core/TextPadding.h"
#include "output/DrawingHelpers.h"

namespace koltra {
using namespace drawing;

namespace {

constexpr std::string_view kTextCell = "UX%d UY%d H%d PMC* h0 v0 W%d *&S* ";

struct NamedCode {
  int Code;
  const char* Name;
};
// DimensionName takes the first entry whose code is within 9, so 791..809 give "a"; angle codes
// are matched against the second table the same way.
constexpr NamedCode kLengthNames[] = {{800, "a"}, {750, "b"}, {700, "c"}, {650, "d"},
                                      {600, "e"}, {550, "f"}, {500, "g"}};
constexpr NamedCode kAngleNames[] = {{450, "x:u\xB0"}, {180, "y:180\xB0"}, {30, "v\xB0"},
                                     {60, "s\xB0"},    {90, "t\xB0"},      {120, "u\xB0"}};

}  // namespace

void DrawingSheet::DrawTick(int x, int y, double angle) {
  Canvas* canvas = GetCanvas();
  if (canvas == nullptr) return;
  const CanvasPen saved = canvas->Pen();
  CanvasPen thick = saved;
  thick.Width = 3;
  canvas->SetPen(thick);
  // The stroke reaches 10 units each way: at 45 degrees dx and dy round to 7, giving a 3-wide line
  // from (x-7, y-7) to (x+7, y+7) before the pen is restored.
  const int dx = Round(10.0 * std::cos(Radians(angle)));
  const int dy = Round(10.0 * std::sin(Radians(angle)));
  canvas->Line(x - dx, y - dy, x + dx, y + dy);
  canvas->SetPen(saved);
}

void DrawingSheet::DrawLinearDimension(int x1, int y1, std::string_view text, int value, int yLine,
                                       int y2, int x2) {
  Canvas* canvas = GetCanvas();
  // A zero value draws nothing.
  if (canvas == nullptr || value == 0) return;
  StyleScope style(*this, Colours.DimensionPen, Colours.DimensionText, CanvasPenStyle::Solid, 1);
  // Extension lines run from 5 units off each point to 15 units past the line.
  for (const auto& [x, y] : {std::pair{x1, y1}, std::pair{x2, y2}}) {
    // Each extension line heads toward yLine from its own point, so points on either side of the
    // line both reach it.
    const int toward = yLine >= y ? 1 : -1;
    canvas->Line(x, y + 5 * toward, x, yLine + 15 * toward);
  }
  const int left = std::min(x1, x2);
  // The dimension line runs 15 units past both points, with a 45-degree tick at each.
  canvas->Line(left - 15, yLine, std::max(x1, x2) + 15, yLine);
  DrawTick(x1, yLine, 45.0);
  DrawTick(x2, yLine, 45.0);

  const int h = TextHeight();
  // Column of the left end, and the value's length on the sheet in columns: for example 300 at
  // Scale*10 = 20 units per mm over 100-unit columns would give 60.
  const int column = std::max(0, (left - OriginX) / kColumnUnits);
  const int columns = std::max(0, Round(std::fabs(static_cast<double>(value)) *
                                        static_cast<double>(Scale) * 10.0 / kColumnUnits));
  // An empty text shows the value, sign included.
  const std::string label = text.empty() ? std::to_string(value) : std::string(text);
  const std::string layout =
      FillValues(FillNumbers(kTextCell, {column, yLine + OriginY + h, h, columns}), {label});
  PrintLine(FontSizeForHeight(h), layout, true);
}

void DrawingSheet::DrawVerticalDimension(int x1, int y1, std::string_view text, int value,
                                         int xLine, int x2, int y2) {
  Canvas* canvas = GetCanvas();
  if (canvas == nullptr || value == 0) return;
  // The vertical label shows the value without its sign; working in long long keeps llabs of the
  // lowest int from overflowing.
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
  // The midpoint is summed in long long so large coordinates cannot overflow int.
  const int middle = static_cast<int>((static_cast<long long>(y1) + y2) / 2);
  // The cell starts 1.2 text heights left of the line, and its y is the midpoint less half the
  // label's length in columns.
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
    // Unlike the angle mark, a dimension with no letter name is not drawn at all.
    if (text == "-") return;
    fontHeight *= 2;
  } else {
    text = std::to_string(value);
  }

  // The ends are ordered so x1 <= x2, and y1 <= y2 on a vertical; theta then stays in (-90, 90],
  // with 90 for a vertical.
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
  // Example: from (0,0) to (100,0) the normal is (0,1); a reference at (50,40) has refSide 40, so
  // the line goes to y = -standOff. A reference on the line itself takes the normal's side.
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
  // The extension lines run from 5 units off each measured point to 15 past the dimension line.
  for (const auto& [point, foot] : {std::pair{p1, a}, std::pair{p2, b}}) {
    const Vec from = point + 5.0 * away;
    const Vec to = foot + 15.0 * away;
    canvas->Line(Round(from.x), Round(from.y), Round(to.x), Round(to.y));
  }

  // The text runs along the line, its cell's corner 1.2 font heights beyond it.
  const Vec corner = 0.5 * (a + b) + (1.2 * fontHeight) * away;
  // The angle is padded to three characters ahead of the text, the same prefix form
  // DrawVerticalDimension writes with 90.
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
    // A pair with either point out of the plane (Depth above 0) gets no dimension.
    if (p.Depth > 0.0 || q.Depth > 0.0) continue;
    // The value is the planar length, rounded; letter mode replaces it with the segment's letter
    // code when there is one, and DrawAlignedDimension turns that code into a name.
    int value = Round(std::hypot(q.X - p.X, q.Y - p.Y));
    if (UseLetters && i < letterCodes.size()) value = letterCodes[i];

    // The dimension stands away from the chain's next point in the plane, or from the
    // point before the last pair; a lone segment takes the side above.
    ModelPoint reference{(p.X + q.X) / 2.0, (p.Y + q.Y) / 2.0, 0.0};
    // Example with four points: segment 0 takes point 2, or point 3 when point 2 lies out of the
    // plane; the last segment, 2, takes point 1.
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
  // The test is also false for NaN, so a zero or undefined scale draws no chain.
  if (!(unitsPerMm > 0.0)) return;
  std::vector<Position> positions;
  for (const ModelPoint& point : points) {
    Position position{alongX ? point.X : point.Y, 0, 0};
    if (ToSheetInPlane(point, position.X, position.Y)) positions.push_back(position);
  }
  std::stable_sort(positions.begin(), positions.end(),
                   [](const Position& a, const Position& b) { return a.Model < b.Model; });
  // After sorting, points whose model positions round to the same whole number collapse into the
  // first of them.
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
    // The sheet distance is divided by unitsPerMm: 600 units at 20 per mm gives 30.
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
    // Example: spacings 30, 30, 30, 50 draw "3x30=90" from position 0 to position 3, then 50 from
    // 3 to 4; without combineEqual each spacing is drawn by itself.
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

std::string DrawingSheet::DimensionName(int code, bool isAngle) {
  const std::span<const NamedCode> names =
      isAngle ? std::span<const NamedCode>(kAngleNames) : std::span<const NamedCode>(kLengthNames);
  for (const NamedCode& name : names) {
    // The first entry within 9 of the code wins; when none does the result is "-", which the
    // callers treat as no label.
    if (std::abs(static_cast<long long>(code) - name.Code) <= 9) return name.Name;
  }
  return "-";
}

}  // namespace koltra
