// The page-choice dialog over the demo document: its list and selection buttons, the
// print runs into PDF files (directly and through a printer writing PDF), "Avbryt"
// during a run, and the selection of pages for saving.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "QtTestSupport.h"
#include "WidgetTestSupport.h"
#include "core/UserMessages.h"
#include "document/MeshPageHandler.h"
#include "document/PageHandler.h"
#include "qt/SettingsStore.h"
#include "shell/printing/PrintChoiceDialog.h"

namespace koltra {
namespace {

using ScriptedPrintChoice = test::ScriptedPrinting<PrintChoiceDialog>;

// Each test loads a fresh copy of the demo into its own temporary folder, with 3 schedule pages
// and 4 mesh pages. Every count below rests on those numbers.
class PrintChoiceDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    ASSERT_TRUE(test::LoadCopyOfDemo(folder_, pages_, nullptr, &meshPages_));
    ASSERT_EQ(pages_.PageCount(), 3);
    ASSERT_EQ(meshPages_.Count, 4);
  }

  // Gives a path inside the temporary folder; nothing is created.
  QString File(const char* name) const { return folder_.filePath(QString::fromUtf8(name)); }

  // Rows here are 0-based list indexes, while SelectedPositions are 1-based page positions. Row 0
  // is position 1.
  static void Select(PrintChoiceDialog& dialog, const std::vector<int>& rows) {
    dialog.List()->clearSelection();
    for (int row : rows) dialog.List()->topLevelItem(row)->setSelected(true);
  }

  static std::vector<QString> SelectedTexts(const PrintChoiceDialog& dialog) {
    std::vector<QString> texts;
    for (const QTreeWidgetItem* item : dialog.List()->selectedItems())
      texts.push_back(item->text(0));
    return texts;
  }

  // The pages of a PDF file as pdfinfo counts them; -1 when pdfinfo is missing.
  static int PdfPages(const QString& file) {
    // Unlike PdfPageCount it does not check that the file exists. It gives 0 when pdfinfo prints
    // no "Pages:" line, and std::stoi skips the padding after those 6 characters.
    if (!test::HaveProgram("pdfinfo")) return -1;
    const std::string info = test::Output("pdfinfo " + test::Quoted(file.toStdString()));
    const std::size_t at = info.find("Pages:");
    return at == std::string::npos ? 0 : std::stoi(info.substr(at + 6));
  }

  // The first five bytes must be "%PDF-". A file that cannot be opened counts as not a PDF.
  static bool IsPdf(const QString& file) {
    QFile in(file);
    return in.open(QIODevice::ReadOnly) && in.read(5) == "%PDF-";
  }

  QTemporaryDir folder_;
  CollectedMessages messages_;
  PageHandler pages_{messages_};
  MeshPageHandler meshPages_{messages_};
};

// One dialog is prepared three times, so each Prepare must refill the list and replace the
// selection. Only the page passed as current ends up selected.
TEST_F(PrintChoiceDialogTest, ListsEveryPageWithTheCurrentOneSelected) {
  struct Case {
    bool pdf;
    int currentPage;
    QString caption;
  };
  const std::vector<Case> cases = {
      {false, 2, "Utskrift av sidor skrivare"},
      {true, 3, "Utskrift av sidor till PDF-fil"},
      {false, 1, "Utskrift av sidor skrivare"},
  };
  PrintChoiceDialog dialog(messages_);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption.toStdString() + " " + std::to_string(c.currentPage));
    if (c.pdf) {
      dialog.PrepareForPdf(c.currentPage, pages_);
    } else {
      dialog.PrepareForPrinter(c.currentPage, pages_);
    }
    EXPECT_EQ(dialog.windowTitle(), c.caption);
    ASSERT_EQ(dialog.List()->columnCount(), 5);
    ASSERT_EQ(dialog.List()->topLevelItemCount(), 3);
    EXPECT_EQ(dialog.List()->topLevelItem(0)->text(0), "K1");
    EXPECT_EQ(dialog.List()->topLevelItem(0)->text(1), "KV. STENHUGGAREN 4");
    EXPECT_EQ(dialog.List()->topLevelItem(0)->text(2), "K-20.1-01");
    EXPECT_EQ(dialog.List()->topLevelItem(0)->text(3), "2026-12-01");
    EXPECT_EQ(SelectedTexts(dialog),
              std::vector<QString>{pages_.PageAt(c.currentPage).FortNo.str().c_str()});
    EXPECT_EQ(dialog.SelectedPositions(), std::vector<int>{c.currentPage});
    EXPECT_EQ(dialog.PrintButton()->text(), "Skriv ut");
    EXPECT_TRUE(dialog.PrintButton()->isEnabled());
  }
}

