// The measuring principle: its caption and every letter it explains, all inside the
// picture's 504 × 120 pixels at the units a pixel it chooses.
#include "output/MeasuringPrinciple.h"

#include <gtest/gtest.h>

#include "CanvasBounds.h"
#include "output/RecordingCanvas.h"

namespace koltra {
namespace {

TEST(MeasuringPrincipleTest, CaptionAndLettersStayInsideThePicture) {
  RecordingCanvas canvas;
  MeasuringPrinciple::Draw(canvas);
  const auto scale = canvas.CallsOf(RecordedKind::UnitsPerPixel);
  ASSERT_EQ(scale.size(), 1u);
  const int unitsPerPixel = scale[0].X1;
  const PrintRect picture{0, 0, MeasuringPrinciple::kWidth * unitsPerPixel,
                          -MeasuringPrinciple::kHeight * unitsPerPixel};
  const test::Split split = test::SplitByBox(canvas.Calls(), picture);
  EXPECT_TRUE(split.Outside.empty()) << split.Outside.size() << " calls leave the picture";
  for (const char* text : {MeasuringPrinciple::kCaption, "a", "b", "c", "v", "R", "Ø"})
    EXPECT_TRUE(test::HasText(split.Inside, text)) << text;
  EXPECT_GT(test::CountOf(split.Inside, RecordedKind::Line), 30);
}

}  // namespace
}  // namespace koltra
