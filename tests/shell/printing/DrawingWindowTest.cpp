// The row picture of the detail tab and the drawing window "Ritning": the picture of a
// computed bar and of rows without one, zoom limits, the keys, turning and scaling,
// letters, the note of an arc shape, what closing resets, and printing and PDF with
// their dialogs answered or cancelled.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "QtTestSupport.h"
#include "WidgetTestSupport.h"
#include "core/FreeTextFields.h"
#include "core/RowKinds.h"
#include "core/ScheduleRecords.h"
#include "core/Settings.h"
#include "core/UserMessages.h"
#include "document/PageHandler.h"
#include "output/DrawingSheet.h"
#include "output/PrintTarget.h"
#include "output/RecordingCanvas.h"
#include "shapes/OwnTypeList.h"
#include "shapes/ShapeTokens.h"
#include "shell/documentwindow/RowPicture.h"
#include "shell/printing/DrawingWindow.h"

namespace koltra {
namespace {

// A computed bar B (a 1000, b 500), K500C-T Ø 12 at radius 24, mark 12.
EngineRow BarB() {
  // The cut length 1470 is the number the developed-length check looks for, and BoxLength holds
  // the same value. The outline test zeroes BoxWidth, and the arc test changes only Code.
  EngineRow row;
  row.Geometry.Code = "B";
  row.Geometry.Diameter = 12;
  row.Geometry.SetValue(kTokR, 24);
  row.Geometry.SetValue(kTokA, 1000);
  row.Geometry.SetValue(kTokB, 500);
  row.Geometry.BoxWidth = 500;
  row.Geometry.BoxLength = 1470;
  row.Grade = "K500C-T";
  row.CutLength = 1470;
  row.MarkNo = 12;
  row.Weight = 1.31;
  return row;
}

// Pixels of `image` that differ from its top-left pixel.
int MarkedPixels(const QImage& image) {
  // The corner pixel is taken as the background, so a picture with nothing drawn counts 0. That is
  // how the rows without a bar are recognised.
  const QRgb background = image.pixel(0, 0);
  int marked = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) marked += image.pixel(x, y) != background;
  return marked;
}

// The value of one line "Name:   value" of pdfinfo's answer.
std::string InfoField(const std::string& info, const std::string& name) {
  // Trace for "Pages:           1\n": `at` is the start of "Pages:", `start` skips the padding
  // after the colon and `end` is the next newline, so the result is "1". A field that is not there
  // gives an empty string.
  const std::size_t at = info.find(name + ":");
  if (at == std::string::npos) return {};
  // The search starts just past the colon, at + name.size() + 1, so only the spaces after "Name:"
  // are skipped.
  const std::size_t start = info.find_first_not_of(' ', at + name.size() + 1);
  const std::size_t end = info.find('\n', at);
  // When only spaces follow the colon the result is empty. On a last line with no newline, `end`
  // is npos, so substr runs to the end of the answer.
  return start == std::string::npos ? std::string() : info.substr(start, end - start);
}

// True when the canvas's FindText finds `text` among the calls it recorded.
bool HasText(const RecordingCanvas& canvas, const std::string& text) {
  return canvas.FindText(text) != nullptr;
}

// --- the row picture ---

TEST(RowPictureTest, DrawsTheComputedBarAndNothingForRowsWithoutOne) {
  // Any user message raised while the row is drawn lands here. The test ends by requiring none.
  CollectedMessages messages;
  PageHandler pages(messages);
  SchedulePage page;
  page.FortNo = "1";
  // Row 1 gets the same bar as BarB, written field by field as a user would type it. Its Total
  // field "4" is what BarCount must later report.
  for (const auto& [no, text] : std::vector<std::pair<int, const char*>>{{kFieldType, "B"},
                                                                         {kFieldLitt, "12"},
                                                                         {kFieldStlSort, "K500C-T"},
                                                                         {kFieldTotal, "4"},
                                                                         {kFieldDim, "12"},
                                                                         {kFieldA, "1000"},
                                                                         {kFieldB, "500"},
                                                                         {kFieldR, "24"}})
    SetRowField(page.Row(1), no, text);
  // Row 3 is split into the free-text fields and marked as a free-text row, so it has text but no
  // bar to draw.
  SplitFreeText(page.Row(3), "Montera enligt ritning", FreeTextRowMask());
  page.Row(3).RowKind = kKindFreeText;
  // This copy lets the end of the test prove that drawing wrote nothing back into the page.
  const SchedulePage before = page;

  struct Case {
    const char* Name;
    int Row;
    bool Drawn;
  };
  // Row 2 is left empty. Row 21 lies outside the page's rows.
  const std::vector<Case> cases = {
      {"bent bar", 1, true},
      {"empty row", 2, false},
      {"free text", 3, false},
      {"outside the page", 21, false},
  };
  // One frame serves every case, so each ShowRow must replace what the previous case drew. The
  // empty cases run after the bar case and prove the picture is cleared.
  RowPicture frame;
  frame.resize(240, 160);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    frame.ShowRow(pages, page, c.Row);
    EXPECT_EQ(frame.HasDrawing(), c.Drawn);
    const int marked = MarkedPixels(frame.grab().toImage());
    if (c.Drawn) {
      // 200 pixels is only a loose lower bound, enough to tell a drawn bar from a blank frame.
      EXPECT_GT(marked, 200);
      EXPECT_EQ(frame.Row().Geometry.Code, "B");
      EXPECT_EQ(frame.BarCount(), 4);
    } else {
      EXPECT_EQ(marked, 0);
    }
  }
  // Drawing computes a copy: the page keeps its rows.
  for (int row = 1; row <= 3; ++row) {
    // Joined text and weight stay as they were, so ShowRow computed on its own copy of the row.
    EXPECT_EQ(PageHandler::JoinedRowText(page.Row(row)),
              PageHandler::JoinedRowText(before.Row(row)));
    EXPECT_EQ(page.Row(row).Weight, before.Row(row).Weight);
  }
  EXPECT_TRUE(messages.texts.empty());
}

