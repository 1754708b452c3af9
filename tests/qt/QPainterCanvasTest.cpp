// The QPainter canvas: where things land on an image (y upwards, text corners,
// rotation, stretched bitmaps), text measuring in the Liberation faces, and the
// scale rules of paper and window surfaces.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QRect>

#include "QtTestSupport.h"
#include "qt/QPainterCanvas.h"

namespace koltra {
namespace {

// A white image painted with one unit a pixel: logical (x, y) is pixel (x, -y).
class ImageCanvasTest : public ::testing::Test {
 protected:
  // Every test starts from a 400 × 400 white image, so any pixel that is not white was painted by
  // the test itself. The GUI application must exist before the painter, because fonts and painting
  // need one. The scale of one unit a pixel is asserted, so a rejected scale stops the test before
  // it draws.
  void SetUp() override {
    test::EnsureGuiApplication();
    image_ = QImage(400, 400, QImage::Format_RGB32);
    image_.fill(Qt::white);
    painter_ = std::make_unique<QPainter>(&image_);
    // The canvas keeps a reference to the painter, so `painter_` must outlive `canvas_`; Finished
    // and the destructor order keep it that way.
    canvas_ = std::make_unique<QPainterCanvas>(*painter_, QPainterCanvas::Surface::Window);
    ASSERT_TRUE(canvas_->SetUnitsPerPixel(1));
  }

  // The canvas is destroyed before the painter ends, so it is gone while the painter is still
  // active. Only after end() does the image hold every stroke. `canvas_` is null afterwards, so
  // call this once, after all drawing.
  const QImage& Finished() {
    canvas_.reset();
    painter_->end();
    return image_;
  }

  // The smallest rectangle holding every pixel that is not white.
  static QRect InkBox(const QImage& image) {
    // A default QRect is null, and uniting a null rect with another gives the other. An all-white
    // image therefore yields an invalid box, which BrokenBitmapDrawsNothing relies on.
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (image.pixel(x, y) != qRgb(255, 255, 255)) box |= QRect(x, y, 1, 1);
      }
    }
    return box;
  }

  QImage image_;
  std::unique_ptr<QPainter> painter_;
  std::unique_ptr<QPainterCanvas> canvas_;
};

TEST_F(ImageCanvasTest, NegativeYIsBelowThePageTop) {
  // Logical y -20 is pixel row 20. The expected width of 81 (x 10 through 90) shows that both end
  // points are painted, and the height of 1 shows the default pen is one pixel wide.
  canvas_->Line(10, -20, 90, -20);
  const QImage& image = Finished();
  EXPECT_EQ(image.pixel(50, 20), qRgb(0, 0, 0));
  EXPECT_EQ(InkBox(image), QRect(10, 20, 81, 1));
}

TEST_F(ImageCanvasTest, BrushFillsAndClearBrushLeavesTheInsideBlank) {
  canvas_->SetBrush({CanvasBrushStyle::Solid, {255, 0, 0}});
  // The rectangle spans pixels 10..50 both ways, so (30, 30) is inside it. The ellipse has the box
  // 100..140, so (101, 11) lies in that box but outside the curve.
  canvas_->Rectangle(10, -10, 50, -50);
  canvas_->Ellipse(100, -10, 140, -50);
  canvas_->SetBrush({CanvasBrushStyle::Clear, kCanvasWhite});
  // With a clear brush the inside stays white at (220, 30), but the pen still draws the outline at
  // column 200.
  canvas_->Rectangle(200, -10, 240, -50);
  const QImage& image = Finished();
  EXPECT_EQ(image.pixel(30, 30), qRgb(255, 0, 0));
  EXPECT_EQ(image.pixel(120, 30), qRgb(255, 0, 0));
  EXPECT_EQ(image.pixel(101, 11), qRgb(255, 255, 255)) << "outside the ellipse";
  EXPECT_EQ(image.pixel(220, 30), qRgb(255, 255, 255));
  EXPECT_EQ(image.pixel(200, 30), qRgb(0, 0, 0));
}

