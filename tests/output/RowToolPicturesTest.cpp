// The explanatory pictures of the row-tool windows: each stays inside its box at every
// size, names what its window asks for, and shows what it is meant to tell apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "output/IntervalPicture.h"
#include "output/ProductPicture.h"
#include "output/RecordingCanvas.h"
#include "output/SparSupportPicture.h"
#include "shapes/StdProducts.h"

namespace koltra {
namespace {

using Drawing = std::function<void(Canvas&, int, int)>;

// The loop covers every product kind only while kinds run without gaps from 0 and Generic stays
// the last one.
std::vector<std::pair<std::string, Drawing>> EveryPicture() {
  std::vector<std::pair<std::string, Drawing>> pictures = {
      {"spar support", [](Canvas& c, int w, int h) { DrawSparSupportPicture(c, w, h, 120, 60); }},
      {"interval per bar",
       [](Canvas& c, int w, int h) { DrawIntervalPicture(c, w, h, IntervalMode::PerBar); }},
      {"interval per group",
       [](Canvas& c, int w, int h) { DrawIntervalPicture(c, w, h, IntervalMode::PerGroup); }},
  };
  for (int k = 0; k <= static_cast<int>(ProductPictureKind::Generic); ++k) {
    const auto kind = static_cast<ProductPictureKind>(k);
    pictures.emplace_back("product kind " + std::to_string(k),
                          [kind](Canvas& c, int w, int h) { DrawProductPicture(c, w, h, kind); });
  }
  return pictures;
}

// The first call that reaches outside the box width × height from (0, 0) downwards,
// described; empty when all stay inside.
std::string FirstCallOutside(const RecordingCanvas& canvas, int width, int height) {
  // The box hangs downward from (0, 0): x runs 0…width and y runs 0…-height.
  auto inside = [&](int x, int y) { return x >= 0 && x <= width && y <= 0 && y >= -height; };
  for (const RecordedCall& call : canvas.Calls()) {
    bool ok = true;
    if (call.Kind == RecordedKind::Text) {
      RecordingCanvas measure;
      measure.SetFont(call.Font);
      // A text's extent is measured on a separate canvas set to the call's font, then both its
      // top-left and bottom-right corners are checked.
      ok = inside(call.X1, call.Y1) &&
           inside(call.X1 + measure.TextWidth(call.Text), call.Y1 - measure.TextHeight(call.Text));
    } else if (call.Kind != RecordedKind::UnitsPerPixel) {
      ok = inside(call.X1, call.Y1) && inside(call.X2, call.Y2);
    }
    if (!ok) {
      std::ostringstream text;
      text << "call " << static_cast<int>(call.Kind) << " (" << call.X1 << ", " << call.Y1 << ")-("
           << call.X2 << ", " << call.Y2 << ") " << call.Text;
      return text.str();
    }
  }
  return {};
}

TEST(RowToolPicturesTest, EveryPictureDrawsInsideItsBoxAtEverySize) {
  struct Box {
    int width;
    int height;
  };
  // The windows' own frames, a small one, wide and tall ones.
  const std::vector<Box> boxes = {{200, 150}, {420, 190}, {120, 80}, {900, 300}, {250, 600}};
  for (const auto& [name, draw] : EveryPicture()) {
    for (const Box& box : boxes) {
      RecordingCanvas canvas;
      draw(canvas, box.width, box.height);
      // Each picture must draw at least one line, rectangle or ellipse at every size.
      EXPECT_FALSE(canvas.CallsOf(RecordedKind::Line).empty() &&
                   canvas.CallsOf(RecordedKind::Rectangle).empty() &&
                   canvas.CallsOf(RecordedKind::Ellipse).empty())
          << name << " " << box.width << "x" << box.height;
      EXPECT_EQ(FirstCallOutside(canvas, box.width, box.height), "")
          << name << " " << box.width << "x" << box.height;
    }
  }
}

TEST(RowToolPicturesTest, ABoxTooSmallToReadGetsNothing) {
  for (const auto& [name, draw] : EveryPicture()) {
    RecordingCanvas canvas;
    // At 40 × 30, not a single call may be recorded, including UnitsPerPixel.
    draw(canvas, 40, 30);
    EXPECT_TRUE(canvas.Calls().empty()) << name;
  }
}

TEST(RowToolPicturesTest, SparSupportNamesEveryMeasureAndTheAnglesWithTheirValues) {
  RecordingCanvas canvas;
  DrawSparSupportPicture(canvas, 420, 190, 120, 60);
  std::set<std::string> names;
  for (const RecordedCall& call : canvas.CallsOf(RecordedKind::Text)) {
    // The name is the text before " = ", or the whole text when there is none. For example, "β =
    // 120°" gives "β". The 120 and 60 passed in must show up as these values.
    names.insert(call.Text.substr(0, call.Text.find(" = ")));
  }
  EXPECT_EQ(names, (std::set<std::string>{"E", "L", "S1", "S2", "H", "β", "w"}));
  EXPECT_NE(canvas.FindText("β = 120°"), nullptr);
  EXPECT_NE(canvas.FindText("w = 60°"), nullptr);
}

// The lengths of the standing bars from left to right: the thick vertical lines.
std::vector<int> BarLengths(IntervalMode mode) {
  RecordingCanvas canvas;
  DrawIntervalPicture(canvas, 420, 270, mode);
  std::vector<RecordedCall> bars;
  for (const RecordedCall& call : canvas.CallsOf(RecordedKind::Line)) {
    // Only vertical lines drawn with a pen wider than 1 count as bars. Thin verticals, such as
    // dimension lines, are left out.
    if (call.X1 == call.X2 && call.Pen.Width > 1) bars.push_back(call);
  }
  std::sort(bars.begin(), bars.end(), [](auto& a, auto& b) { return a.X1 < b.X1; });
  std::vector<int> lengths;
  // abs keeps the length the same whichever end the line is drawn from.
  for (const RecordedCall& bar : bars) lengths.push_back(std::abs(bar.Y2 - bar.Y1));
  return lengths;
}

TEST(RowToolPicturesTest, IntervalBarsStepFromBarToBarOrFromGroupToGroup) {
  const std::vector<int> perBar = BarLengths(IntervalMode::PerBar);
  const std::vector<int> perGroup = BarLengths(IntervalMode::PerGroup);
  constexpr int kBars = kIntervalPictureGroups * kIntervalPicturePerGroup;
  ASSERT_EQ(perBar.size(), static_cast<std::size_t>(kBars));
  ASSERT_EQ(perGroup.size(), static_cast<std::size_t>(kBars));
  // Both modes start with the same bar. In PerBar every bar is longer than the one before. In
  // PerGroup a step happens only at a group boundary; if kIntervalPicturePerGroup were 3, only
  // bars 3, 6, … would be longer than their neighbour.
  EXPECT_EQ(perBar.front(), perGroup.front());
  for (int bar = 1; bar < kBars; ++bar) {
    EXPECT_GT(perBar[bar], perBar[bar - 1]) << bar;
    if (bar % kIntervalPicturePerGroup == 0) {
      EXPECT_GT(perGroup[bar], perGroup[bar - 1]) << bar;
    } else {
      EXPECT_EQ(perGroup[bar], perGroup[bar - 1]) << bar;
    }
  }
}

TEST(RowToolPicturesTest, BuiltInProductsGetThePictureOfTheirKind) {
  using K = ProductPictureKind;
  // By product number; the last product has no picture number and shows the fallback.
  const std::map<int, K> expected = {
      {1, K::ConcreteSpacer}, {2, K::SpacerWheel},       {3, K::SpacerChair},
      {4, K::SpacerRail},     {10, K::BarChair},         {11, K::LadderChair},
      {20, K::LiftingLoop},   {21, K::LiftingBow},       {30, K::EndCap},
      {40, K::TieWire},       {50, K::CastInAnchor},     {60, K::SpliceBox},
      {90, K::AnchorHead},    {91, K::NutAnchor},        {92, K::WeldedEndPlate},
      {135, K::Coupler},      {136, K::PositionCoupler}, {137, K::WeldCoupler},
      {138, K::Generic},
  };
  // The table has to hold exactly the products in the map, so a product added or removed fails
  // here.
  const auto& products = StdProducts().Products();
  ASSERT_EQ(products.size(), expected.size());
  for (const StdProduct& product : products) {
    ASSERT_TRUE(expected.contains(product.ProductNr)) << product.ProductNr;
    EXPECT_EQ(ProductPictureKindOf(product.PictIx), expected.at(product.ProductNr))
        << product.ProductNr;
  }
}

TEST(RowToolPicturesTest, PictureNumbersWithoutAPictureShowTheFallback) {
  // Zero, negative numbers and numbers without a picture all fall back to Generic.
  for (int pictIx : {0, -1, 19, 20, 21, 999}) {
    EXPECT_EQ(ProductPictureKindOf(pictIx), ProductPictureKind::Generic) << pictIx;
  }
}

// What a picture draws, as text: every call's kind and corners.
std::string Trace(const RecordingCanvas& canvas) {
  std::ostringstream text;
  for (const RecordedCall& call : canvas.Calls()) {
    text << static_cast<int>(call.Kind) << ' ' << call.X1 << ' ' << call.Y1 << ' ' << call.X2 << ' '
         << call.Y2 << ';';
  }
  return text.str();
}

TEST(RowToolPicturesTest, EveryProductKindHasAPictureOfItsOwn) {
  std::map<std::string, int> kindOfTrace;
  for (int k = 0; k <= static_cast<int>(ProductPictureKind::Generic); ++k) {
    RecordingCanvas canvas;
    DrawProductPicture(canvas, 200, 150, static_cast<ProductPictureKind>(k));
    // If an earlier kind already drew this exact trace, emplace fails, and at->second names that
    // earlier kind.
    const auto [at, added] = kindOfTrace.emplace(Trace(canvas), k);
    EXPECT_TRUE(added) << "kind " << k << " draws as kind " << at->second;
  }
}

}  // namespace
}  // namespace koltra
