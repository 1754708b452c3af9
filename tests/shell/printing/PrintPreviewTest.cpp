// The print preview: its pages come from the print's own drawing on a landscape
// sheet, its tool bar turns pages and zooms, and only "Skriv ut…" lets the print go
// on; the page-choice dialog's preview shows the chosen schedule sheets.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPageLayout>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <functional>
#include <string>
#include <vector>

#include "QtTestSupport.h"
#include "WidgetTestSupport.h"
#include "core/UserMessages.h"
#include "document/MeshPageHandler.h"
#include "document/PageHandler.h"
#include "output/Canvas.h"
#include "output/PrintTarget.h"
#include "printing/PreviewTestSupport.h"
#include "shell/printing/DocumentPreview.h"
#include "shell/printing/PrintChoiceDialog.h"
#include "shell/printing/PrintPreview.h"

namespace koltra {
namespace {

// Sheets 1..count, each with a frame, a new page between them; notes what it saw.
struct CountedSheets {
  // Each flag records only the last call. `landscape` is set when the canvas page is wider than
  // high, and `paper` when the target is Paper.
  int count = 0;
  bool landscape = false;
  bool paper = false;

  bool operator()(Canvas& canvas, const PrintTarget& target) {
    landscape = canvas.PageWidth() > canvas.PageHeight();
    paper = target.Kind == PrintTargetKind::Paper;
    // A new page comes before every sheet after the first, so `count` sheets make `count` pages.
    for (int sheet = 1; sheet <= count; ++sheet) {
      if (sheet > 1) canvas.NewPage();
      canvas.Rectangle(100, -100, 1000, -1000);
    }
    return true;
  }
};

TEST(PrintPreviewTest, ShowsEverySheetAndTurnsItsPages) {
  test::EnsureGuiApplication();
  for (const int count : {1, 2, 5}) {
    SCOPED_TRACE(count);
    CountedSheets sheets{count};
    // The lambda calls through a pointer, so what the preview's drawing saw lands in `sheets`
    // itself.
    CountedSheets* seen = &sheets;
    PrintPreviewDialog preview(
        {QPageSize::A4, QStringLiteral("Koltra - prov")},
        [seen](Canvas& canvas, const PrintTarget& target) { return (*seen)(canvas, target); });
    EXPECT_EQ(preview.windowTitle(), QStringLiteral("Förhandsgranska"));
    preview.UpdatePreview();
    EXPECT_TRUE(sheets.landscape);
    EXPECT_TRUE(sheets.paper);
    ASSERT_EQ(preview.PageCount(), count);
    EXPECT_EQ(preview.CurrentPage(), 1);
    EXPECT_EQ(preview.PageLabel()->text(), QStringLiteral("Sida 1 av %1").arg(count));
    EXPECT_FALSE(preview.PreviousAction()->isEnabled());
    // With one page both Previous and Next stay disabled, so the later steps stay on page 1. That
    // is why the expectations clamp with std::max and std::min.
    EXPECT_EQ(preview.NextAction()->isEnabled(), count > 1);

    preview.LastAction()->trigger();
    EXPECT_EQ(preview.CurrentPage(), count);
    EXPECT_FALSE(preview.NextAction()->isEnabled());
    EXPECT_EQ(preview.PreviousAction()->isEnabled(), count > 1);
    preview.PreviousAction()->trigger();
    EXPECT_EQ(preview.CurrentPage(), std::max(1, count - 1));
    preview.FirstAction()->trigger();
    EXPECT_EQ(preview.CurrentPage(), 1);
    preview.NextAction()->trigger();
    EXPECT_EQ(preview.CurrentPage(), std::min(2, count));
    EXPECT_EQ(preview.PageLabel()->text(),
              QStringLiteral("Sida %1 av %2").arg(preview.CurrentPage()).arg(count));
  }
}

TEST(PrintPreviewTest, ZoomsInOutAndFitsThePage) {
  test::EnsureGuiApplication();
  CountedSheets sheets{1};
  PrintPreviewDialog preview({QPageSize::A3, QStringLiteral("Koltra ritning")}, sheets);
  preview.show();
  // The dialog is shown and its events processed so the view has a real size before the page is
  // fitted.
  QApplication::processEvents();
  preview.UpdatePreview();
  preview.FitPageAction()->trigger();
  const double fitted = preview.ZoomFactor();
  preview.ZoomInAction()->trigger();
  EXPECT_GT(preview.ZoomFactor(), fitted);
  preview.ZoomOutAction()->trigger();
  preview.ZoomOutAction()->trigger();
  EXPECT_LT(preview.ZoomFactor(), fitted);
  preview.FitPageAction()->trigger();
  EXPECT_EQ(preview.View()->zoomMode(), QPrintPreviewWidget::FitInView);
  preview.FitWidthAction()->trigger();
  EXPECT_EQ(preview.View()->zoomMode(), QPrintPreviewWidget::FitToWidth);
  // The window is wider than a landscape page is high: the width fits at a larger zoom.
  EXPECT_GE(preview.ZoomFactor(), fitted);
}

// Every window prints on the chosen printer through PrintOnPaper: landscape whatever
// the printer dialog chose, a printer that cannot start said so, a failed sheet a
// failed print.
TEST(PrintPreviewTest, PrintOnPaperDrawsLandscapeAndSaysWhenThePrinterCannotStart) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  CollectedMessages messages;

