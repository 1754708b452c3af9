// The picture "Princip för måttsättning" of the shape sheet: how the measures of a
// bent bar are taken. A bar bent 90° shows a and b measured to the outer faces, where
// they meet beyond the bend, its inner bending radius R and its diameter Ø; a bar with
// an oblique bend shows c measured to the meeting point of the outer faces and the
// bending angle v between the first leg's line and the second leg.
#pragma once

namespace koltra {

class Canvas;

class MeasuringPrinciple {
 public:
  // Pixels of the picture, printed at 300 dots per inch.
  static constexpr int kWidth = 504;
  static constexpr int kHeight = 120;
  // The caption in the picture (UTF-8).
  static constexpr const char* kCaption = "Princip för måttsättning";

  // Draws the picture on a window canvas of kWidth × kHeight pixels (y up, (0, 0) at
  // its top-left corner); a BoxCanvas puts it on paper. The canvas's scale is set here.
  static void Draw(Canvas& canvas);
};

}  // namespace koltra
