// The mark labels of a bar drawing.
#include "output/DrawingMarks.h"

#include <cmath>

#include "core/TextPadding.h"

namespace koltra {

// The text is trimmed once here, so surrounding spaces never reach the stored mark text.
DrawingMark::DrawingMark(std::string_view text, int total) : Text(Trim(text)), Total(total) {}

double DrawingMark::MeanHeight() const {
  double sum = 0.0;
  int count = 0;
  for (const ModelPoint& point : Points) {
    // Points at depth 0.05 or more, and points with a non-finite height, are left out of both sum
    // and count; Y 10 and 20 at depth 0 give 15.
    if (point.Depth < 0.05 && std::isfinite(point.Y)) {
      sum += point.Y;
      ++count;
    }
  }
  return count == 0 ? 0.0 : sum / count;
}

}  // namespace koltra
