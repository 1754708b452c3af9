// The frame lines of one sheet: collected cell by cell, merged where cells share an
// edge, and drawn together after the sheet's last layout line.
#pragma once

#include <array>

namespace koltra {

class Canvas;

struct FrameLine {
  int X1 = 0;
  int Y1 = 0;
  int X2 = 0;
  int Y2 = 0;
  int Width = 0;
};

class FrameHandler {
 public:
  static constexpr int kMaxLines = 200;

  // Collects the four edges of a cell with top-left (x, y), width w and height h:
  // left and right with vLineWidth, top and bottom with hLineWidth.
  void AddCell(int x, int y, int w, int h, int hLineWidth, int vLineWidth);
  // Adds one line; a line of width 0 is dropped, one covered by a stored line of the
  // same width is dropped, one starting where a stored line starts extends it.
  void AddVertical(const FrameLine& line);
  void AddHorizontal(const FrameLine& line);

  // Draws every horizontal line, then every vertical one, each with a solid pen of
  // its width, and gives the canvas its pen back.
  void DrawFrames(Canvas& canvas) const;

  void Clear() {
    VCount = 0;
    HCount = 0;
  }

  int VCount = 0;
  int HCount = 0;
  std::array<FrameLine, kMaxLines> VLines{};
  std::array<FrameLine, kMaxLines> HLines{};
};

}  // namespace koltra