TEST_F(ImageCanvasTest, ThickPenIsAsWideAsItsUnits) {
  // At one unit a pixel a 10-unit pen gives a stroke about 10 pixels tall; the tolerance of 1
  // allows for rounding at the stroke edges.
  canvas_->SetPen({10, kCanvasBlack, CanvasPenStyle::Solid});
  canvas_->Line(50, -100, 350, -100);
  // The clear-pen line at row 200 must leave no ink, so the ink box holds only the first line and
  // its height measures that line alone.
  canvas_->SetPen({10, kCanvasBlack, CanvasPenStyle::Clear});
  canvas_->Line(50, -200, 350, -200);
  const QImage& image = Finished();
  const QRect ink = InkBox(image);
  EXPECT_NEAR(ink.height(), 10, 1);
  EXPECT_EQ(image.pixel(200, 200), qRgb(255, 255, 255)) << "a clear pen draws nothing";
}

TEST_F(ImageCanvasTest, TextHangsBelowItsTopLeftCorner) {
  // The font height of 40 is the text cell. Drawn at (20, -30), the ink must stay within columns
  // 20..20 + width and rows 30..70. Capitals without descenders make the ink height above 20 a
  // check that the text really is scaled to 40.
  canvas_->SetFont({"Arial", 40, false, false, 0, kCanvasBlack});
  const int width = canvas_->TextWidth("HHHH");
  canvas_->TextOut(20, -30, "HHHH");
  const QRect ink = InkBox(Finished());
  ASSERT_TRUE(ink.isValid());
  EXPECT_GE(ink.left(), 20);
  EXPECT_LE(ink.right(), 20 + width);
  EXPECT_GE(ink.top(), 30);
  EXPECT_LE(ink.bottom(), 30 + 40);
  EXPECT_GT(ink.height(), 20) << "capitals fill most of the cell";
}

TEST_F(ImageCanvasTest, TextAt900ReadsUpwardsToTheRightOfItsCorner) {
  // With angle 900 the corner (100, -300), which is pixel (100, 300), becomes the bottom-left. The
  // string's width runs up to row 300 - width, and the cell height runs right to column 140.
  canvas_->SetFont({"Arial", 40, false, false, 900, kCanvasBlack});
  const int width = canvas_->TextWidth("HHHH");
  canvas_->TextOut(100, -300, "HHHH");
  const QRect ink = InkBox(Finished());
  ASSERT_TRUE(ink.isValid());
  EXPECT_GE(ink.left(), 100);
  EXPECT_LE(ink.right(), 100 + 40);
  EXPECT_LE(ink.bottom(), 300);
  EXPECT_GE(ink.top(), 300 - width);
  EXPECT_GT(ink.height(), width / 2);
}

TEST_F(ImageCanvasTest, BitmapIsStretchedWithItsFirstRowOnTop) {
  // 2 × 2 pixels: red, blue above green, black.
  CanvasBitmap bitmap{2, 2, {255, 0, 0, 0, 0, 255, 0, 255, 0, 0, 0, 0}};
  // The 12 bytes are 2 × 2 pixels of three bytes each, first row first, stretched over columns
  // 10..110 and rows 10..70. Each source pixel covers about 50 × 30 pixels, so (30, 20), (90, 20),
  // (30, 60) and (90, 60) fall one in each quarter, and column 115 lies past the box.
  canvas_->DrawBitmap(10, -10, 100, 60, bitmap);
  const QImage& image = Finished();
  EXPECT_EQ(image.pixel(30, 20), qRgb(255, 0, 0));
  EXPECT_EQ(image.pixel(90, 20), qRgb(0, 0, 255));
  EXPECT_EQ(image.pixel(30, 60), qRgb(0, 255, 0));
  EXPECT_EQ(image.pixel(90, 60), qRgb(0, 0, 0));
  EXPECT_EQ(image.pixel(115, 20), qRgb(255, 255, 255)) << "nothing beyond the box";
}

TEST_F(ImageCanvasTest, BrokenBitmapDrawsNothing) {
  // A 3 × 3 bitmap needs 27 bytes but has 3, so it must leave the image untouched.
  canvas_->DrawBitmap(10, -10, 100, 60, CanvasBitmap{3, 3, {1, 2, 3}});
  EXPECT_FALSE(InkBox(Finished()).isValid());
}

