// The girder window's picture: every measure and bar the window's captions name is
// lettered, and the picture stays inside its box whatever the box's size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "output/RecordingCanvas.h"
#include "shell/girders/GirderSketch.h"

namespace koltra {
namespace {

TEST(GirderSketchTest, LettersEveryMeasureAndStaysInItsBox) {
  struct Box {
    int width, height;
  };
  for (const Box box : std::vector<Box>{{200, 400}, {230, 520}, {120, 240}, {600, 900}}) {
    SCOPED_TRACE(std::to_string(box.width) + " x " + std::to_string(box.height));
    RecordingCanvas canvas;
    DrawGirderSketch(canvas, box.width, box.height);
    for (const char* letter : {"b", "c", "d", "D", "dim", "x", "y"})
      EXPECT_NE(canvas.FindText(letter), nullptr) << letter;
    for (const RecordedCall& call : canvas.Calls()) {
      int right = call.X2;
      int bottom = call.Y2;
      if (call.Kind == RecordedKind::Text) {
        right = call.X1 + canvas.TextWidth(call.Text);
        bottom = call.Y1 - call.Font.Height;
      }
      for (int x : {call.X1, right}) {
        EXPECT_GE(x, 0) << call.Text;
        EXPECT_LE(x, box.width) << call.Text;
      }
      for (int y : {call.Y1, bottom}) {
        EXPECT_LE(y, 0) << call.Text;
        EXPECT_GE(y, -box.height) << call.Text;
      }
    }
  }
}

TEST(GirderSketchTest, TooSmallABoxGetsNoPicture) {
  RecordingCanvas canvas;
  DrawGirderSketch(canvas, 100, 400);
  DrawGirderSketch(canvas, 300, 200);
  EXPECT_TRUE(canvas.Calls().empty());
}

}  // namespace
}  // namespace koltra