  QPrinter printer(QPrinter::HighResolution);
  ASSERT_TRUE(test::PrintInto(printer, folder.filePath("sheets.pdf")));
  // Portrait is chosen here, yet the sheets must still see a landscape page.
  printer.setPageOrientation(QPageLayout::Portrait);  // as chosen in the dialog
  CountedSheets sheets{3};
  // std::ref passes `sheets` itself, so its flags show what PrintOnPaper drew on.
  EXPECT_TRUE(PrintOnPaper(printer, std::ref(sheets), &messages));
  EXPECT_TRUE(sheets.landscape);
  EXPECT_TRUE(sheets.paper);
  EXPECT_TRUE(messages.texts.empty());
  const int pages = test::PdfPageCount(folder.filePath("sheets.pdf"));
  if (pages >= 0) {
    EXPECT_EQ(pages, 3);
  }

  QPrinter nowhere(QPrinter::HighResolution);
  ASSERT_TRUE(test::PrintInto(nowhere, folder.filePath("no such folder/sheets.pdf")));
  EXPECT_FALSE(PrintOnPaper(nowhere, std::ref(sheets), &messages));
  // The successful print added no message, so this is exactly the one the failed start gave.
  EXPECT_EQ(messages.texts, std::vector<std::string>{"Utskriften kunde inte startas."});

  QPrinter failing(QPrinter::HighResolution);
  ASSERT_TRUE(test::PrintInto(failing, folder.filePath("failed.pdf")));
  // A drawing that answers false makes the whole print answer false.
  EXPECT_FALSE(PrintOnPaper(
      failing, [](Canvas&, const PrintTarget&) { return false; }, &messages));
}

TEST(PrintPreviewTest, OnlyPrintingFromThePreviewAnswersYes) {
  test::EnsureGuiApplication();
  CountedSheets sheets{2};
  for (const bool print : {false, true}) {
    // The answer starts at the opposite of the expected value, so an unchanged answer fails.
    bool answer = !print;
    const test::PreviewSeen seen = test::WatchPreview(print, [&] {
      answer =
          AskPrintFromPreview({QPageSize::A4, QStringLiteral("Koltra - prov")}, sheets, nullptr);
    });
    EXPECT_EQ(seen.pages, 2);
    EXPECT_EQ(answer, print);
  }
}

using ScriptedPrintChoice = test::ScriptedPrinting<PrintChoiceDialog>;

class PrintChoicePreviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    ASSERT_TRUE(test::LoadCopyOfDemo(folder_, pages_, nullptr, &meshPages_));
    ASSERT_EQ(pages_.PageCount(), 3);
  }

  QTemporaryDir folder_;
  CollectedMessages messages_;
  PageHandler pages_{messages_};
  MeshPageHandler meshPages_{messages_};
};

