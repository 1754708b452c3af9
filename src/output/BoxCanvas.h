// A canvas that stands for a window of W × H pixels placed in a box of another
// canvas: pictures drawn for a window (y up, (0, 0) at the top-left corner, a chosen
// number of units a pixel) land scaled in the box, so the same drawing serves the
// screen, the printer and a PDF page as lines and texts rather than a bitmap.
// Nothing leaves the box, as nothing leaves a window: lines are cut at its edges, and
// texts, rectangles, ellipses and bitmaps that would reach out of it are left out.
#pragma once

#include <string_view>

#include "output/Canvas.h"
#include "output/LayoutSheet.h"

namespace koltra {

class BoxCanvas final : public Canvas {
 public:
  // `box` is in the target's units. The target's font, pen and brush are put back
  // when this canvas goes.
  BoxCanvas(Canvas& target, const PrintRect& box, int pixelWidth, int pixelHeight);
  ~BoxCanvas() override;
  BoxCanvas(const BoxCanvas&) = delete;
  BoxCanvas& operator=(const BoxCanvas&) = delete;

  int TextWidth(std::string_view text) const override;
  int TextHeight(std::string_view text) const override;
  void TextOut(int x, int y, std::string_view text) override;
  void Line(int x1, int y1, int x2, int y2) override;
  void Rectangle(int x1, int y1, int x2, int y2) override;
  void Ellipse(int x1, int y1, int x2, int y2) override;
  void DrawBitmap(int left, int top, int width, int height, const CanvasBitmap& bitmap) override;
  // A box is part of a page: it starts none.
  void NewPage() override {}
  int PageWidth() const override { return pixelWidth_ * unitsPerPixel_; }
  int PageHeight() const override { return pixelHeight_ * unitsPerPixel_; }
  bool SetUnitsPerPixel(int unitsPerPixel) override;

 private:
  int X(int x) const;
  int Y(int y) const;
  int Size(int size) const;
  // Whether the box holds the target's box from (x1, y1) to (x2, y2).
  bool Holds(int x1, int y1, int x2, int y2) const;
  void ApplyFont() const;
  void ApplyPenAndBrush();

  Canvas& target_;
  PrintRect box_;
  int pixelWidth_;
  int pixelHeight_;
  int unitsPerPixel_ = 1;
  double scaleX_ = 1.0;  // target units per unit of this canvas
  double scaleY_ = 1.0;
  CanvasFont savedFont_;
  CanvasPen savedPen_;
  CanvasBrush savedBrush_;
};

}  // namespace koltra
