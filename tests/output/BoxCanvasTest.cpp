// A window-sized picture drawn into a box of another canvas: positions and sizes follow
// the box and the picture's own units a pixel, the target's state is put back, and
// nothing reaches out of the box.
#include "output/BoxCanvas.h"

#include <gtest/gtest.h>

#include <vector>

#include "output/RecordingCanvas.h"

namespace koltra {
namespace {

TEST(BoxCanvasTest, MapsTheWindowOntoTheBoxAtAnyUnitsPerPixel) {
  // 100 × 50 pixels into a box 200 × 100 units: two target units a pixel.
  const PrintRect box{1000, -200, 1200, -300};
  for (int unitsPerPixel : {1, 10}) {
    SCOPED_TRACE(unitsPerPixel);
    RecordingCanvas target;
    CanvasFont before = target.Font();
    before.Height = 77;
    target.SetFont(before);
    target.SetPen(CanvasPen{3, kCanvasBlack, CanvasPenStyle::Dot});
    {
      BoxCanvas canvas(target, box, 100, 50);
      ASSERT_TRUE(canvas.SetUnitsPerPixel(unitsPerPixel));
      EXPECT_EQ(canvas.PageWidth(), 100 * unitsPerPixel);
      const int u = unitsPerPixel;
      canvas.SetPen(CanvasPen{4 * u, kCanvasBlack, CanvasPenStyle::Solid});
      canvas.Line(0, 0, 100 * u, -50 * u);
      canvas.SetFontHeight(10 * u);
      canvas.TextOut(50 * u, -25 * u, "ab");
      // A text measured in the box is as wide, in its units, as it lands on the target.
      EXPECT_EQ(canvas.TextWidth("ab"), 12 * u);
    }
    const auto lines = target.CallsOf(RecordedKind::Line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].X1, 1000);
    EXPECT_EQ(lines[0].Y1, -200);
    EXPECT_EQ(lines[0].X2, 1200);
    EXPECT_EQ(lines[0].Y2, -300);
    EXPECT_EQ(lines[0].Pen.Width, 8);
    const auto texts = target.CallsOf(RecordedKind::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].X1, 1100);
    EXPECT_EQ(texts[0].Y1, -250);
    EXPECT_EQ(texts[0].Font.Height, 20);
    EXPECT_EQ(target.Font(), before);
    EXPECT_EQ(target.Pen().Style, CanvasPenStyle::Dot);
    EXPECT_TRUE(target.CallsOf(RecordedKind::UnitsPerPixel).empty());
  }
}

TEST(BoxCanvasTest, KeepsEverythingInsideTheBox) {
  RecordingCanvas target;
  {
    // One unit a pixel, box (0, 0)-(100, -100).
    BoxCanvas canvas(target, PrintRect{0, 0, 100, -100}, 100, 100);
    canvas.Line(-50, -50, 150, -50);   // across: cut at both sides
    canvas.Line(50, 20, 50, -20);      // from above: cut at the top
    canvas.Line(200, -10, 300, -10);   // wholly outside: left out
    canvas.Ellipse(10, -10, 90, -90);  // inside
    canvas.Ellipse(50, -50, 150, -90);
    canvas.Rectangle(-10, -10, 20, -20);
    canvas.SetFontHeight(10);
    canvas.TextOut(10, -10, "in");
    canvas.TextOut(95, -10, "out");
    canvas.SetFontAngle(900);  // upwards from its corner: reaches above the box
    canvas.TextOut(50, -5, "up");
  }
  const auto lines = target.CallsOf(RecordedKind::Line);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(std::vector<int>({lines[0].X1, lines[0].Y1, lines[0].X2, lines[0].Y2}),
            std::vector<int>({0, -50, 100, -50}));
  EXPECT_EQ(std::vector<int>({lines[1].X1, lines[1].Y1, lines[1].X2, lines[1].Y2}),
            std::vector<int>({50, 0, 50, -20}));
  EXPECT_EQ(target.CallsOf(RecordedKind::Ellipse).size(), 1u);
  EXPECT_TRUE(target.CallsOf(RecordedKind::Rectangle).empty());
  const auto texts = target.CallsOf(RecordedKind::Text);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].Text, "in");
}

}  // namespace
}  // namespace koltra
