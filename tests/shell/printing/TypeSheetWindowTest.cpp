// The shape sheet window: the rendered shape descriptions and measuring principle, the
// sheet it prints with them, and the PDF action answered or cancelled.
#include "WidgetTestSupport.h"
#include "shell/printing/TypeSheetWindow.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <string>

#include "QtTestSupport.h"
#include "core/Settings.h"
#include "core/UserMessages.h"
#include "output/MeasuringPrinciple.h"
#include "output/PrintTarget.h"
#include "output/RecordingCanvas.h"

namespace koltra {
namespace {

using ScriptedType2AForm = test::ScriptedPrinting<TypeSheetWindow>;

// Pixels of `rect` that are not white.
int MarkedPixels(const QImage& image, int left, int top, int width, int height) {
  // Walks rows top to top + height - 1 and columns left to left + width - 1, counting every pixel
  // whose value differs from opaque white, so a zero width or height gives 0.
  int marked = 0;
  for (int y = top; y < top + height; ++y)
    for (int x = left; x < left + width; ++x) marked += image.pixel(x, y) != qRgb(255, 255, 255);
  return marked;
}

// The value of one line "Name:   value" of pdfinfo's answer.
std::string InfoField(const std::string& info, const std::string& name) {
  // Takes the first occurrence of "Name:". For "Pages:           1\n" and name "Pages", start
  // skips the spaces after the colon, end is the newline, and the result is "1"; a name not found
  // gives an empty string.
  const std::size_t at = info.find(name + ":");
  if (at == std::string::npos) return {};
  const std::size_t start = info.find_first_not_of(' ', at + name.size() + 1);
  const std::size_t end = info.find('\n', at);
  // When the field is the last line and has no newline, end is npos and substr returns the rest of
  // the text.
  return start == std::string::npos ? std::string() : info.substr(start, end - start);
}

class TypeSheetWindowTest : public ::testing::Test {
 protected:
  // Every test builds widgets, so a GUI application has to exist before any form is created.
  void SetUp() override { test::EnsureGuiApplication(); }
  CollectedMessages messages;
};

TEST_F(TypeSheetWindowTest, DescriptionsHoldACaptionedCellPerCodeAndTheDrawableBars) {
  ScriptedType2AForm form(messages);
  EXPECT_EQ(form.windowTitle(), QString::fromUtf8("B2A typblad"));
  const QImage& image = form.Descriptions();
  ASSERT_EQ(image.width(), TypeSheetPicture::kWidth);
  ASSERT_EQ(image.height(), TypeSheetPicture::kHeight);
  const TypeSheetPicture& picture = form.Picture();
  ASSERT_EQ(picture.Cells().size(), TypeSheetPicture::BuiltInShapeNumbers().size());
  int drawn = 0;
  for (int k = 0; k < static_cast<int>(picture.Cells().size()); ++k) {
    const TypeSheetCell& cell = picture.Cells()[k];
    // CellRect is the whole cell, with the caption in its top kCaptionHeight pixels; the 2-pixel
    // inset on each side keeps the border lines out of the count.
    const TypeSheetCellRect caption = picture.CellRect(k);
    // The caption line, inside the cell's border.
    EXPECT_GT(MarkedPixels(image, caption.Left + 2, caption.Top + 2, caption.Width - 4,
                           TypeSheetPicture::kCaptionHeight - 4),
              0)
        << cell.Code;
    const TypeSheetCellRect area = picture.DrawingRect(k);
    // Same 2-pixel inset, so only the drawing inside the border is counted.
    const int bar =
        MarkedPixels(image, area.Left + 2, area.Top + 2, area.Width - 4, area.Height - 4);
    // A cell with a picture needs more than 20 marked pixels; a cell without one must leave its
    // area entirely white.
    if (cell.HasPicture()) {
      EXPECT_GT(bar, 20) << cell.Code;
      ++drawn;
    } else {
      EXPECT_EQ(bar, 0) << cell.Code;
    }
  }
  // Because drawn has to equal the cell count, each built-in shape is expected to have a picture.
  EXPECT_EQ(drawn, static_cast<int>(picture.Cells().size()));
}

TEST_F(TypeSheetWindowTest, ThePrincipleIsRenderedAndShownUnderTheDescriptions) {
  ScriptedType2AForm form(messages);
  const QImage& image = form.Principle();
  ASSERT_EQ(image.width(), MeasuringPrinciple::kWidth);
  ASSERT_EQ(image.height(), MeasuringPrinciple::kHeight);
  // Both halves carry a bent bar.
  EXPECT_GT(MarkedPixels(image, 0, 0, image.width() / 2, image.height()), 200);
  EXPECT_GT(MarkedPixels(image, image.width() / 2, 0, image.width() / 2, image.height()), 200);
  // The form has to be shown so that isVisible and the layout geometry are real.
  form.show();
  ASSERT_TRUE(form.PrincipleView()->isVisible());
  // A larger top means lower on screen, so the principle sits below the descriptions.
  EXPECT_GT(form.PrincipleView()->geometry().top(), form.PictureView()->geometry().top());
}

TEST_F(TypeSheetWindowTest, TheSheetCarriesBothPicturesAsDrawingAndItsTitle) {
  ScriptedType2AForm form(messages);
  RecordingCanvas canvas;
  ContentsHeader header = TypeSheetWindow::DefaultHeader();
  header.Object = "Bro 12";
  // The sheet is painted onto a recording canvas, so its calls and texts can be inspected without
  // a printer.
  form.PaintSheet(canvas, PrintTarget::Paper(Settings()), header);
  // No Bitmap call: both pictures reach the sheet as drawing commands, not as images.
  EXPECT_TRUE(canvas.CallsOf(RecordedKind::Bitmap).empty());
  EXPECT_NE(canvas.FindText(MeasuringPrinciple::kCaption), nullptr);
  EXPECT_NE(canvas.FindText("SX"), nullptr);
  EXPECT_NE(canvas.FindText("TYPBLAD 2A"), nullptr);
  EXPECT_NE(canvas.FindText("Bro 12"), nullptr);
  EXPECT_NE(canvas.FindText("1  (1)"), nullptr);
}

TEST_F(TypeSheetWindowTest, PdfIsWrittenOnlyWhenTheSaveDialogIsAnswered) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  struct Case {
    const char* name;
    bool answered;
  };
  // The cancelled case runs first in the shared folder; if it ran second, the answered case's file
  // would already be there and the count of one file per folder would not hold.
  for (const Case& c : {Case{"cancelled", false}, Case{"answered", true}}) {
    SCOPED_TRACE(c.name);
    ScriptedType2AForm form(messages);
    const QString file = QDir(dir.path()).filePath(QString("%1.pdf").arg(c.name));
    // An empty file name plays the part of a cancelled dialog, as the expectations below show.
    form.pdfFile = c.answered ? file : QString();
    EXPECT_EQ(form.SaveAsPdf(), c.answered);
    // The dialog is asked for exactly once, whether it is answered or cancelled.
    EXPECT_EQ(form.filesAsked, 1);
    EXPECT_EQ(QFile::exists(file), c.answered);
    // A cancelled save leaves the folder empty.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), c.answered ? 1 : 0);
    // The PDF metadata checks need the pdfinfo program and are skipped when it is not installed.
    if (!c.answered || !test::HaveProgram("pdfinfo")) continue;
    const std::string info = test::Output("pdfinfo " + test::Quoted(file.toStdString()));
    EXPECT_EQ(InfoField(info, "Pages"), "1") << info;
    EXPECT_EQ(InfoField(info, "Title"), "Koltra - typblad 2A") << info;
  }
}

}  // namespace
}  // namespace koltra
