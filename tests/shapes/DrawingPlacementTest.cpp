// Automatic scale and placement of a bar's drawing, and the projection of its chain
// onto the sheet.
#include <gtest/gtest.h>

#include <cmath>

#include "ShapeTestHelpers.h"
#include "shapes/BarChain.h"
#include "shapes/DrawingPlacement.h"
#include "shapes/PlaneProjection.h"

namespace koltra {
namespace {

using test::Record;
using test::Shape;

// The table reads as follows: each input steps down to the next standard scale lying more than
// five percent below it. Input 0.26 gives 0.2, because 0.25 is above 0.26 × 0.95 = 0.247. Input
// 0.25 also gives 0.2, because 0.25 is not more than five percent below itself.
TEST(SnapScaleTest, StepsToTheStandardScaleMoreThanFivePercentBelow) {
  struct Case {
    double in;
    double out;
  };
  // The ends of the range: 1.0 is the largest result and 0.01 the smallest. Inputs below 0.01,
  // negative inputs and NaN all come out as 0.01. 5.0 gives 1.0 and 0.0105 gives 0.01.
  const Case cases[] = {{0.3, 0.25},   {0.26, 0.2},     {1.0, 0.5},     {5.0, 1.0},
                        {0.005, 0.01}, {0.01, 0.01},    {0.0105, 0.01}, {0.25, 0.2},
                        {0.2, 0.125},  {0.02, 0.01333}, {-3.0, 0.01},   {std::nan(""), 0.01}};
  // Streaming the input after the check means a failed case reports which input failed.
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(SnapScale(c.in), c.out) << c.in;
}

class AutoCreateDrawingTest : public ::testing::Test {
 protected:
  BarChain Chain(const ShapeMeasures& geometry, int cutLength) {
    BarChain chain;
    chain.BuildFromRecord(Record(geometry, cutLength), 1, true);
    return chain;
  }
  // The fixture's DrawingPlacement and DrawingPlane persist through each TEST_F body. The loop
  // below reuses this one placement across cases while giving each case a new plane.
  DrawingPlacement drawing;
  DrawingPlane plane;
};

TEST_F(AutoCreateDrawingTest, BarBGetsScaleOneToFiveAndItsOrigin) {
  BarChain chain;
  ASSERT_TRUE(
      chain.BuildFromRecord(Record(Shape("B", {{kTokA, 1000}, {kTokB, 500}}), 1470), 1, true));
  // The rotation is set before Fit so the test can show that automatic placement resets it to
  // zero.
  plane.RotZ = 30;
  ASSERT_TRUE(drawing.Fit(chain, SheetMargins{}, true, plane));
  // Box 1000 x 500: min(240 / 1000, 140 / 500) = 0.24 snaps to 0.2, and 235 x 140 fits.
  EXPECT_NEAR(drawing.BoxMax().x - drawing.BoxMin().x, 1000.0, 1e-6);
  EXPECT_NEAR(drawing.BoxMax().y - drawing.BoxMin().y, 500.0, 1e-6);
  EXPECT_DOUBLE_EQ(plane.Scale, 0.2);
  EXPECT_DOUBLE_EQ(plane.RotZ, 0.0);
  // The margins are given in sheet units and divided by the scale to get model units. The origin
  // is 10 / 0.2 = 50 to the left of the box and 15 / 0.2 = 75 above its top.
  EXPECT_NEAR(plane.OriginX, drawing.BoxMin().x - 10 / 0.2, 1e-9);
  EXPECT_NEAR(plane.OriginY, drawing.BoxMax().y + 15 / 0.2, 1e-9);
  EXPECT_NEAR(plane.OriginZ, 1000.0, 1e-9);
  EXPECT_DOUBLE_EQ(drawing.SheetWidth(), 235.0);
  EXPECT_DOUBLE_EQ(drawing.SheetHeight(), 140.0);
  // The plane width is the sheet width in model units: 235 / 0.2 = 1175.
  EXPECT_NEAR(plane.Width, 235.0 / 0.2, 1e-9);
}

TEST_F(AutoCreateDrawingTest, ScaleStepsDownUntilTheSheetFits) {
  struct Case {
    const char* name;
    ShapeMeasures geometry;
    double scale;
  };
  const Case cases[] = {
      // 240 / 12000 = 0.02 snaps to 0.01333; 160 + 35 fits.
      {"Long", Shape("A", {{kTokA, 12000}}), 0.01333},
      // 140 / 1000 = 0.14 snaps to 0.125, 125 + 40 is too high: one step down to 0.1.
      {"Tall", Shape("C", {{kTokA, 200}, {kTokB, 1000}, {kTokC, 200}}), 0.1},
      // Far too long for any scale: stops at 1:100.
      {"Huge", Shape("A", {{kTokA, 900000}}), 0.01},
  };
  for (const Case& c : cases) {
    BarChain chain;
    chain.BuildFromRecord(Record(c.geometry, 1000), 1, true);
    // A default plane has no scale yet, so Fit chooses one; a plane reused from the last case
    // would keep that case's scale.
    DrawingPlane fresh;
    ASSERT_TRUE(drawing.Fit(chain, SheetMargins{}, true, fresh)) << c.name;
    EXPECT_DOUBLE_EQ(fresh.Scale, c.scale) << c.name;
  }
}

TEST_F(AutoCreateDrawingTest, KeepsAScaleAlreadySetOrNotAutomatic) {
  BarChain chain;
  chain.BuildFromRecord(Record(Shape("A", {{kTokA, 12000}}), 12000), 1, true);
  // A plane that already has a nonzero scale keeps it when the automatic flag is set.
  plane.Scale = 0.5;
  ASSERT_TRUE(drawing.Fit(chain, SheetMargins{}, true, plane));
  EXPECT_DOUBLE_EQ(plane.Scale, 0.5);
  DrawingPlane manual;
  // With the automatic flag false, the scale stays 0, but an origin is still worked out and is
  // finite.
  ASSERT_TRUE(drawing.Fit(chain, SheetMargins{10, 10, 10, 10}, false, manual));
  EXPECT_DOUBLE_EQ(manual.Scale, 0.0);
  EXPECT_TRUE(std::isfinite(manual.OriginX));
}

TEST_F(AutoCreateDrawingTest, EmptyChainIsLeftAlone) {
  BarChain chain;
  // A record that names no valid type builds no parts. Fit then returns false and leaves the
  // plane's preset scale as it was.
  chain.BuildFromRecord("Ogiltig typ");
  plane.Scale = 0.25;
  EXPECT_FALSE(drawing.Fit(chain, SheetMargins{}, true, plane));
  EXPECT_DOUBLE_EQ(plane.Scale, 0.25);
}

TEST(PlaneProjTest, ProjectsThroughViewOriginAndScale) {
  DrawingPlane plane;
  plane.Scale = 0.5;
  plane.OriginX = -100;
  plane.OriginY = 200;
  PlaneProjection flat(plane);
  // The projection ignores z. x: (100 − (−100)) × 0.5 = 100. y: (50 − 200) × 0.5 = −75.
  SheetPoint p = flat.Project({100, 50, 999});
  EXPECT_NEAR(p.x, 100.0, 1e-9);
  EXPECT_NEAR(p.y, -75.0, 1e-9);

  plane.RotZ = 90;
  PlaneProjection turned(plane);
  p = turned.Project({100, 0, 0});  // becomes (0, 100)
  // After the 90-degree turn the point is (0, 100). x: (0 + 100) × 0.5 = 50. y: (100 − 200) × 0.5
  // = −50.
  EXPECT_NEAR(p.x, 50.0, 1e-9);
  EXPECT_NEAR(p.y, -50.0, 1e-9);
}

TEST(PlaneProjTest, ItemsOfAChainCarryTheirPointsAndDimensionLines) {
  BarChain chain;
  ASSERT_TRUE(
      chain.BuildFromRecord(Record(Shape("B", {{kTokA, 1000}, {kTokB, 500}}), 1470), 1, true));
  DrawingPlane plane;
  plane.Scale = 0.1;
  plane.TextSize = 2.5;
  PlaneProjection projection(plane);
  // Shape B becomes two straight items and one bend item; AddChain returns 0 for this chain.
  EXPECT_EQ(projection.AddChain(chain), 0);
  ASSERT_EQ(projection.StraightItems().size(), 2u);
  ASSERT_EQ(projection.BendItems().size(), 1u);
  const PartRec& first = projection.StraightItems()[0];
  EXPECT_EQ(first.LabelNo, 1);
  EXPECT_EQ(first.Part, &chain.StraightParts()[0]);
  // At scale 0.1, a span of 96.4 is 964 model units, less than the 1000 to the corner. The corner
  // itself projects to 1000 × 0.1 = 100.
  EXPECT_NEAR(first.End.x - first.Start.x, 96.4, 1e-9);
  // The dimension line lies 2 text heights toward the bend's side (+y here).
  EXPECT_NEAR(first.DimStart.y - first.Start.y, 5.0, 1e-9);
  EXPECT_NEAR(projection.BendItems()[0].Corner.x, 100.0, 1e-9);
}

TEST(PlaneProjTest, FullListsRefuseFurtherItems) {
  StraightPart straight;
  BendPart bend;
  SpiralPart spiral;
  PlaneProjection projection(DrawingPlane{});
  // Each list takes exactly its maximum; the next add returns false and the list keeps its size,
  // 250 straights and 20 bends.
  for (int i = 0; i < PlaneProjection::kMaxStraightItems; ++i)
    ASSERT_TRUE(projection.AddStraight("a", i, straight, 0));
  EXPECT_FALSE(projection.AddStraight("a", 0, straight, 0));
  for (int i = 0; i < PlaneProjection::kMaxBendItems; ++i)
    ASSERT_TRUE(projection.AddBend("v", i, bend, 0, 0));
  EXPECT_FALSE(projection.AddBend("v", 0, bend, 0, 0));
  for (int i = 0; i < PlaneProjection::kMaxSpiralItems; ++i)
    ASSERT_TRUE(projection.AddSpiral("", i, spiral));
  EXPECT_FALSE(projection.AddSpiral("", 0, spiral));
  EXPECT_EQ(projection.StraightItems().size(), 250u);
  EXPECT_EQ(projection.BendItems().size(), 20u);
}

}  // namespace
}  // namespace koltra
