// The change sheet from the editor: the preview shows its sheets and prints them when
// asked, the printer chosen gets them, and the PDF file holds the title and the changed
// values; a cancelled choice writes nothing.
#include "shell/printing/ChangeSheetPrint.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <string>

#include "../../GeneratedDocument.h"
#include "../../ShellCommand.h"
#include "QtTestSupport.h"
#include "WidgetTestSupport.h"
#include "core/NumberReading.h"
#include "core/RowKinds.h"
#include "core/TextPadding.h"
#include "document/PageHandler.h"
#include "printing/PreviewTestSupport.h"
#include "revisions/ChangeSheet.h"
#include "revisions/DocumentComparison.h"

namespace koltra {
namespace {

// Eight generated pages give enough bars for changes to spill over onto several sheets.
constexpr int kPages = 8;

// Both before and after are built with the same generator seed and the same page numbers, and are
// then recalculated.
void Generate(PageHandler& document) {
  test::DocumentGenerator generator(23);
  for (int number = 1; number <= kPages; ++number)
    ASSERT_TRUE(document.AddPage(generator.Page(number), false, false));
  document.RecalcAllPages(false);
}

class ChangeSheetPrintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::EnsureGuiApplication();
    ASSERT_TRUE(folder.isValid());
    Generate(before);
    Generate(after);
    // A longer a on every plain bar: enough changes for more than one sheet.
    for (int index = 1; index <= after.PageCount(); ++index) {
      // Each page is copied, its bars are changed, and the copy is added back to after.
      SchedulePage page = after.PageAt(index);
      for (int row = 1; row <= kRowsPerPage; ++row) {
        ScheduleRow& bar = page.Row(row);
        const int a = StrToIntDefault(bar.A.view(), 0);
        // Only bent bars whose a is a positive plain number are changed. For example, "350"
        // becomes "1584".
        if (!IsBentBar(bar.RowKind) || a <= 0 ||
            bar.A.view().find_first_not_of("0123456789") != std::string_view::npos)
          continue;
        bar.A = std::to_string(a + 1234);
        // The first new value is kept with "*" appended, in the form the PDF text test later looks
        // for.
        if (changedValue.empty()) changedValue = bar.A.str() + "*";
      }
      ASSERT_TRUE(after.AddPage(page, false, true));
    }
    after.RecalcAllPages(false);
    // The comparison is made after both documents are recalculated. The print object reads it
    // through the reference it was built with.
    comparison = CompareDocuments(before, after);
    // The scripted targets stand in for the printer and file dialogs. An empty file name makes the
    // choice count as cancelled.
    print.SetPrintTargets(targets);
    print.SetOldVersion(before);
    ASSERT_FALSE(changedValue.empty());
  }

  QString File(const QString& name) const { return folder.filePath(name); }

  QTemporaryDir folder;
  PageHandler before;
  PageHandler after;
  DocumentComparison comparison;
  std::string changedValue;
  test::ScriptedPrintTargets targets;
  // Built from references to after and comparison. Both are declared earlier, so they already
  // exist when this member is constructed.
  ChangeSheetPrint print{after, comparison};
};

TEST_F(ChangeSheetPrintTest, ThePreviewShowsTheSheetsAndPrintsThemWhenAsked) {
  const int sheets = print.SheetCount();
  // The sheet count must equal what MakeChangeSheets gives for the same comparison with the old
  // version.
  EXPECT_EQ(sheets, static_cast<int>(MakeChangeSheets(comparison, after, &before).Sheets.size()));
  ASSERT_GT(sheets, 1);
  targets.printerFile = File(QStringLiteral("skrivare.pdf"));

  bool printed = true;
  // With false the preview is closed without printing, so no printer is asked for and no file
  // appears.
  test::PreviewSeen seen = test::WatchPreview(false, [&] { printed = print.Preview(nullptr); });
  EXPECT_EQ(seen.pages, sheets);
  EXPECT_FALSE(printed);
  EXPECT_EQ(targets.printersAsked, 0);
  EXPECT_FALSE(QFile::exists(targets.printerFile)) << "closing the preview printed";

  // With true the preview prints: the printer is asked for once and receives every sheet.
  seen = test::WatchPreview(true, [&] { printed = print.Preview(nullptr); });
  EXPECT_EQ(seen.pages, sheets);
  EXPECT_TRUE(printed);
  EXPECT_EQ(targets.printersAsked, 1);
  const int written = test::PdfPageCount(targets.printerFile);
  // A negative count means the pages could not be counted, and the page check is skipped.
  if (written >= 0) {
    EXPECT_EQ(written, sheets);
  }
}

TEST_F(ChangeSheetPrintTest, PrintGoesToThePrinterChosenAndNowhereWhenCancelled) {
  // No printer file is scripted yet, so the dialog counts as cancelled and the folder stays empty.
  EXPECT_FALSE(print.Print(nullptr)) << "the print dialog cancelled";
  EXPECT_EQ(targets.printersAsked, 1);
  EXPECT_TRUE(QDir(folder.path()).isEmpty());

  targets.printerFile = File(QStringLiteral("skrivare.pdf"));
  EXPECT_TRUE(print.Print(nullptr));
  ASSERT_TRUE(QFile::exists(targets.printerFile));
  const int written = test::PdfPageCount(targets.printerFile);
  if (written >= 0) {
    EXPECT_EQ(written, print.SheetCount());
  }
}

TEST_F(ChangeSheetPrintTest, WritePdfWritesTheSheetsIntoTheFileChosen) {
  EXPECT_FALSE(print.WritePdf(nullptr)) << "the save dialog cancelled";
  EXPECT_EQ(targets.filesAsked, 1);
  EXPECT_TRUE(QDir(folder.path()).isEmpty()) << "a cancelled choice writes nothing";

  // The non-ASCII name checks that the file name reaches the disk unchanged.
  targets.pdfFile = File(QStringLiteral("ändringar.pdf"));
  ASSERT_TRUE(print.WritePdf(nullptr));
  QFile pdf(targets.pdfFile);
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  EXPECT_TRUE(pdf.read(5).startsWith("%PDF-"));
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"ändringar.pdf"})
      << "no temporary file left beside it";
  const int pages = test::PdfPageCount(targets.pdfFile);
  if (pages >= 0) {
    EXPECT_EQ(pages, print.SheetCount());
  }

  // The text check needs pdftotext, and the test is skipped without it.
  if (!test::HaveProgram("pdftotext")) GTEST_SKIP() << "pdftotext (poppler-utils) is missing";
  const QString text = QString::fromStdString(
      test::Output("pdftotext -layout " + test::Quoted(targets.pdfFile.toStdString()) + " -"));
  EXPECT_TRUE(text.contains(QStringLiteral("Ändringsförteckning"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QString::fromStdString(changedValue))) << changedValue;
  EXPECT_TRUE(text.contains(QStringLiteral("sida 1 av")));
}

}  // namespace
}  // namespace koltra
