// The mark labels of a bar drawing: a box per mark text right of the drawing area,
// with leaders to the points the mark is attached to.
#include "output/DrawingSheet.h"

#include <algorithm>
#include <cstdlib>

#include "core/TextPadding.h"
#include "output/DrawingHelpers.h"

namespace koltra {
using namespace drawing;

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

// The box is 8 columns wide, wider when its left and right texts need more room: a
// right-aligned "(1  av 10)" would otherwise run over the mark at the box's left.
int DrawingSheet::MarkBoxColumns(int textHeight, const std::vector<std::string>& texts) {
  constexpr int kColumns = 8;
  Canvas* canvas = GetCanvas();
  const int saved = canvas->Font().Height;
  canvas->SetFontHeight(std::max(1, Target().FontHeight(FontSizeForHeight(textHeight))));
  const int gap = canvas->TextWidth("  ") + 2 * Target().TextMargin;
  const int upper = canvas->TextWidth(texts[0]) + canvas->TextWidth(texts[1]);
  const int lower = canvas->TextWidth(texts[2]) + canvas->TextWidth(texts[3]);
  canvas->SetFontHeight(saved);
  const int needed = std::max(upper, lower) + gap;
  return std::max(kColumns, (needed + kColumnUnits - 1) / kColumnUnits);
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
        FillValues(FillNumbers("UX%d UY%d H%d PUL* h2 v2 W%d *&S* PUR* *&S* PDL* *&S* PDR* *&S* ",
                               {column, boxTop + OriginY, boxHeight, MarkBoxColumns(h, texts)}),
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

}  // namespace koltra
