// The small picture of the active row: a bent bar is drawn from the computed row, a
// ring row (which has no bending outline) as its ring, and an empty row not at all.
#include "shell/documentwindow/RowPicture.h"

#include <gtest/gtest.h>

#include <QImage>

#include "QtTestSupport.h"
#include "core/ScheduleRecords.h"
#include "document/PageHandler.h"
#include "output/RecordingCanvas.h"

namespace koltra {
namespace {

SchedulePage PageWithRows() {
  SchedulePage page;
  ScheduleRow& bar = page.Row(1);
  for (const auto& [field, text] : {std::pair{kFieldType, "B"},
                                    {kFieldStlSort, "K500C-T"},
                                    {kFieldDim, "12"},
                                    {kFieldTotal, "1"},
                                    {kFieldA, "800"},
                                    {kFieldB, "750"}})
    SetRowField(bar, field, text);
  ScheduleRow& ring = page.Row(2);
  for (const auto& [field, text] : {std::pair{kFieldType, "RIA"},
                                    {kFieldStlSort, "B500BT"},
                                    {kFieldDim, "8"},
                                    {kFieldTotal, "4"},
                                    {kFieldA, "400"},
                                    {kFieldB, "300"}})
    SetRowField(ring, field, text);
  return page;
}

// Pixels of the widget's picture that differ from its background.
int Marked(RowPicture& picture) {
  const QImage image = picture.grab().toImage();
  const QRgb background = image.pixel(0, 0);
  int marked = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) marked += image.pixel(x, y) != background;
  return marked;
}

TEST(RowPictureTest, BarRingAndEmptyRowsEachShowWhatTheyAre) {
  test::EnsureGuiApplication();
  PageHandler pages;
  const SchedulePage page = PageWithRows();
  RowPicture picture;
  picture.resize(300, 200);

  picture.ShowRow(pages, page, 1);
  EXPECT_TRUE(picture.HasDrawing());
  EXPECT_FALSE(picture.HasRing());
  EXPECT_GT(Marked(picture), 50);

  picture.ShowRow(pages, page, 2);
  EXPECT_FALSE(picture.HasDrawing());  // nothing for the drawing window
  ASSERT_TRUE(picture.HasRing());
  EXPECT_EQ(picture.Ring().A, 400);
  EXPECT_EQ(picture.Ring().B, 300);
  EXPECT_GT(Marked(picture), 50);
  RecordingCanvas canvas;
  ASSERT_TRUE(picture.PaintPicture(canvas, 300, 200));
  EXPECT_EQ(canvas.CallsOf(RecordedKind::Ellipse).size(), 1u);
  EXPECT_NE(canvas.FindText("Ø8"), nullptr);

  picture.ShowRow(pages, page, 3);
  EXPECT_FALSE(picture.HasDrawing());
  EXPECT_FALSE(picture.HasRing());
  EXPECT_EQ(Marked(picture), 0);
}

}  // namespace
}  // namespace koltra
