// The current cell of a printed form: its place, size, alignment and frame widths,
// carried from token to token, and the drawing of its text.
#pragma once

#include <string>
#include <string_view>

namespace koltra {

class Canvas;
class FieldHandler;
class FrameHandler;
struct PrintTarget;

// Alignment codes: hundreds = vertical (1 top, 2 middle, 3 bottom), units =
// horizontal (1 left, 2 right, 3 centre).
inline constexpr int kAlignTopCentre = 103;

class PrintCell {
 public:
  explicit PrintCell(FieldHandler& boxes) : Boxes(&boxes) {}

  // The code of a layout pair such as "ML"; anything unknown is top-centre.
  static int AlignCode(std::string_view pair);

  // Adds the cell's four edges to the collector.
  void AddFrames(FrameHandler& frames) const;

  // Draws Text in the cell: "!NN" scales the font, "&S"/"&F" alone draw nothing,
  // "£" splits lines, "\" and "\\NNN" rotate, the alignment places it with the
  // target's margins; with avoidOverlap a single-line or rotated text is moved off
  // the texts drawn before. `angleSign` turns layout degrees into canvas angles.
  // The font height in force is kept.
  void DrawText(Canvas& canvas, const PrintTarget& target, int angleSign, bool avoidOverlap) const;

  std::string Text;  // Windows-1252, "‡" (0x87) standing for "*"
  int Width = 0;
  int Height = 0;
  int X = 0;  // top-left corner, units
  int Y = 0;
  int Align = kAlignTopCentre;
  int HLineWidth = 0;  // top and bottom frame lines; 0 = none
  int VLineWidth = 0;  // left and right frame lines; 0 = none
  FieldHandler* Boxes;

 private:
  void DrawLines(Canvas& canvas, const std::string& text, int margin) const;
  void DrawUpwards(Canvas& canvas, const std::string& text, const PrintTarget& target,
                   int angleSign, bool avoidOverlap) const;
  void DrawAtAngle(Canvas& canvas, const std::string& text, int angle, int margin, int angleSign,
                   bool avoidOverlap) const;
  // Offsets of a text of tw × th from the cell's top-left corner by the alignment.
  int HorizontalOffset(int tw, int margin) const;
  int VerticalOffset(int th, int margin) const;
};

}  // namespace koltra
