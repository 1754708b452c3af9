// The picture of one of the document's own shapes: its items sketched flat with the
// measures of the preview row (a .. g from 800 mm down, v 30°, s 60°, t 90°, u 120°,
// x 450, y 300), each measure named by its letter, and under an arc shape the note
// on what x and b measure. The editor's preview frame and the printed definition
// sheet both draw it, also for a definition still being built.
#pragma once

#include <string>
#include <vector>

#include "output/LayoutSheet.h"
#include "output/ShapeSketch.h"

namespace koltra {

class Canvas;

class OwnTypePicture {
 public:
  // The note under an arc shape (UTF-8).
  static constexpr const char* kArcNote = "x= yttreradie, b= båglängd";

  // The sketch of the item words ("A", "VL", "X" ...); a definition may end with a
  // bend while it is built. Empty without a part.
  static ShapeSketch Sketch(const std::vector<std::string>& words);
  // Draws the sketch centred in `box` (canvas units) with letters `textHeight` high
  // and the bar `penWidth` wide, in the canvas's current colours. False when there is
  // nothing to draw.
  static bool Draw(Canvas& canvas, const PrintRect& box, const std::vector<std::string>& words,
                   int textHeight, int penWidth);
};

}  // namespace koltra