TEST(RowPictureTest, ClickAsksForTheDrawingWindow) {
  // SetRow takes the row and the bar count directly, so no page is needed. One left click must
  // emit Clicked exactly once.
  RowPicture frame;
  frame.resize(200, 120);
  frame.SetRow(BarB(), 4);
  QSignalSpy clicked(&frame, &RowPicture::Clicked);
  QTest::mouseClick(&frame, Qt::LeftButton);
  EXPECT_EQ(clicked.count(), 1);
}

// --- the drawing window ---

using ScriptedDrawingForm = test::ScriptedPrinting<DrawingWindow>;

// Each test gets a 900 by 680 window showing BarB with 4 bars. The drawing text sizes are shared
// by all windows and a test may change them, so SetUp saves them and TearDown puts them back.
class DrawingWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = DrawingTextSizes();
    window.resize(900, 680);
    window.SetRow(BarB(), 4);
  }
  void TearDown() override { DrawingTextSizes() = saved_; }

  QImage Picture() { return window.PaintArea()->grab().toImage(); }

  CollectedMessages messages;
  // The tests set the scripted window's pdfFile and printerFile. An empty name stands for a
  // cancelled dialog, and a path is the file the answered dialog names.
  ScriptedDrawingForm window{messages};

 private:
  DrawingTextHeights saved_;
};

// Zoom doubles and halves per step, as 32 in gives 64 shows. In is capped at 256 and out at 8, so
// 128 in gives 256, 256 stays 256, 16 out gives 8 and 8 stays 8.
TEST_F(DrawingWindowTest, ZoomStaysBetween8And256) {
  struct Case {
    int Start;
    bool In;
    int Expected;
  };
  const std::vector<Case> cases = {
      {128, true, 256}, {256, true, 256}, {32, true, 64}, {16, false, 8}, {8, false, 8},
  };
  for (const Case& c : cases) {
    window.ResetDrawing();
    while (window.Zoom() < c.Start) window.ZoomIn();
    while (window.Zoom() > c.Start) window.ZoomOut();
    // The loops step from whatever zoom the reset leaves. If a step overshoots `Start`, this
    // assert stops the case before the button is judged.
    ASSERT_EQ(window.Zoom(), c.Start);
    if (c.In) {
      window.ZoomInButton()->click();
    } else {
      window.ZoomOutButton()->click();
    }
    EXPECT_EQ(window.Zoom(), c.Expected) << c.Start;
  }
}

