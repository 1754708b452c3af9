// A ring row drawn as its ellipse with its measures.
#include "output/RingPicture.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Concat.h"
#include "core/NumberReading.h"
#include "core/ScheduleRecords.h"
#include "core/SwedishLetters.h"
#include "core/TextPadding.h"
#include "output/Canvas.h"

namespace koltra {
namespace {

// Both a and b must lie in 50..25000 for a row to count as a ring; the bar diameter is not
// checked.
constexpr int kLeastSize = 50;
constexpr int kLargestSize = 25000;
constexpr int kTick = 3;  // in text heights / 10

bool InRange(int size) {
  return size >= kLeastSize && size <= kLargestSize;
}

void TextCentredAt(Canvas& canvas, int x, int y, const std::string& text) {
  // The x is moved left by half the text width and the y by half the text height, so the text sits
  // centred on the given point.
  canvas.TextOut(x - canvas.TextWidth(text) / 2, y + canvas.TextHeight(text) / 2, text);
}

}  // namespace

bool RingOfRow(const ScheduleRow& row, RingSize& ring) {
  // The code is trimmed and upper-cased before it is compared, so " ria" also counts as a ring
  // code.
  const std::string code = UpperSwedish(Trim(row.Type.view()));
  if (code != "RIA" && code != "RIM") return false;
  RingSize read;
  read.A = StrToIntDefault(Trim(row.A.view()), 0);
  read.B = StrToIntDefault(Trim(row.B.view()), 0);
  // A b of 0, or one that cannot be read, becomes a, which makes the ring a circle.
  if (read.B == 0) read.B = read.A;
  read.Diameter = StrToIntDefault(Trim(row.Dim.view()), 0);
  if (!InRange(read.A) || !InRange(read.B)) return false;
  // `ring` is written only on success; a rejected row leaves it as it was.
  ring = read;
  return true;
}

bool DrawRingPicture(Canvas& canvas, const PrintRect& box, const RingSize& ring, int textHeight,
                     const DrawingColours& colours) {
  if (ring.A <= 0 || ring.B <= 0 || textHeight < 1) return false;
  CanvasFont font = canvas.Font();
  font.Height = textHeight;
  font.Angle = 0;
  font.Color = colours.DimensionText;
  canvas.SetFont(font);
  const std::string a = Concat({"a=", std::to_string(ring.A)});
  const std::string b = Concat({"b=", std::to_string(ring.B)});
  // Room for the dimension of a above and of b at the left, and Ø underneath.
  const int left = std::min(box.Left, box.Right) + canvas.TextWidth(b) + 2 * textHeight;
  const int right = std::max(box.Left, box.Right) - 2 * textHeight;
  const int top = std::max(box.Top, box.Bottom) - 3 * textHeight;
  const int bottom = std::min(box.Top, box.Bottom) + 3 * textHeight;
  if (right - left < textHeight || top - bottom < textHeight) return false;
  // One scale serves both axes so the ellipse keeps its proportions. For example, a usable 800 ×
  // 600 area with a = 400 and b = 200 gives min(2, 3) = 2, an 800 × 400 ellipse, and y1 = top −
  // 100, which centres it in height.
  const double scale = std::min((right - left) / static_cast<double>(ring.A),
                                (top - bottom) / static_cast<double>(ring.B));
  const int width = static_cast<int>(std::lround(ring.A * scale));
  const int height = static_cast<int>(std::lround(ring.B * scale));
  const int x1 = left + (right - left - width) / 2;
  const int y1 = top - (top - bottom - height) / 2;
  const int x2 = x1 + width;
  const int y2 = y1 - height;

  canvas.SetBrush(CanvasBrush{CanvasBrushStyle::Clear, colours.Background});
  const int barWidth =
      std::max(1, static_cast<int>(std::lround(std::max(ring.Diameter, 1) * scale)));
  canvas.SetPen(CanvasPen{barWidth, colours.VisibleLine, CanvasPenStyle::Solid});
  canvas.Ellipse(x1, y1, x2, y2);

  canvas.SetPen(CanvasPen{0, colours.DimensionPen, CanvasPenStyle::Solid});
  const int tick = std::max(1, textHeight * kTick / 10);
  // a across the top, b down the left side.
  const int lineY = y1 + textHeight;
  canvas.Line(x1, lineY, x2, lineY);
  for (int x : {x1, x2}) canvas.Line(x, lineY - tick, x, lineY + tick);
  TextCentredAt(canvas, (x1 + x2) / 2, lineY + textHeight, a);
  // The b line runs one text height left of the ring. Its text ends half a text height further
  // left and is centred in height.
  const int lineX = x1 - textHeight;
  canvas.Line(lineX, y1, lineX, y2);
  for (int y : {y1, y2}) canvas.Line(lineX - tick, y, lineX + tick, y);
  canvas.TextOut(lineX - textHeight / 2 - canvas.TextWidth(b), (y1 + y2) / 2 + textHeight / 2, b);
  // Ø and the diameter are centred under the ring, one and a half text heights below its bottom
  // (y2).
  TextCentredAt(canvas, (x1 + x2) / 2, y2 - textHeight * 3 / 2,
                Concat({"Ø", std::to_string(ring.Diameter)}));
  return true;
}

}  // namespace koltra