// Every column shows its longest text whole, the object's name above all, in each of
// the ways the list is filled.
TEST_F(PrintChoiceDialogTest, ColumnsShowTheirTextsWhole) {
  const std::vector<std::pair<const char*, std::function<void(PrintChoiceDialog&)>>> fills = {
      {"printer", [this](PrintChoiceDialog& d) { d.PrepareForPrinter(1, pages_); }},
      {"pdf", [this](PrintChoiceDialog& d) { d.PrepareForPdf(1, pages_); }},
      {"choose", [this](PrintChoiceDialog& d) {
         d.PrepareChoosePages(meshPages_, pages_, QStringLiteral("Spara"));
       }}};
  for (const auto& [name, fill] : fills) {
    SCOPED_TRACE(name);
    PrintChoiceDialog dialog(messages_);
    fill(dialog);
    dialog.show();
    // The events are processed so the shown dialog lays out its columns before they are measured.
    QApplication::processEvents();
    QTreeWidget* list = dialog.List();
    const QFontMetrics metrics(list->font());
    for (int column = 0; column < list->columnCount(); ++column) {
      // Each column must be wider than its widest text, header included. Its right edge must also
      // lie inside the viewport, so no column runs past the visible width.
      int widest = metrics.horizontalAdvance(list->headerItem()->text(column));
      for (int row = 0; row < list->topLevelItemCount(); ++row)
        widest = std::max(widest, metrics.horizontalAdvance(list->topLevelItem(row)->text(column)));
      EXPECT_GT(list->columnWidth(column), widest) << "column " << column;
      EXPECT_LE(list->header()->sectionViewportPosition(column) + list->columnWidth(column),
                list->viewport()->width())
          << "column " << column;
    }
  }
}

// Page 2 starts selected. Invert gives {1, 3} and Select all {1, 2, 3}. A second invert empties
// the selection and disables printing, and any manual selection enables it again.
TEST_F(PrintChoiceDialogTest, SelectionButtonsDecideWhetherPrintingIsPossible) {
  PrintChoiceDialog dialog(messages_);
  dialog.PrepareForPrinter(2, pages_);
  dialog.InvertButton()->click();
  EXPECT_EQ(dialog.SelectedPositions(), (std::vector<int>{1, 3}));
  EXPECT_TRUE(dialog.PrintButton()->isEnabled());
  dialog.SelectAllButton()->click();
  EXPECT_EQ(dialog.SelectedPositions(), (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(dialog.PrintButton()->isEnabled());
  dialog.InvertButton()->click();
  EXPECT_TRUE(dialog.SelectedPositions().empty());
  EXPECT_FALSE(dialog.PrintButton()->isEnabled());
  Select(dialog, {1});
  EXPECT_TRUE(dialog.PrintButton()->isEnabled());
  dialog.List()->clearSelection();
  EXPECT_FALSE(dialog.PrintButton()->isEnabled());
  EXPECT_FALSE(dialog.RunPrint()) << "nothing chosen, nothing printed";
}

TEST_F(PrintChoiceDialogTest, PdfRunWritesOneSheetPerChosenPage) {
  struct Case {
    std::vector<int> rows;
    int sheets;
  };
  // {0, 2} selects pages 1 and 3, giving two sheets.
  const std::vector<Case> cases = {{{1}, 1}, {{0, 2}, 2}, {{0, 1, 2}, 3}};
  ScriptedPrintChoice dialog(messages_);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sheets);
    dialog.PrepareForPdf(1, pages_);
    Select(dialog, c.rows);
    dialog.pdfFile = File(("run" + std::to_string(c.sheets) + ".pdf").c_str());
    ASSERT_TRUE(dialog.RunPrint());
    EXPECT_TRUE(IsPdf(dialog.pdfFile));
    const int pages = PdfPages(dialog.pdfFile);
    // PdfPages gives -1 without pdfinfo, and then only IsPdf is checked.
    if (pages >= 0) {
      EXPECT_EQ(pages, c.sheets);
    }
    // After a run the progress shows the last sheet, e.g. "Sida 2 av 2", and the list and print
    // button are enabled again.
    EXPECT_EQ(dialog.Progress()->text(), QStringLiteral("Sida %1 av %1").arg(c.sheets));
    EXPECT_TRUE(dialog.List()->isEnabled());
    EXPECT_TRUE(dialog.PrintButton()->isEnabled());
  }
  EXPECT_TRUE(messages_.texts.empty());
}