TEST_F(ImageCanvasTest, WindowScaleShowsSeveralUnitsInAPixel) {
  // A scale of zero is refused and the earlier scale of 10 stays in force. The line from x 100 to
  // 900 at y -500 then lands on pixels 10..90 in row 50, which is 81 wide.
  ASSERT_TRUE(canvas_->SetUnitsPerPixel(10));
  EXPECT_FALSE(canvas_->SetUnitsPerPixel(0));
  canvas_->Line(100, -500, 900, -500);
  EXPECT_EQ(InkBox(Finished()), QRect(10, 50, 81, 1));
}

// Text measuring in 0.1 mm on a PDF-like paper surface.
class TextMeasureTest : public ::testing::Test {
 protected:
  // The image is only a measuring surface; nothing here is drawn on it or checked.
  void SetUp() override {
    test::EnsureGuiApplication();
    // 254 dots an inch: one pixel a unit, as the PDF writer is set up.
    image_ = QImage(10, 10, QImage::Format_RGB32);
    image_.setDotsPerMeterX(10000);
    image_.setDotsPerMeterY(10000);
    painter_ = std::make_unique<QPainter>(&image_);
    canvas_ = std::make_unique<QPainterCanvas>(*painter_, QPainterCanvas::Surface::Paper);
  }
  // The same order as Finished: the canvas is destroyed before the painter ends.
  void TearDown() override {
    canvas_.reset();
    painter_->end();
  }
  QImage image_;
  std::unique_ptr<QPainter> painter_;
  std::unique_ptr<QPainterCanvas> canvas_;
};

// The height is the cell, so one em is height / cell. For the proportional face, height 1117 gives
// an em of 1000 and "A" gives 1366 / 2048 × 1000 ≈ 667; doubling the height doubles the width. For
// the monospaced face, 1133 gives an em of 1000, so any four characters give 4 × 600 = 2400.
TEST_F(TextMeasureTest, WidthsFollowTheFaceAndTheCellHeight) {
  struct Case {
    const char* face;
    int height;
    const char* text;
    int width;  // from the face's advance widths and its cell of ascent + descent
  };
  // Arial: "A" is 1366/2048 em wide, the cell 1.117 em. Courier New: every
  // character 0.6 em, the cell 1.133 em.
  const Case cases[] = {
      {"Arial", 1117, "A", 667},
      {"Arial", 2234, "A", 1334},
      {"Courier New", 1133, "iiii", 2400},
      {"Courier New", 1133, "MMMM", 2400},
  };
  for (const Case& c : cases) {
    canvas_->SetFont({c.face, c.height, false, false, 0, kCanvasBlack});
    // The tolerance is 1 % plus 2 units: for 2400 it is ±26. TextHeight must give the requested
    // height exactly.
    EXPECT_NEAR(canvas_->TextWidth(c.text), c.width, c.width / 100 + 2) << c.face << " " << c.text;
    EXPECT_EQ(canvas_->TextHeight(c.text), c.height);
  }
}

TEST_F(TextMeasureTest, AngleDoesNotChangeTheWidthAndEmptyTextIsZero) {
  canvas_->SetFont({"Arial", 38, false, false, 0, kCanvasBlack});
  // The text has a letter outside ASCII. Its width is taken flat, then again after the angle
  // changes to 900, and the two must be equal.
  const int flat = canvas_->TextWidth("ARMERINGSFÖRTECKNING");
  canvas_->SetFontAngle(900);
  EXPECT_EQ(canvas_->TextWidth("ARMERINGSFÖRTECKNING"), flat);
  EXPECT_EQ(canvas_->TextWidth(""), 0);
}

TEST_F(TextMeasureTest, PaperKeepsItsUnitsAndNamesItsFaces) {
  // A paper surface refuses any change of units per pixel. FaceFor swaps the two common faces for
  // Liberation ones and passes any other name through unchanged.
  EXPECT_FALSE(canvas_->SetUnitsPerPixel(10));
  EXPECT_EQ(QPainterCanvas::FaceFor("Arial"), "Liberation Sans");
  EXPECT_EQ(QPainterCanvas::FaceFor("Courier New"), "Liberation Mono");
  EXPECT_EQ(QPainterCanvas::FaceFor("Symbol"), "Symbol");
}

}  // namespace
}  // namespace koltra
