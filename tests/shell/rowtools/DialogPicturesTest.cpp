// The pictures of the row-tool windows as the windows paint them: the spar support's
// drawing, the interval example that follows the chosen mode, and the picture of the
// selected standard product.
#include <gtest/gtest.h>

#include <QImage>
#include <QLayout>
#include <QListWidget>
#include <QRadioButton>

#include "WidgetTestSupport.h"
#include "core/UserMessages.h"
#include "shapes/StdProducts.h"
#include "shell/rowtools/CanvasPictureFrame.h"
#include "shell/rowtools/IntervalDialog.h"
#include "shell/rowtools/SparSupportDialog.h"
#include "shell/rowtools/StdProductDialog.h"

namespace koltra {
namespace {

// The picture as the frame paints it at the size its window's layout gives it.
QImage Painted(CanvasPictureFrame* picture) {
  picture->window()->layout()->activate();
  return picture->grab().toImage();
}

// Pixels inside the frame's border that are not the white background.
int Ink(CanvasPictureFrame* picture, const QImage& image) {
  const QRect inside = picture->contentsRect().adjusted(2, 2, -2, -2);
  int count = 0;
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    for (int x = inside.left(); x <= inside.right(); ++x) {
      if (QColor(image.pixel(x, y)).lightness() < 200) ++count;
    }
  }
  return count;
}

TEST(DialogPicturesTest, SparSupportShowsItsDrawingBesideTheMeasures) {
  CollectedMessages messages;
  SparSupportDialog form(messages);
  CanvasPictureFrame* picture = form.Picture();
  ASSERT_NE(picture, nullptr);
  EXPECT_GT(Ink(picture, Painted(picture)), 200);
}

TEST(DialogPicturesTest, IntervalPictureFollowsTheMode) {
  IntervalDialog form;
  CanvasPictureFrame* picture = form.Picture();
  ASSERT_NE(picture, nullptr);
  ASSERT_TRUE(form.PerBarButton()->isChecked());
  const QImage perBar = Painted(picture);
  form.PerGroupButton()->setChecked(true);
  const QImage perGroup = Painted(picture);
  EXPECT_GT(Ink(picture, perBar), 100);
  EXPECT_GT(Ink(picture, perGroup), 100);
  EXPECT_NE(perBar, perGroup);
  form.PerBarButton()->setChecked(true);
  EXPECT_EQ(Painted(picture), perBar);
}

TEST(DialogPicturesTest, ProductPictureFollowsTheSelection) {
  CollectedMessages messages;
  StdProductDialog form(messages);
  CanvasPictureFrame* picture = form.PictureFrame();
  ASSERT_NE(picture, nullptr);
  ASSERT_TRUE(form.Prepare());
  const QImage first = Painted(picture);
  EXPECT_GT(Ink(picture, first), 100);
  // A coupler further down the list looks nothing like the first product, a spacer.
  const auto& products = StdProducts().Products();
  int coupler = -1;
  for (std::size_t k = 0; k < products.size(); ++k) {
    if (products[k].ProductNr == StdProductCatalogue::kCouplerProduct)
      coupler = static_cast<int>(k);
  }
  ASSERT_GT(coupler, 0);
  form.ProductListBox()->setCurrentRow(coupler);
  const QImage second = Painted(picture);
  EXPECT_GT(Ink(picture, second), 100);
  EXPECT_NE(first, second);
}

}  // namespace
}  // namespace koltra