TEST_F(PrintChoiceDialogTest, CancelledFileDialogWritesNothing) {
  ScriptedPrintChoice dialog(messages_);
  dialog.PrepareForPdf(1, pages_);
  // An empty pdfFile stands for a cancelled file dialog. The dialog was asked once, nothing was
  // written, and printing stays possible.
  dialog.pdfFile.clear();
  EXPECT_FALSE(dialog.RunPrint());
  EXPECT_EQ(dialog.filesAsked, 1);
  EXPECT_TRUE(QDir(folder_.path()).entryList({"*.pdf"}, QDir::Files).isEmpty());
  EXPECT_TRUE(dialog.PrintButton()->isEnabled());
}

// A file in a folder that does not exist cannot be created. The run fails with exactly one message
// and leaves the dialog idle and enabled.
TEST_F(PrintChoiceDialogTest, FileThatCannotBeCreatedIsReportedAndNotSuccess) {
  ScriptedPrintChoice dialog(messages_);
  dialog.PrepareForPdf(1, pages_);
  dialog.pdfFile = File("no-such-folder/out.pdf");
  EXPECT_FALSE(dialog.RunPrint());
  ASSERT_EQ(messages_.texts.size(), 1u);
  EXPECT_NE(messages_.texts[0].find("Kan inte skapa filen"), std::string::npos);
  EXPECT_FALSE(dialog.IsRunning());
  EXPECT_TRUE(dialog.List()->isEnabled());
}

// "Avbryt" pressed while the first of three sheets is written: the run ends after it,
// the dialog stays open, and only then does "Avbryt" close it.
TEST_F(PrintChoiceDialogTest, AvbrytDuringRunStopsAfterTheCurrentSheet) {
  ScriptedPrintChoice dialog(messages_);
  dialog.PrepareForPdf(1, pages_);
  dialog.SelectAll();
  dialog.pdfFile = File("cancelled.pdf");
  QSignalSpy rejected(&dialog, &QDialog::rejected);
  // Each flag starts at the opposite of the expected value, so a timer that never fired fails the
  // test.
  bool listEnabled = true, printEnabled = true, selectEnabled = true, cancelEnabled = false;
  // The timer can only fire while RunPrint gives the event loop a turn, so it sees the dialog
  // mid-run and presses "Avbryt" there.
  QTimer::singleShot(0, &dialog, [&] {
    listEnabled = dialog.List()->isEnabled();
    printEnabled = dialog.PrintButton()->isEnabled();
    selectEnabled = dialog.SelectAllButton()->isEnabled() || dialog.InvertButton()->isEnabled();
    cancelEnabled = dialog.CancelButton()->isEnabled();
    dialog.CancelButton()->click();
  });
  EXPECT_FALSE(dialog.RunPrint());
  EXPECT_FALSE(listEnabled);
  EXPECT_FALSE(printEnabled);
  EXPECT_FALSE(selectEnabled);
  EXPECT_TRUE(cancelEnabled);
  EXPECT_EQ(rejected.count(), 0) << "Avbryt during a run does not close the dialog";
  EXPECT_EQ(dialog.Progress()->text(), "Sida 1 av 3");
  EXPECT_TRUE(IsPdf(dialog.pdfFile)) << "the sheet written before stays in the file";
  const int pages = PdfPages(dialog.pdfFile);
  if (pages >= 0) {
    EXPECT_EQ(pages, 1);
  }

  EXPECT_TRUE(dialog.List()->isEnabled());
  EXPECT_TRUE(dialog.PrintButton()->isEnabled());
  // With the run over, the same button now closes the dialog.
  dialog.CancelButton()->click();
  EXPECT_EQ(rejected.count(), 1);
}

TEST_F(PrintChoiceDialogTest, PrinterRunPrintsLandscapeSheetsUnderTheTitle) {
  ScriptedPrintChoice dialog(messages_);
  dialog.PrepareForPrinter(1, pages_);
  // An empty printerFile stands for a cancelled print dialog.
  dialog.printerFile.clear();
  EXPECT_FALSE(dialog.RunPrint()) << "print dialog cancelled";

  Select(dialog, {0, 2});
  dialog.printerFile = File("printer.pdf");
  ASSERT_TRUE(dialog.RunPrint());
  // The printer path asks for no file name: filesAsked stays 0.
  EXPECT_EQ(dialog.filesAsked, 0);
  ASSERT_TRUE(IsPdf(dialog.printerFile));
  // Without pdfinfo the rest of the test is skipped rather than failed.
  if (!test::HaveProgram("pdfinfo")) GTEST_SKIP() << "poppler-utils are not installed";
  const std::string info =
      test::Output("pdfinfo " + test::Quoted(dialog.printerFile.toStdString()));
  EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
  EXPECT_NE(info.find("Title:           Koltra - ILF"), std::string::npos) << info;
  EXPECT_NE(info.find("842 x 595 pts (A4)"), std::string::npos) << info;
}

