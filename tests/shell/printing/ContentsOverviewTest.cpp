// The overview window over the demo document: the grids and check boxes after
// compiling, the total of the run as boxes change, the PDF run and its cancelled save
// dialog, and Open driven through the page chooser.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "QtTestSupport.h"
#include "WidgetTestSupport.h"
#include "core/UserMessages.h"
#include "document/MeshPageHandler.h"
#include "document/PageHandler.h"
#include "shapes/OwnTypeList.h"
#include "shell/printing/ContentsOverview.h"
#include "shell/printing/PrintChoiceDialog.h"

namespace koltra {
namespace {

using ScriptedOverView = test::ScriptedPrinting<ContentsOverview>;

class ContentsOverviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    // The demo copy fills the schedule pages, the own types and the mesh pages.
    ASSERT_TRUE(test::LoadCopyOfDemo(folder_, pages_, &ownTypes_, &meshPages_));
    ASSERT_GT(pages_.PageCount(), 0);
  }

  // Every schedule page, then every mesh page, as the chooser stores them.
  void ChooseAll() {
    // The list is cleared first, so repeated calls do not add the same pages twice.
    pages_.SaveSelection.clear();
    for (int position = 1; position <= pages_.PageCount(); ++position) {
      pages_.SaveSelection.push_back(pages_.PageAt(position).FortNo.str());
    }
    // Mesh pages are indexed from 1 up to Count in MeshPages.
    for (int index = 1; index <= meshPages_.Count; ++index) {
      pages_.SaveSelection.push_back(
          meshPages_.MeshPages[static_cast<std::size_t>(index)].Head.FortNo.str());
    }
  }

  // This matches the number of entries ChooseAll stores.
  int ChosenCount() const { return pages_.PageCount() + meshPages_.Count; }

  static void CheckAll(ContentsOverview& window, bool on) {
    for (int i = 0; i < kBundlePartCount; ++i) {
      QCheckBox* box = window.PartBox(static_cast<BundlePart>(i));
      // Disabled boxes are left alone, as the own-types box is when there are no own types.
      if (box->isEnabled()) box->setChecked(on);
    }
  }

  // The pages of a PDF file as pdfinfo counts them; -1 when pdfinfo is missing.
  static int PdfPages(const QString& file) {
    // -1 tells a missing tool apart from 0, which is returned when no "Pages:" line is found.
    if (!test::HaveProgram("pdfinfo")) return -1;
    const std::string info = test::Output("pdfinfo " + test::Quoted(file.toStdString()));
    const std::size_t at = info.find("Pages:");
    // stoi skips the spaces after the six characters of "Pages:", so "Pages:     12" gives 12.
    return at == std::string::npos ? 0 : std::stoi(info.substr(at + 6));
  }

  static bool IsPdf(const QString& file) {
    QFile in(file);
    return in.open(QIODevice::ReadOnly) && in.read(5) == "%PDF-";
  }

  QTemporaryDir folder_;
  CollectedMessages messages_;
  OwnTypeList ownTypes_;
  // Both handlers are built with messages_, which is declared before them and so exists first.
  PageHandler pages_{messages_};
  MeshPageHandler meshPages_{messages_};
};

TEST_F(ContentsOverviewTest, CompilesEveryChosenPageIntoGridsAndBoxes) {
  ScriptedOverView window(messages_);
  ChooseAll();
  ASSERT_TRUE(window.Prepare(meshPages_, pages_, ownTypes_));

  // One contents line per chosen page, schedule pages first.
  QTableWidget* contents = window.ContentsGrid();
  ASSERT_EQ(contents->rowCount(), ChosenCount());
  EXPECT_EQ(contents->horizontalHeaderItem(1)->text(), QStringLiteral("Förteckning"));
  EXPECT_EQ(contents->item(0, 1)->text(), QString::fromStdString(pages_.PageAt(1).FortNo.str()));
  // Schedule pages are marked "ILF". The last row is a mesh page marked "NÄT" when there are any.
  EXPECT_EQ(contents->item(0, 2)->text(), QStringLiteral("ILF"));
  if (meshPages_.Count > 0) {
    EXPECT_EQ(contents->item(ChosenCount() - 1, 2)->text(), QStringLiteral("NÄT"));
  }
  // The summary ends with its total line.
  QTableWidget* summary = window.SummaryGrid();
  ASSERT_GT(summary->rowCount(), 0);
  // The total line may be split across the first two columns, so both are trimmed and joined.
  EXPECT_EQ(summary->item(summary->rowCount() - 1, 0)->text().trimmed() +
                summary->item(summary->rowCount() - 1, 1)->text().trimmed(),
            QStringLiteral("TOTALT"));
  EXPECT_EQ(window.HooksGrid()->rowCount(), 2);

  struct Case {
    BundlePart part;
    QString caption;
  };
  // Each caption shows its sheet count in parentheses. The summary has one sheet plus one per
  // product sheet.
  const std::vector<Case> cases = {
      {BundlePart::ChosenPages, QStringLiteral("Valda sidor (%1)").arg(ChosenCount())},
      {BundlePart::Contents, QStringLiteral("Innehållsförteckning (1)")},
      {BundlePart::Summary,
       QStringLiteral("Sammandrag (%1)").arg(1 + window.Bundle().ProductSheetCount())},
      {BundlePart::TypeSheet, QStringLiteral("Typblad (1)")},
      {BundlePart::OwnTypes, QStringLiteral("Egna typer (%1)").arg(ownTypes_.Count())},
      {BundlePart::BendList,
       QStringLiteral("Bockningslista (%1)").arg(window.Bundle().BendListSheetCount())},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption.toStdString());
    QCheckBox* box = window.PartBox(c.part);
    EXPECT_EQ(box->text(), c.caption);
    // Only the own-types box can be disabled, when there are no own types. Every usable box starts
    // checked.
    const bool usable = c.part != BundlePart::OwnTypes || ownTypes_.Count() > 0;
    EXPECT_EQ(box->isEnabled(), usable);
    EXPECT_EQ(box->isChecked(), usable);
  }
  EXPECT_EQ(window.TotalLabel()->text(), QString::number(window.TotalSheets()));
  EXPECT_TRUE(window.PrintButton()->isEnabled());
  EXPECT_TRUE(window.PdfButton()->isEnabled());
}

