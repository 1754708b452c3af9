// Paper against PDF: the same layout lines drawn for the two targets differ in font
// sizes, text margins, text angles, colours, bitmaps and the column shift of the
// page sheets, and in nothing else.
#include "output/PrintTarget.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "LayoutSheetFixture.h"
#include "output/Canvas.h"

namespace koltra {
namespace {

class PrintTargetTest : public PrintFormFixture {};

TEST_F(PrintTargetTest, FontHeightsFollowTheTargetsSizesAndScale) {
  struct Case {
    bool pdf;
    double relSize;
    int fontSize;
    int height;
  };
  const std::vector<Case> cases = {
      // PDF sizes are the writer's hundredths of an inch (12 = 30 units of 0.1 mm).
      {false, 1.0, 38, 38},  {true, 1.0, 38, 30},   {true, 1.5, 38, 46}, {true, 1.0, 26, 20},
      {true, 1.0, 20, 18},   {true, 1.0, 60, 51},   {true, 1.0, 65, 56}, {true, 1.0, 30, 20},
      {true, 1.0, 10, 25},  // a size the PDF table does not list is taken in the writer's unit
      {false, 1.25, 38, 48}, {false, 1.25, 26, 32},  // 47.5 and 32.5 round to even
      {false, 0.0, 38, 1},                           // never below one unit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << (c.pdf ? "pdf " : "paper ") << c.relSize << " " << c.fontSize);
    const SettingValues settings = PrintSettings(c.relSize, c.relSize);
    Start(c.pdf ? PrintTarget::Pdf(settings) : PrintTarget::Paper(settings));
    form->PrintLine(c.fontSize, "UX0 UY0 H60 W5 *A*", false);
    EXPECT_EQ(OnlyText().Font.Height, c.height);
  }
}

TEST_F(PrintTargetTest, PdfSheetsMoveElevenMillimetresRightButKeepSizes) {
  // The left edge of a cell at column 2, and its width and height, by target and shift.
  struct Case {
    bool pdf;
    bool indented;
    int left;
  };
  const std::vector<Case> cases = {
      {false, false, 44}, {true, false, 44 + 110}, {true, true, 44 + 88}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pdf << c.indented);
    const SettingValues settings = PrintSettings();
    Start(c.pdf ? PrintTarget::Pdf(settings) : PrintTarget::Paper(settings));
    form->ColumnShift =
        c.indented ? form->Target().IndentedColumnShift : form->Target().PageColumnShift;
    form->PrintLine(38, "UX2 UY-200 H60 h2 v2 W3 **", false);
    form->DrawFrames();
    const std::vector<RecordedCall> lines = Lines();
    ASSERT_EQ(lines.size(), 4u);
    const RecordedCall& top = lines[0];
    EXPECT_EQ(std::make_tuple(top.X1, top.Y1, top.X2 - top.X1), std::make_tuple(c.left, -200, 66));
    const RecordedCall& left = lines[2];
    EXPECT_EQ(std::make_tuple(left.X1, left.Y1, left.Y2), std::make_tuple(c.left, -200, -260));
  }
}

TEST_F(PrintTargetTest, PdfTextsKeepTenUnitsFromTheirEdges) {
  // Size 12 is drawn as 12 on both; "AB" is 14 × 12; cell x 44, width 110, top -200, height 60.
  struct Case {
    bool pdf;
    std::string pair;
    int x, y;
  };
  const std::vector<Case> cases = {
      {false, "UL", 48, -204}, {true, "UL", 54, -210}, {false, "DR", 136, -244},
      {true, "DR", 108, -220}, {true, "MC", 81, -215},  // size 12: 30 high, "AB" 36 long; centring
                                                        // has no margin
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pdf << c.pair);
    const SettingValues settings = PrintSettings();
    Start(c.pdf ? PrintTarget::Pdf(settings) : PrintTarget::Paper(settings));
    form->PrintLine(12, "UX2 UY-200 H60 W5 P" + c.pair + "* *AB*", false);
    const RecordedCall text = OnlyText();
    EXPECT_EQ(std::make_tuple(text.X1, text.Y1), std::make_tuple(c.x, c.y));
  }
}

// One canvas turns text the same way for every target, so upright text is centred
// alike on paper and in PDF.
TEST_F(PrintTargetTest, UpwardsCentredTextIsCentredOnBothTargets) {
  // "ABC" at size 12 is 21 long and 12 high on paper; on PDF size 12 is 30 units high
  // and "ABC" 54 long. The cell is 220 wide.
  struct Case {
    bool pdf;
    int x, y;
  };
  const std::vector<Case> cases = {{false, (220 - 12) / 2, -21 - 4},
                                   {true, (220 - 30) / 2, -54 - 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pdf);
    const SettingValues settings = PrintSettings();
    Start(c.pdf ? PrintTarget::Pdf(settings) : PrintTarget::Paper(settings));
    form->PrintLine(12, "UX0 UY0 H200 W10 PUC* *\\ABC*", false);
    const RecordedCall text = OnlyText();
    EXPECT_EQ(std::make_tuple(text.X1, text.Y1, text.Font.Angle), std::make_tuple(c.x, c.y, 900));
  }
}

