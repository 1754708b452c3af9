// Flat sketches of outlines: where the walk ends for bends to the same and to the other
// side, half circles of width y and arcs of radius x, the letters of the measures, and
// the drawing fitted into its box.
#include "output/ShapeSketch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CanvasBounds.h"
#include "output/RecordingCanvas.h"
#include "shapes/OwnTypeList.h"

namespace koltra {
namespace {

// Parts 100 mm each, angles 90°, y 40, x 50.
int Measure(int token) {
  if (token == kTokY) return 40;
  if (token == kTokX) return 50;
  if (token >= kTokV && token <= kTokU) return 90;
  return 100;
}

ShapeSketch SketchOf(const std::vector<std::string>& items) {
  OwnType type;
  for (const std::string& item : items) EXPECT_TRUE(type.AddItem(item)) << item;
  TokenArray tokens{};
  type.ToTokens(tokens);
  return ShapeSketch::FromTokens(tokens, Measure);
}

std::vector<std::string> Letters(const ShapeSketch& sketch) {
  std::vector<std::string> letters;
  for (const SketchLabel& label : sketch.Labels()) letters.push_back(label.Text);
  return letters;
}

TEST(ShapeSketchTest, WalkEndsWhereTheBendsAndArcsLeadIt) {
  struct Case {
    std::vector<std::string> items;
    double endX;
    double endY;
    std::vector<std::string> letters;
  };
  const Case cases[] = {
      // Both bends to one side: back under the start.
      {{"A", "VL", "B", "VL", "C"}, 0.0, 100.0, {"a", "v", "b", "v", "c"}},
      // The second bend to the other side: on in the first direction.
      {{"A", "VL", "B", "VM", "C"}, 200.0, 100.0, {"a", "v", "b", "v", "c"}},
      // A half circle of width y turns back at distance y.
      {{"A", "YL", "B"}, 0.0, 40.0, {"a", "y", "b"}},
      // An arc of radius x through u = 90°.
      {{"A", "X", "C"}, 150.0, 150.0, {"a", "x", "c"}},
  };
  for (const Case& c : cases) {
    const ShapeSketch sketch = SketchOf(c.items);
    SCOPED_TRACE(c.items.size() > 1 ? c.items[1] + c.items.back() : std::string());
    ASSERT_FALSE(sketch.IsEmpty());
    EXPECT_NEAR(sketch.Points().back().X, c.endX, 1e-6);
    EXPECT_NEAR(sketch.Points().back().Y, c.endY, 1e-6);
    EXPECT_EQ(Letters(sketch), c.letters);
  }
}

TEST(ShapeSketchTest, DrawsTheBarAndItsLettersInsideTheBox) {
  const ShapeSketch sketch = SketchOf({"A", "VL", "B", "YM", "C", "SL", "D"});
  const PrintRect box{500, -300, 900, -500};
  RecordingCanvas canvas;
  ASSERT_TRUE(sketch.Draw(canvas, box, 20, 3));
  const test::Split split = test::SplitByBox(canvas.Calls(), box);
  EXPECT_TRUE(split.Outside.empty());
  EXPECT_EQ(test::CountOf(split.Inside, RecordedKind::Line),
            static_cast<int>(sketch.Points().size()) - 1);
  for (const char* letter : {"a", "b", "c", "d", "v", "s", "y"})
    EXPECT_TRUE(test::HasText(split.Inside, letter)) << letter;

  // No room, or nothing to draw, draws nothing.
  RecordingCanvas none;
  EXPECT_FALSE(sketch.Draw(none, PrintRect{0, 0, 60, -60}, 20, 3));
  EXPECT_FALSE(ShapeSketch().Draw(none, box, 20, 3));
  EXPECT_TRUE(none.Calls().empty());
}

}  // namespace
}  // namespace koltra