TEST_F(ContentsOverviewTest, TotalFollowsTheBoxes) {
  ScriptedOverView window(messages_);
  ChooseAll();
  ASSERT_TRUE(window.Prepare(meshPages_, pages_, ownTypes_));

  // With every box off, the total is 0, the label reads "Ingen", both buttons are disabled, and
  // PrintToPdf fails without asking for a file.
  CheckAll(window, false);
  EXPECT_EQ(window.TotalSheets(), 0);
  EXPECT_EQ(window.TotalLabel()->text(), QStringLiteral("Ingen"));
  EXPECT_FALSE(window.PrintButton()->isEnabled());
  EXPECT_FALSE(window.PdfButton()->isEnabled());
  window.pdfFile = QString();
  EXPECT_FALSE(window.PrintToPdf());
  EXPECT_EQ(window.filesAsked, 0);

  // Each box alone adds its own sheets.
  int sum = 0;
  // Boxes are turned on one at a time. At each step the label equals the running sum of the
  // checked parts' sheet counts.
  for (int i = 0; i < kBundlePartCount; ++i) {
    const auto part = static_cast<BundlePart>(i);
    if (!window.PartBox(part)->isEnabled()) continue;
    window.PartBox(part)->setChecked(true);
    sum += window.Bundle().PartSheetCount(part);
    EXPECT_EQ(window.TotalLabel()->text(), QString::number(sum)) << i;
  }
  EXPECT_TRUE(window.PdfButton()->isEnabled());
}

TEST_F(ContentsOverviewTest, PdfRunWritesEverySheetOrNothingWhenCancelled) {
  ScriptedOverView window(messages_);
  ChooseAll();
  ASSERT_TRUE(window.Prepare(meshPages_, pages_, ownTypes_));
  window.ObjectEdit()->setText(QStringLiteral("Bro över ån"));
  window.ResponsibleEdit()->setText(QStringLiteral("Åsa"));
  // Own shape definitions are drawn by the own-shape window, outside this run.
  window.PartBox(BundlePart::OwnTypes)->setChecked(false);

  const QString cancelled = folder_.filePath(QStringLiteral("none.pdf"));
  // An empty pdfFile scripts a cancelled save dialog: the file is asked for once and nothing is
  // written.
  window.pdfFile = QString();
  EXPECT_FALSE(window.PrintToPdf());
  EXPECT_EQ(window.filesAsked, 1);
  EXPECT_FALSE(QFile::exists(cancelled));

  window.pdfFile = folder_.filePath(QStringLiteral("bundle.pdf"));
  EXPECT_TRUE(window.PrintToPdf());
  // Once PrintToPdf returns, the run is no longer in progress.
  EXPECT_FALSE(window.IsRunning());
  ASSERT_TRUE(IsPdf(window.pdfFile));
  const int pdfPages = PdfPages(window.pdfFile);
  if (pdfPages >= 0) {
    EXPECT_EQ(pdfPages, window.TotalSheets());
  }

  // The printer run through a printer writing PDF, and its cancelled dialog.
  window.printerFile = QString();
  // An empty printerFile scripts a cancelled printer dialog.
  EXPECT_FALSE(window.PrintOnPrinter());
  window.printerFile = folder_.filePath(QStringLiteral("printer.pdf"));
  EXPECT_TRUE(window.PrintOnPrinter());
  EXPECT_TRUE(IsPdf(window.printerFile));
}

TEST_F(ContentsOverviewTest, OpenAsksForThePagesAndClearsTheChoiceAfterwards) {
  struct Case {
    bool choose;  // the user picks every page and presses "OK"
    bool opened;
  };
  const std::vector<Case> cases = {{false, false}, {true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choose);
    ScriptedOverView window(messages_);
    PrintChoiceDialog chooser(messages_);
    int contentsRows = -1;
    test::ModalWatcher watcher;
    // Each modal dialog is answered here. The chooser is accepted with every page only when the
    // case asks for it. When the overview itself shows, its contents row count is recorded, which
    // otherwise stays -1.
    watcher.Answer = [&](QDialog& dialog) {
      if (&dialog == &chooser && c.choose) {
        chooser.SelectAll();
        chooser.accept();
      } else if (&dialog == &window) {
        contentsRows = window.ContentsGrid()->rowCount();
      }
    };
    EXPECT_EQ(window.Open(meshPages_, pages_, ownTypes_, chooser), c.opened);
    // The page choice is cleared whether or not the overview opened.
    EXPECT_TRUE(pages_.SaveSelection.empty());
    ASSERT_FALSE(watcher.Seen.isEmpty());
    // The first modal dialog seen is the page chooser, titled "Sammanställ sidor...".
    EXPECT_EQ(watcher.Seen.first(), QStringLiteral("Sammanställ sidor..."));
    EXPECT_EQ(contentsRows, c.opened ? ChosenCount() : -1);
  }
}

}  // namespace
}  // namespace koltra