// Each case first closes the preview, which must print nothing and ask for no file. It then prints
// from the preview, which must write one page per chosen sheet. The `run` counter gives each case
// its own file.
TEST_F(PrintChoicePreviewTest, PreviewShowsTheChosenSheetsAndPrintsOnlyWhenAsked) {
  struct Case {
    bool pdf;
    std::vector<int> rows;
  };
  const std::vector<Case> cases = {{false, {1}}, {false, {0, 2}}, {true, {0, 1, 2}}};
  int run = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(run);
    ScriptedPrintChoice dialog(messages_);
    if (c.pdf) {
      dialog.PrepareForPdf(1, pages_);
    } else {
      dialog.PrepareForPrinter(1, pages_);
    }
    dialog.List()->clearSelection();
    for (int row : c.rows) dialog.List()->topLevelItem(row)->setSelected(true);
    ASSERT_TRUE(dialog.PreviewButton()->isEnabled());
    const QString file = folder_.filePath(QStringLiteral("run%1.pdf").arg(++run));
    // Only the target the case uses gets the file name; the other stays empty.
    dialog.printerFile = c.pdf ? QString() : file;
    dialog.pdfFile = c.pdf ? file : QString();
    const int sheets = static_cast<int>(c.rows.size());

    bool printed = true;
    test::PreviewSeen seen = test::WatchPreview(false, [&] { printed = dialog.Preview(); });
    EXPECT_EQ(seen.pages, sheets);
    EXPECT_FALSE(printed);
    EXPECT_FALSE(QFile::exists(file)) << "closing the preview prints nothing";
    EXPECT_EQ(dialog.filesAsked, 0);

    seen = test::WatchPreview(true, [&] { printed = dialog.Preview(); });
    EXPECT_EQ(seen.pages, sheets);
    EXPECT_TRUE(printed);
    const int written = test::PdfPageCount(file);
    if (written >= 0) {
      EXPECT_EQ(written, sheets);
    }
  }
  EXPECT_TRUE(messages_.texts.empty());
}

TEST_F(PrintChoicePreviewTest, NoPreviewWithoutAChosenPageOrWhenChoosingPages) {
  PrintChoiceDialog dialog(messages_);
  dialog.PrepareForPrinter(1, pages_);
  dialog.List()->clearSelection();
  EXPECT_FALSE(dialog.PreviewButton()->isEnabled());
  // With nothing chosen, Preview opens no dialog, so the page count stays -1.
  const test::PreviewSeen seen = test::WatchPreview(false, [&] { dialog.Preview(); });
  EXPECT_EQ(seen.pages, -1);

  dialog.PrepareChoosePages(meshPages_, pages_, QStringLiteral("Spara urval av sidor som..."));
  // While pages are being chosen the preview button is hidden. After EndChoice and a PDF
  // preparation it shows again.
  EXPECT_TRUE(dialog.PreviewButton()->isHidden());
  dialog.EndChoice();
  dialog.PrepareForPdf(1, pages_);
  EXPECT_FALSE(dialog.PreviewButton()->isHidden());
}

TEST_F(PrintChoicePreviewTest, DocumentPreviewShowsEverySheetFromThePageOnScreen) {
  // Page 2 is the one on screen, so the preview opens at page 2 while showing all 3 sheets.
  pages_.SetCurrentIndex(2);
  const QString file = folder_.filePath(QStringLiteral("document.pdf"));
  test::ScriptedPrintTargets targets;
  targets.printerFile = file;
  for (const bool print : {false, true}) {
    SCOPED_TRACE(print);
    bool printed = !print;
    const test::PreviewSeen seen = test::WatchPreview(
        print, [&] { printed = PreviewDocumentPages(pages_, nullptr, targets); });
    EXPECT_EQ(seen.pages, 3);
    EXPECT_EQ(seen.firstShown, 2);
    EXPECT_EQ(printed, print);
    // The printer is asked for only in the case that prints from the preview, so the file exists
    // only then.
    EXPECT_EQ(targets.printersAsked, print ? 1 : 0);
    EXPECT_EQ(QFile::exists(file), print);
  }
  const int written = test::PdfPageCount(file);
  if (written >= 0) {
    EXPECT_EQ(written, 3);
  }
}

}  // namespace
}  // namespace koltra