// Preparing clears the old selection "K3". The list holds 7 items, 3 schedule pages and then 4
// mesh pages, so row 3 is "N1". The button reads "OK" and starts disabled. AcceptChoice writes the
// first-column texts of rows 1 and 3 into SaveSelection, and EndChoice restores "Skriv ut".
TEST_F(PrintChoiceDialogTest, ChoosingPagesFillsTheSaveSelection) {
  ScriptedPrintChoice dialog(messages_);
  pages_.SaveSelection = {"K3"};  // left from before
  dialog.PrepareChoosePages(meshPages_, pages_, "Spara urval av sidor som...");
  EXPECT_TRUE(pages_.SaveSelection.empty());
  EXPECT_EQ(dialog.windowTitle(), "Spara urval av sidor som...");
  ASSERT_EQ(dialog.List()->topLevelItemCount(), 7);
  EXPECT_EQ(dialog.List()->topLevelItem(3)->text(0), "N1");
  EXPECT_EQ(dialog.PrintButton()->text(), "OK");
  EXPECT_FALSE(dialog.PrintButton()->isEnabled());

  QSignalSpy accepted(&dialog, &QDialog::accepted);
  Select(dialog, {1, 3});
  dialog.PrintButton()->click();
  EXPECT_EQ(accepted.count(), 1);
  EXPECT_EQ(dialog.filesAsked, 0) << "OK prints nothing";
  ASSERT_TRUE(dialog.AcceptChoice());
  EXPECT_EQ(pages_.SaveSelection, (std::vector<std::string>{"K2", "N1"}));
  dialog.EndChoice();
  EXPECT_EQ(dialog.PrintButton()->text(), "Skriv ut");
}

TEST_F(PrintChoiceDialogTest, ModalChoiceAnswersAsClosed) {
  struct Case {
    const char* name;
    bool clickOk;
    std::vector<std::string> selection;
  };
  const std::vector<Case> cases = {
      {"OK", true, {"K1", "N3B"}},
      {"Avbryt", false, {}},
  };
  PrintChoiceDialog dialog(messages_);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pages_.SaveSelection = {"K3"};
    // The timer acts once ChoosePages has opened the modal dialog. Rows 0 and 6 are the first
    // schedule page and the last mesh page.
    QTimer::singleShot(0, &dialog, [&] {
      Select(dialog, {0, 6});
      (c.clickOk ? dialog.PrintButton() : dialog.CancelButton())->click();
    });
    EXPECT_EQ(dialog.ChoosePages(meshPages_, pages_, "Spara urval av sidor som..."), c.clickOk);
    // "Avbryt" leaves the selection empty, because preparing already cleared "K3" and nothing
    // refills it.
    EXPECT_EQ(pages_.SaveSelection, c.selection);
    EXPECT_EQ(dialog.PrintButton()->text(), "Skriv ut");
  }
}

TEST_F(PrintChoiceDialogTest, PlacementIsKeptInTheSettingsStore) {
  // The settings file lives in the temporary folder, so the test starts from an empty store.
  SettingsStore store(File("settings.ini"));
  {
    PrintChoiceDialog dialog(messages_, &store);
    QTimer::singleShot(0, &dialog, [&] {
      dialog.setGeometry(140, 90, 600, 450);
      dialog.CancelButton()->click();
    });
    // The first dialog closes and is destroyed at the end of this block, and the placement it left
    // is what the store holds.
    dialog.ShowForPrinter(1, pages_);
  }
  const std::optional<WindowPlacement> stored = store.StoredForm(PrintChoiceDialog::kPlacementName);
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(stored->Width, 600);
  EXPECT_EQ(stored->Height, 450);

  PrintChoiceDialog again(messages_, &store);
  QRect shown;
  QTimer::singleShot(0, &again, [&] {
    // The second dialog must open where the first was left, with its frame at the stored Left and
    // Top and its inside 600 by 450.
    shown = QRect(again.pos(), again.size());  // the frame's place, the inside's size
    again.CancelButton()->click();
  });
  again.ShowForPdf(1, pages_);
  EXPECT_EQ(shown.size(), QSize(600, 450));
  EXPECT_EQ(shown.left(), stored->Left);
  EXPECT_EQ(shown.top(), stored->Top);
}

}  // namespace
}  // namespace koltra
