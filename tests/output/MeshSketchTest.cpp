// The fixed sketches of a mesh: the sketch window's panel keeps every line and text
// inside its box at any size, labels each end dimension and hook side once and grows
// its texts with the box; a hook turns to the side asked for.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "output/LayoutSheet.h"
#include "output/MeshSketch.h"
#include "output/RecordingCanvas.h"

namespace koltra {
namespace {

bool Inside(const PrintRect& box, int x, int y) {
  return x >= box.Left && x <= box.Right && y <= box.Top && y >= box.Bottom;
}

TEST(MeshSketchTest, PanelKeepsItsDrawingInsideTheBoxAndLabelsEachPartOnce) {
  const std::vector<PrintRect> boxes = {{8, -8, 392, -312},      // a small window
                                        {8, -8, 1192, -892},     // a large one
                                        {0, 0, 1600, -300},      // wide and low
                                        {100, -50, 400, -950}};  // narrow and tall
  std::vector<int> fontHeights;
  for (const PrintRect& box : boxes) {
    SCOPED_TRACE(box.Right);
    RecordingCanvas canvas;
    MeshSketch::DrawSketchPanel(canvas, box);
    ASSERT_FALSE(canvas.CallsOf(RecordedKind::Line).empty());
    for (const RecordedCall& line : canvas.CallsOf(RecordedKind::Line)) {
      EXPECT_TRUE(Inside(box, line.X1, line.Y1)) << line.X1 << "," << line.Y1;
      EXPECT_TRUE(Inside(box, line.X2, line.Y2)) << line.X2 << "," << line.Y2;
    }
    std::vector<std::string> texts;
    for (const RecordedCall& text : canvas.CallsOf(RecordedKind::Text)) {
      texts.push_back(text.Text);
      canvas.SetFont(text.Font);
      const int width = canvas.TextWidth(text.Text);
      EXPECT_TRUE(Inside(box, text.X1, text.Y1)) << text.Text;
      EXPECT_TRUE(Inside(box, text.X1 + width, text.Y1 - text.Font.Height)) << text.Text;
    }
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"Kroksida 1", "Kroksida 2", "f11", "f12", "f21",
                                               "f22", "f31", "f32", "f41", "f42"}));
    fontHeights.push_back(canvas.FindText("f11")->Font.Height);
  }
  EXPECT_GT(fontHeights[1], fontHeights[0]);  // a larger window, larger texts
}

TEST(MeshSketchTest, PanelTooSmallToReadDrawsNothing) {
  for (const PrintRect& box : {PrintRect{0, 0, 100, -400}, PrintRect{0, 0, 400, -100}}) {
    RecordingCanvas canvas;
    MeshSketch::DrawSketchPanel(canvas, box);
    EXPECT_TRUE(canvas.Calls().empty()) << box.Right;
  }
}

// Side 1 and side 2 draw the same hook mirrored about the box's middle line: the
// wire above it and the hook turned downwards for side 1, the other way round for 2.
TEST(MeshSketchTest, HookTurnsToTheSideAskedFor) {
  const PrintRect box{0, 0, 300, -200};
  const int middle = (box.Top + box.Bottom) / 2;
  RecordingCanvas side1;
  RecordingCanvas side2;
  MeshSketch::DrawHook(side1, box, 1);
  MeshSketch::DrawHook(side2, box, 2);
  const std::vector<RecordedCall> lines1 = side1.CallsOf(RecordedKind::Line);
  const std::vector<RecordedCall> lines2 = side2.CallsOf(RecordedKind::Line);
  ASSERT_EQ(lines1.size(), lines2.size());
  ASSERT_FALSE(lines1.empty());
  EXPECT_GT(lines1.front().Y1, middle);  // the straight wire
  EXPECT_LT(lines2.front().Y1, middle);
  for (std::size_t i = 0; i < lines1.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(lines1[i].X1, lines2[i].X1);
    EXPECT_EQ(lines1[i].X2, lines2[i].X2);
    EXPECT_NEAR(lines1[i].Y1 - middle, middle - lines2[i].Y1, 1);
    EXPECT_NEAR(lines1[i].Y2 - middle, middle - lines2[i].Y2, 1);
  }
}

}  // namespace
}  // namespace koltra
