// A canvas that draws nothing and remembers every drawing call, for tests of the
// printed forms. Its text measure is fixed: each character (UTF-8 code point) is
// 6/10 of the font height wide, truncated over the whole text, and every text is
// one font height high.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "output/Canvas.h"

namespace koltra {

enum class RecordedKind { Text, Line, Rectangle, Ellipse, Bitmap, NewPage, UnitsPerPixel };

// One call with the state it was made in. Text: (X1, Y1) and Text. Line, Rectangle,
// Ellipse: (X1, Y1)-(X2, Y2). Bitmap: top-left (X1, Y1), size X2 × Y2, and the
// bitmap's pixel size. UnitsPerPixel: X1.
struct RecordedCall {
  RecordedKind Kind = RecordedKind::Text;
  int X1 = 0;
  int Y1 = 0;
  int X2 = 0;
  int Y2 = 0;
  std::string Text;
  CanvasFont Font;
  CanvasPen Pen;
  CanvasBrush Brush;
  int BitmapWidth = 0;
  int BitmapHeight = 0;
};

class RecordingCanvas : public Canvas {
 public:
  // An A4 landscape page unless told otherwise.
  explicit RecordingCanvas(int pageWidth = 2970, int pageHeight = 2100)
      : pageWidth_(pageWidth), pageHeight_(pageHeight) {}

  int TextWidth(std::string_view text) const override;
  int TextHeight(std::string_view text) const override;
  void TextOut(int x, int y, std::string_view text) override;
  void Line(int x1, int y1, int x2, int y2) override;
  void Rectangle(int x1, int y1, int x2, int y2) override;
  void Ellipse(int x1, int y1, int x2, int y2) override;
  void DrawBitmap(int left, int top, int width, int height, const CanvasBitmap& bitmap) override;
  void NewPage() override;
  int PageWidth() const override { return pageWidth_; }
  int PageHeight() const override { return pageHeight_; }
  bool SetUnitsPerPixel(int unitsPerPixel) override;

  const std::vector<RecordedCall>& Calls() const { return calls_; }
  // The calls of one kind, in order.
  std::vector<RecordedCall> CallsOf(RecordedKind kind) const;
  // The first text call with exactly this text, or nullptr.
  const RecordedCall* FindText(std::string_view text) const;
  void Clear() { calls_.clear(); }

 private:
  RecordedCall Record(RecordedKind kind, int x1, int y1, int x2, int y2) const;

  int pageWidth_;
  int pageHeight_;
  std::vector<RecordedCall> calls_;
};

}  // namespace koltra
