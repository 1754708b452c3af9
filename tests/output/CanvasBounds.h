// Where a recorded drawing lies: the box around a call (a text by the recording
// canvas's fixed measure) and the calls that leave a box; shared by the picture tests.
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "output/LayoutSheet.h"
#include "output/RecordingCanvas.h"

namespace koltra::test {

// The box a drawing call covers, y up (Top above Bottom); a turned text's box holds
// its turned corners.
inline PrintRect CallBox(const RecordedCall& call) {
  switch (call.Kind) {
    case RecordedKind::Text: {
      RecordingCanvas measure;
      measure.SetFont(call.Font);
      const double w = measure.TextWidth(call.Text);
      const double h = measure.TextHeight(call.Text);
      const double angle = call.Font.Angle / 10.0 * std::numbers::pi / 180.0;
      PrintRect box{call.X1, call.Y1, call.X1, call.Y1};
      for (const auto& [dx, dy] : {std::pair{w, 0.0}, {0.0, -h}, {w, -h}}) {
        const int x =
            call.X1 + static_cast<int>(std::lround(dx * std::cos(angle) - dy * std::sin(angle)));
        const int y =
            call.Y1 + static_cast<int>(std::lround(dx * std::sin(angle) + dy * std::cos(angle)));
        box = {std::min(box.Left, x), std::max(box.Top, y), std::max(box.Right, x),
               std::min(box.Bottom, y)};
      }
      return box;
    }
    case RecordedKind::Bitmap:
      return {call.X1, call.Y1, call.X1 + call.X2, call.Y1 - call.Y2};
    default:
      return {std::min(call.X1, call.X2), std::max(call.Y1, call.Y2), std::max(call.X1, call.X2),
              std::min(call.Y1, call.Y2)};
  }
}

inline bool Inside(const PrintRect& inner, const PrintRect& outer) {
  return inner.Left >= std::min(outer.Left, outer.Right) &&
         inner.Right <= std::max(outer.Left, outer.Right) &&
         inner.Top <= std::max(outer.Top, outer.Bottom) &&
         inner.Bottom >= std::min(outer.Top, outer.Bottom);
}

// The drawing calls (texts, lines, rectangles, ellipses, bitmaps) inside `box` and
// those that reach out of it.
struct Split {
  std::vector<RecordedCall> Inside;
  std::vector<RecordedCall> Outside;
};

inline Split SplitByBox(const std::vector<RecordedCall>& calls, const PrintRect& box) {
  Split split;
  for (const RecordedCall& call : calls) {
    if (call.Kind == RecordedKind::NewPage || call.Kind == RecordedKind::UnitsPerPixel) continue;
    (Inside(CallBox(call), box) ? split.Inside : split.Outside).push_back(call);
  }
  return split;
}

inline int CountOf(const std::vector<RecordedCall>& calls, RecordedKind kind) {
  return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                        [kind](const RecordedCall& c) { return c.Kind == kind; }));
}

inline bool HasText(const std::vector<RecordedCall>& calls, const std::string& text) {
  return std::any_of(calls.begin(), calls.end(), [&text](const RecordedCall& c) {
    return c.Kind == RecordedKind::Text && c.Text == text;
  });
}

}  // namespace koltra::test