// At zoom 32, Left moves the origin by 50 and Ctrl+Down by 200. After "+" the zoom is 64 and Right
// moves by 100, so a step grows with the zoom. Ctrl+R clears only the origin, and the zoom stays
// at 32.
TEST_F(DrawingWindowTest, KeysMoveZoomAndReset) {
  QWidget* area = window.PaintArea();
  QTest::keyClick(area, Qt::Key_Left);
  EXPECT_EQ(window.Origin(), QPoint(-50, 0));
  QTest::keyClick(area, Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(window.Origin(), QPoint(-50, 200));
  QTest::keyClick(area, Qt::Key_Plus);
  EXPECT_EQ(window.Zoom(), 64);
  // The origin is read again after zooming, so the Right step is measured from where the zoom left
  // it.
  const QPoint zoomed = window.Origin();
  QTest::keyClick(area, Qt::Key_Right);  // twice as far at twice the zoom
  EXPECT_EQ(window.Origin(), zoomed + QPoint(100, 0));
  QTest::keyClick(area, Qt::Key_Minus);
  EXPECT_EQ(window.Zoom(), 32);
  QTest::keyClick(area, Qt::Key_R, Qt::ControlModifier);
  EXPECT_EQ(window.Origin(), QPoint(0, 0));
  EXPECT_EQ(window.Zoom(), 32);
}

TEST_F(DrawingWindowTest, TurningScalingAndMovingChangeTheDrawing) {
  window.show();
  const QImage start = Picture();
  ASSERT_GT(MarkedPixels(start), 500);
  // DrawnScale is the scale of the last paint, so it is read only after Picture() has painted.
  const double standard = window.DrawnScale();
  ASSERT_GT(standard, 0.0);

  // Turning to 90 and back to 0 gives the first picture again, so the rotation is set, not added
  // up.
  window.RotationEdit()->setValue(90);
  const QImage turned = Picture();
  EXPECT_NE(turned, start);
  window.RotationEdit()->setValue(0);
  EXPECT_EQ(Picture(), start);

  // Up goes to the next larger scale the sheet shows, down 5 % smaller.
  window.ScaleUpButton()->click();
  EXPECT_NE(Picture(), start);
  // More than 5 % larger, so the up step is not just the inverse of the 5 % down step.
  EXPECT_GT(window.DrawnScale(), 1.05 * standard);
  const double up = window.DrawnScale();
  window.ScaleDownButton()->click();
  // This grab is only there to repaint, so that DrawnScale reports the scale after the down click.
  Picture();
  // For example, if `up` is 0.1 the scale after one down click is 0.095.
  EXPECT_NEAR(window.DrawnScale(), 0.95 * up, 1e-9);

  window.ResetDrawing();
  // Each arrow button moves its offset by 5 from the start offset.
  window.RightButton()->click();
  window.DownButton()->click();
  EXPECT_EQ(window.OffsetX(), DrawingWindow::kStartOffsetX + 5);
  EXPECT_EQ(window.OffsetY(), DrawingWindow::kStartOffsetY + 5);
  EXPECT_NE(Picture(), start);
  // After the reset the picture and the scale equal the first ones, so the reset also undoes the
  // scale change.
  window.ResetDrawing();
  EXPECT_EQ(Picture(), start);
  EXPECT_DOUBLE_EQ(window.DrawnScale(), standard);
}

// Painting on a RecordingCanvas of 800 by 500 makes the drawn texts searchable. With letters off
// the values 1000 and 500 show and "a" and "b" do not; with letters on it is the other way round.
TEST_F(DrawingWindowTest, LettersReplaceTheValues) {
  struct Case {
    bool Letters;
    std::vector<std::string> Shown;
    std::vector<std::string> Hidden;
  };
  const std::vector<Case> cases = {
      {false, {"1000", "500"}, {"a", "b"}},
      {true, {"a", "b"}, {"1000", "500"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Letters);
    window.SetUseLetters(c.Letters);
    RecordingCanvas canvas;
    // True here because BarB has an outline. A row without one, or an arc shape, paints false.
    EXPECT_TRUE(window.PaintWindow(canvas, 800, 500));
    for (const std::string& text : c.Shown) EXPECT_TRUE(HasText(canvas, text)) << text;
    for (const std::string& text : c.Hidden) EXPECT_FALSE(HasText(canvas, text)) << text;
  }
}

TEST_F(DrawingWindowTest, FreeTextStandsOnTheScreenAndInTheSheetsInfoBox) {
  window.FreeTextEdit()->setPlainText(QStringLiteral("Böj på plats\nSe ritning K-20\n\n"));
  // The text ends in two newlines, and the blank lines are left out, leaving two lines.
  EXPECT_EQ(window.FreeTextLines(), (QStringList{"Böj på plats", "Se ritning K-20"}));
  RecordingCanvas screen;
  window.PaintWindow(screen, 800, 500);
  RecordingCanvas sheet;
  // The sheet is painted for paper with default Settings. Only the sheet puts the lines under
  // "Info:" and shows the scale 1:10 in its table.
  EXPECT_TRUE(window.PaintSheet(sheet, PrintTarget::Paper(Settings())));
  for (const RecordingCanvas* canvas : {&screen, &sheet}) {
    EXPECT_TRUE(HasText(*canvas, "Böj på plats"));
    EXPECT_TRUE(HasText(*canvas, "Se ritning K-20"));
  }
  EXPECT_FALSE(HasText(screen, "Info:"));
  EXPECT_TRUE(HasText(sheet, "Info:"));
  EXPECT_TRUE(HasText(sheet, "1:10")) << "the sheet's table shows the drawing's scale";
}

// Code "X" with BoxWidth 0 leaves nothing to draw. PaintWindow answers false, the paper's ruler
// lines are still drawn, and no text is written.
TEST_F(DrawingWindowTest, RowWithoutOutlineShowsOnlyThePaper) {
  EngineRow x = BarB();
  x.Geometry.Code = "X";
  x.Geometry.BoxWidth = 0;
  window.SetRow(x, 4);
  RecordingCanvas canvas;
  EXPECT_FALSE(window.PaintWindow(canvas, 800, 500));
  const std::vector<RecordedCall> lines = canvas.CallsOf(RecordedKind::Line);
  EXPECT_FALSE(lines.empty()) << "the paper's rulers";
  // Every line has the screen's frame colour, so no bar line was drawn among the rulers.
  for (const RecordedCall& line : lines) EXPECT_EQ(line.Pen.Color, DrawingColours::Screen().Frame);
  EXPECT_TRUE(canvas.CallsOf(RecordedKind::Text).empty());
}

// An own type "AB" with the tokens A, X and C is registered before painting. Neither the screen
// nor the PDF sheet draws a bar (both answer false), yet both carry the arc note.
TEST_F(DrawingWindowTest, ArcShapeGetsItsNoteWithoutABar) {
  OwnTypeList ownTypes;
  ASSERT_TRUE(ownTypes.Add("AB", {"A", "X", "C"}));
  RefreshRequirements(&ownTypes);
  EngineRow arc = BarB();
  arc.Geometry.Code = "AB";
  window.SetRow(arc, 4);
  RecordingCanvas screen;
  EXPECT_FALSE(window.PaintWindow(screen, 800, 500));
  RecordingCanvas sheet;
  EXPECT_FALSE(window.PaintSheet(sheet, PrintTarget::Pdf(Settings())));
  // The own-type list is dropped again as soon as both paintings are done.
  RefreshRequirements(nullptr);
  for (const RecordingCanvas* canvas : {&screen, &sheet})
    EXPECT_TRUE(HasText(*canvas, "x= yttre radie, b= båglängd"));
}

TEST_F(DrawingWindowTest, ClosingClearsTheAnnotationsButKeepsTheTextSize) {
  window.show();
  window.RotationEdit()->setValue(90);
  window.FreeTextEdit()->setPlainText(QStringLiteral("Fritext"));
  window.LeftButton()->click();
  window.UpButton()->click();
  // The text size edit writes straight into the shared DrawingTextSizes, which the fixture
  // restores afterwards.
  window.TextSizeEdit()->setValue(60);
  EXPECT_EQ(DrawingTextSizes().TextHeight, 60);
  // The developed length: the cut length written along the bar.
  for (const bool developed : {false, true}) {
    // The cut length 1470 appears in the painting only while developed length is checked.
    window.DevelopedLengthBox()->setChecked(developed);
    RecordingCanvas canvas;
    window.PaintWindow(canvas, 800, 500);
    EXPECT_EQ(HasText(canvas, "1470"), developed);
  }
  // Closing resets rotation, free text, developed length and offsets. The text size stays 60, both
  // in the edit and in the shared sizes.
  window.close();
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(window.Rotation(), 0);
  EXPECT_TRUE(window.FreeTextLines().isEmpty());
  EXPECT_FALSE(window.DevelopedLength());
  EXPECT_EQ(window.OffsetX(), DrawingWindow::kStartOffsetX);
  EXPECT_EQ(window.OffsetY(), DrawingWindow::kStartOffsetY);
  EXPECT_EQ(window.TextSizeEdit()->value(), 60);
  EXPECT_EQ(DrawingTextSizes().TextHeight, 60);
}

// The four cases cover PDF and printer, each answered and cancelled. The returned value and the
// file's existence must both follow the answer. When pdfinfo is there, the file must have one
// landscape page, with a title that differs between printer and PDF.
TEST_F(DrawingWindowTest, PrintAndPdfWriteTheSheetOnlyWhenTheirDialogIsAnswered) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  struct Case {
    const char* Name;
    bool Printer;
    bool Answered;
  };
  const std::vector<Case> cases = {
      {"pdf", false, true},
      {"pdf cancelled", false, false},
      {"printer", true, true},
      {"printer cancelled", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const QString file = folder.filePath(QString::fromUtf8(c.Name) + ".pdf");
    // Both names are set on every case, and the one the case does not use is empty.
    window.pdfFile = !c.Printer && c.Answered ? file : QString();
    window.printerFile = c.Printer && c.Answered ? file : QString();
    EXPECT_EQ(c.Printer ? window.Print() : window.SaveAsPdf(), c.Answered);
    EXPECT_EQ(QFile::exists(file), c.Answered);
    // Without pdfinfo only the file's existence is checked.
    if (!c.Answered || !test::HaveProgram("pdfinfo")) continue;
    const std::string info = test::Output("pdfinfo " + test::Quoted(file.toStdString()));
    EXPECT_EQ(InfoField(info, "Pages"), "1");
    EXPECT_EQ(InfoField(info, "Title"), c.Printer ? "Koltra ritning" : "Koltra - Ritning");
    double width = 0, height = 0;
    // The "Page size" value reads like "842 x 595 pts (A4)", and sscanf takes the two numbers. If
    // parsing fails both stay 0, and the landscape check fails.
    std::sscanf(InfoField(info, "Page size").c_str(), "%lf x %lf", &width, &height);
    EXPECT_GT(width, height) << "landscape\n" << info;
  }
  // Only the two answered cases wrote a file, so exactly two PDFs lie in the folder.
  EXPECT_EQ(QDir(folder.path()).entryList({"*.pdf"}, QDir::Files).size(), 2);
  EXPECT_TRUE(messages.texts.empty());
}

}  // namespace
}  // namespace koltra
