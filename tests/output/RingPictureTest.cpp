// Ring rows: which rows are rings, and the ring drawn inside its box as an ellipse of
// a × b with both measures and the bar diameter written.
#include "output/RingPicture.h"

#include <gtest/gtest.h>

#include "CanvasBounds.h"
#include "output/RecordingCanvas.h"

namespace koltra {
namespace {

// Builds an unclassified row with bar diameter 8 and the given code and measures.
ScheduleRow Row(const char* code, const char* a, const char* b) {
  ScheduleRow row;
  SetRowField(row, kFieldType, code);
  SetRowField(row, kFieldDim, "8");
  SetRowField(row, kFieldA, a);
  SetRowField(row, kFieldB, b);
  return row;
}

TEST(RingPictureTest, OnlyRingCodesWithSizesInRangeAreRings) {
  struct Case {
    const char* code;
    const char* a;
    const char* b;
    bool ring;
    int expectedB;
  };
  // Lower-case "rim" is accepted. An empty b takes the value of a (400). An a of 40 and a b of
  // 30000 are out of range, and code "B" is not a ring.
  const Case cases[] = {
      {"RIA", "400", "300", true, 300},  {"rim", "400", "", true, 400}, {"RIA", "40", "", false, 0},
      {"RIA", "400", "30000", false, 0}, {"B", "400", "300", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.code << " " << c.a << " " << c.b);
    RingSize ring;
    ASSERT_EQ(RingOfRow(Row(c.code, c.a, c.b), ring), c.ring);
    if (!c.ring) continue;
    EXPECT_EQ(ring.A, 400);
    EXPECT_EQ(ring.B, c.expectedB);
    EXPECT_EQ(ring.Diameter, 8);
  }
}

TEST(RingPictureTest, DrawsTheEllipseOfAByBInsideTheBoxWithItsMeasures) {
  const PrintRect box{0, 0, 400, -300};
  RecordingCanvas canvas;
  // Ring 400 × 200 with diameter 10. Every call must land inside the box.
  ASSERT_TRUE(DrawRingPicture(canvas, box, RingSize{400, 200, 10}, 20, DrawingColours::Paper()));
  const test::Split split = test::SplitByBox(canvas.Calls(), box);
  EXPECT_TRUE(split.Outside.empty());
  const auto ellipses = canvas.CallsOf(RecordedKind::Ellipse);
  ASSERT_EQ(ellipses.size(), 1u);
  // Twice as wide as high, like the ring.
  EXPECT_NEAR(std::abs(ellipses[0].X2 - ellipses[0].X1),
              2 * std::abs(ellipses[0].Y2 - ellipses[0].Y1), 2);
  for (const char* text : {"a=400", "b=200", "Ø10"}) EXPECT_NE(canvas.FindText(text), nullptr);

  // A 100 × 100 box is too small for a 400 × 400 ring, so the function returns false.
  RecordingCanvas tooSmall;
  EXPECT_FALSE(DrawRingPicture(tooSmall, PrintRect{0, 0, 100, -100}, RingSize{400, 400, 8}, 20,
                               DrawingColours::Paper()));
}

}  // namespace
}  // namespace koltra