TEST_F(PrintTargetTest, PdfAnglesIgnoreThePrinterSign) {
  struct Case {
    bool pdf;
    int printAngleSign;
    int upright;  // canvas angle of "\text"
    int turned;   // canvas angle of "\\045text"
  };
  const std::vector<Case> cases = {
      {false, -1, 900, 450}, {false, 1, -900, -450}, {true, -1, 900, 450}, {true, 1, 900, 450}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pdf << c.printAngleSign);
    const SettingValues settings = PrintSettings(1.0, 1.0, c.printAngleSign);
    Start(c.pdf ? PrintTarget::Pdf(settings) : PrintTarget::Paper(settings));
    form->PrintLine(38, "UX0 UY0 H200 W10 *\\up* W10 *\\\\045turned*", false);
    const std::vector<RecordedCall> texts = Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].Font.Angle, c.upright);
    EXPECT_EQ(texts[1].Font.Angle, c.turned);
    EXPECT_EQ(canvas.Font().Angle, 0);
  }
}

TEST_F(PrintTargetTest, PdfTextsTakeThePenColour) {
  const CanvasColor red{200, 0, 0};
  for (bool pdf : {false, true}) {
    SCOPED_TRACE(pdf);
    const SettingValues settings = PrintSettings();
    Start(pdf ? PrintTarget::Pdf(settings) : PrintTarget::Paper(settings));
    canvas.SetPen(CanvasPen{1, red, CanvasPenStyle::Solid});
    form->PrintLine(38, "UX0 UY0 H60 W5 *A*", false);
    EXPECT_EQ(OnlyText().Font.Color, pdf ? red : kCanvasBlack);
  }
}

TEST_F(PrintTargetTest, PdfTagIsSmallAndUnshifted) {
  for (bool pdf : {false, true}) {
    SCOPED_TRACE(pdf);
    SettingValues settings = PrintSettings();
    settings.PrintCurrentDate = true;
    form = std::make_unique<LayoutSheet>(pdf ? PrintTarget::Pdf(settings)
                                             : PrintTarget::Paper(settings));
    form->ColumnShift = form->Target().PageColumnShift;
    form->DateStamp = "2024-03-05  14:07:09";
    canvas.Clear();
    ASSERT_TRUE(form->SetupCanvas(0, 0, 0, 0, true, canvas));
    const std::vector<RecordedCall> texts = Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].Font.Height, pdf ? 20 : 30);
    EXPECT_EQ(texts[0].X1, 220 + (pdf ? 10 : 4));
    EXPECT_EQ(texts[1].X1, 2310 + (pdf ? 10 : 4));
    EXPECT_EQ(form->ColumnShift, pdf ? 5 : 0);  // given back for the sheet's own lines
  }
}

TEST_F(PrintTargetTest, PdfBitmapsAreAlwaysStretchedAndShifted) {
  CanvasBitmap bitmap;
  bitmap.Width = 3;
  bitmap.Height = 2;
  bitmap.Rgb.assign(18, 0);
  const PrintRect rect{995, -1605, 1535, -1875};
  struct Case {
    bool pdf;
    bool stretch;
    std::tuple<int, int, int, int> drawn;  // left, top, width, height
  };
  const std::vector<Case> cases = {
      {false, true, {995, -1605, 540, 270}},
      {false, false, {995, -1605, 3, 2}},
      {true, false, {995 + 110, -1605, 540, 270}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pdf << c.stretch);
    const SettingValues settings = PrintSettings();
    Start(c.pdf ? PrintTarget::Pdf(settings) : PrintTarget::Paper(settings));
    form->ColumnShift = form->Target().PageColumnShift;
    form->DrawBitmap(rect, bitmap, c.stretch);
    const std::vector<RecordedCall> drawn = canvas.CallsOf(RecordedKind::Bitmap);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(std::make_tuple(drawn[0].X1, drawn[0].Y1, drawn[0].X2, drawn[0].Y2), c.drawn);
  }
}

TEST(PrintTargetProfile, CarriesTheSettingsInForce) {
  SettingValues settings = PrintSettings();
  settings.PrintTopMargin = -260;
  settings.KLogoFileName = "/tmp/logo.bmp";
  const PrintTarget paper = PrintTarget::Paper(settings);
  const PrintTarget pdf = PrintTarget::Pdf(settings);
  EXPECT_EQ(paper.PrintTopMargin, -260);
  EXPECT_EQ(pdf.KLogoFileName, "/tmp/logo.bmp");
  EXPECT_FALSE(pdf.PrintCurrentDate);
  EXPECT_EQ(paper.VerticalHeadingAlign, "PDC*");
  EXPECT_EQ(pdf.VerticalHeadingAlign, "PUC*");
}

}  // namespace
}  // namespace koltra
