// Frame-line collection and merging.
#include "output/FrameHandler.h"

#include <algorithm>

#include "output/Canvas.h"

namespace koltra {
namespace {

// Whether the span a1..a2 lies within b1..b2, in either direction.
bool SpanCovers(int b1, int b2, int a1, int a2) {
  return std::min(b1, b2) <= std::min(a1, a2) && std::max(a1, a2) <= std::max(b1, b2);
}

// Merges `line` into lines[0..count) or appends it. `vertical` says which
// coordinate is shared along the line.
void AddLine(std::array<FrameLine, FrameHandler::kMaxLines>& lines, int& count,
             const FrameLine& line, bool vertical) {
  if (line.Width == 0) return;
  for (int i = 0; i < count; ++i) {
    const FrameLine& stored = lines[i];
    if (stored.Width != line.Width) continue;
    bool covers = vertical ? stored.X1 == line.X1 && stored.X2 == line.X2 &&
                                 SpanCovers(stored.Y1, stored.Y2, line.Y1, line.Y2)
                           : stored.Y1 == line.Y1 && stored.Y2 == line.Y2 &&
                                 SpanCovers(stored.X1, stored.X2, line.X1, line.X2);
    if (covers) return;
  }
  for (int i = 0; i < count; ++i) {
    FrameLine& stored = lines[i];
    if (stored.Width != line.Width) continue;
    if (stored.X1 == line.X1 && stored.Y1 == line.Y1) {
      stored.X2 = line.X2;
      stored.Y2 = line.Y2;
      return;
    }
    // A line that carries on where a stored one ends lengthens it: cells side by side
    // and rows one under another then share one line each, and a whole sheet stays
    // well inside the 200 lines the collector holds.
    if (stored.X2 == line.X1 && stored.Y2 == line.Y1) {
      stored.X2 = line.X2;
      stored.Y2 = line.Y2;
      return;
    }
  }
  if (count < FrameHandler::kMaxLines) lines[count++] = line;
}

}  // namespace

void FrameHandler::AddCell(int x, int y, int w, int h, int hLineWidth, int vLineWidth) {
  AddVertical({x, y, x, y - h, vLineWidth});
  AddVertical({x + w, y, x + w, y - h, vLineWidth});
  AddHorizontal({x, y, x + w, y, hLineWidth});
  AddHorizontal({x, y - h, x + w, y - h, hLineWidth});
}

void FrameHandler::AddVertical(const FrameLine& line) {
  AddLine(VLines, VCount, line, true);
}

void FrameHandler::AddHorizontal(const FrameLine& line) {
  AddLine(HLines, HCount, line, false);
}

void FrameHandler::DrawFrames(Canvas& canvas) const {
  const CanvasPen saved = canvas.Pen();
  auto draw = [&](const FrameLine& line) {
    CanvasPen pen = saved;
    pen.Width = line.Width;
    pen.Style = CanvasPenStyle::Solid;
    canvas.SetPen(pen);
    canvas.Line(line.X1, line.Y1, line.X2, line.Y2);
  };
  for (int i = 0; i < HCount; ++i) draw(HLines[i]);
  for (int i = 0; i < VCount; ++i) draw(VLines[i]);
  canvas.SetPen(saved);
}

}  // namespace koltra
