// The file menu's exports as a user runs them on the demo: pages chosen in the page-choice
// dialog, the file named in the save dialog, and the BVBS file, the PDF of bar tags, the
// spreadsheet or the workbook written; a document without bars or rows and an unusable
// label sheet are told in a message before any file is asked for.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTreeWidget>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "../../XlsxWorkbookReader.h"
#include "WidgetTestSupport.h"
#include "core/Settings.h"
#include "core/UserMessages.h"
#include "document/MeshPageHandler.h"
#include "document/PageHandler.h"
#include "output/BvbsExport.h"
#include "output/ExportRows.h"
#include "shapes/OwnTypeList.h"
#include "shell/documentwindow/DocumentExports.h"
#include "shell/documentwindow/DocumentWindow.h"
#include "shell/main/MainWindow.h"
#include "shell/printing/PrintChoiceDialog.h"

namespace koltra {
namespace {

class DocumentExportsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    demo = test::CopyOfDemo(folder);
    ASSERT_FALSE(demo.isEmpty());
    form = std::make_unique<MainWindow>(&messages);
    document = form->OpenFile(demo);
    ASSERT_NE(document, nullptr);
    savedLabels = Settings().TagLabels;
  }
  void TearDown() override { Settings().TagLabels = savedLabels; }

  // Answers the dialogs of one export: the page at `page` (0-based; kAllPages: every
  // page) in the page choice, `content` in the spreadsheet's question, `target` in the
  // save dialog.
  static constexpr int kAllPages = -1;
  void AnswerWith(int page, const QString& target, const QString& content = QString()) {
    watcher.Answer = [=, this](QDialog& dialog) {
      if (auto* choice = qobject_cast<PrintChoiceDialog*>(&dialog)) {
        QTreeWidget* list = choice->List();
        for (int i = 0; i < list->topLevelItemCount(); ++i)
          list->topLevelItem(i)->setSelected(page == kAllPages || i == page);
        choice->PrintButton()->click();
      } else if (auto* question = qobject_cast<QInputDialog*>(&dialog)) {
        titleRoom =
            question->width() - question->fontMetrics().horizontalAdvance(question->windowTitle());
        question->setTextValue(content);
        question->accept();
      } else if (auto* files = qobject_cast<QFileDialog*>(&dialog)) {
        fileFilters = files->nameFilters();
        if (auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
          name->setText(target);
        static_cast<QDialog*>(files)->accept();
      }
    };
  }
  QByteArray Read(const QString& file) {
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
  }

  QTemporaryDir folder;
  QString demo;
  CollectedMessages messages;
  std::unique_ptr<MainWindow> form;
  DocumentWindow* document = nullptr;
  test::ModalWatcher watcher;
  TagLabelLayout savedLabels;
  int titleRoom = 0;        // the question's width beyond its title
  QStringList fileFilters;  // the save dialog's file types
};

TEST_F(DocumentExportsTest, TheFileMenuOffersTheExportsWhileADocumentIsOpen) {
  QMenu* file = form->menuBar()->actions().value(0)->menu();
  ASSERT_NE(file, nullptr);
  QStringList captions;
  for (QAction* action : file->actions()) captions << action->text();
  for (const QString& caption :
       {QStringLiteral("Exportera BVBS…"), QStringLiteral("Skriv ut etiketter…"),
        QStringLiteral("Exportera till kalkylark…"), QStringLiteral("Exportera till Excel…")})
    EXPECT_TRUE(captions.contains(caption)) << captions.join(", ").toStdString();
  // The workbook comes right after the spreadsheet.
  EXPECT_EQ(captions.indexOf(QStringLiteral("Exportera till Excel…")),
            captions.indexOf(QStringLiteral("Exportera till kalkylark…")) + 1);
  const std::vector<QAction*> exports = {form->ActionExportBvbs, form->ActionPrintTags,
                                         form->ActionExportCsv, form->ActionExportXlsx};
  for (QAction* action : exports) {
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(action->isEnabled()) << action->text().toStdString();
  }
  form->Area().closeAllSubWindows();
  QApplication::processEvents();
  for (QAction* action : exports) EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
}

TEST_F(DocumentExportsTest, BvbsOfTheChosenPage) {
  const QString target = folder.filePath(QStringLiteral("K3.abs"));
  AnswerWith(2, target);
  form->ActionExportBvbs->trigger();
  EXPECT_EQ(watcher.Seen.size(), 2) << watcher.Seen.join(", ").toStdString();
  const QByteArray bytes = Read(target);
  EXPECT_EQ(bytes.count("BF2D@"), 4) << bytes.toStdString();
  EXPECT_EQ(bytes.count("@rK-20.1-03@iB@"), 4);
  EXPECT_TRUE(bytes.endsWith("@\r\n"));
  EXPECT_TRUE(messages.texts.empty());
  EXPECT_TRUE(document->Pages().SaveSelection.empty());
}

TEST_F(DocumentExportsTest, TagsOfTheChosenPageAndAnUnusableLabelSheet) {
  const QString target = folder.filePath(QStringLiteral("K1.pdf"));
  AnswerWith(0, target);
  form->ActionPrintTags->trigger();
  EXPECT_TRUE(Read(target).startsWith("%PDF-"));
  EXPECT_TRUE(messages.texts.empty());

  // Four labels of 70 mm do not go across an A4 sheet: said before a file is asked for.
  Settings().TagLabels = {70, 37, 4, 8};
  const QString other = folder.filePath(QStringLiteral("ingen.pdf"));
  AnswerWith(0, other);
  watcher.Seen.clear();
  form->ActionPrintTags->trigger();
  EXPECT_FALSE(QFile::exists(other));
  EXPECT_EQ(watcher.Seen.size(), 1);  // the page choice only
  ASSERT_EQ(messages.texts.size(), 1u);
  EXPECT_TRUE(messages.texts[0].starts_with("Etikettarket under Alternativ")) << messages.texts[0];
}

// "Min-längdskontroll" on, as a user may keep it for typing: the exports still send the
// rows as the grid shows them. The BVBS file is byte for byte what koltra-cli writes for
// the same saved document (the bars of its rows once opened, ExportCliTest), and the tags
// show the grid's Klipplängd and weight.
TEST_F(DocumentExportsTest, WithTheMinimumOptionOnTheExportsSendTheRowsAsShown) {
  form->MinLengthOn();
  const QString target = folder.filePath(QStringLiteral("alla.abs"));
  AnswerWith(kAllPages, target);
  form->ActionExportBvbs->trigger();
  const std::string bytes = Read(target).toStdString();
  EXPECT_TRUE(messages.texts.empty());

  PageHandler saved;
  OwnTypeList ownTypes;
  MeshPageHandler meshPages;
  ASSERT_TRUE(saved.LoadFromFile(demo.toStdString(), &ownTypes, &meshPages));
  saved.OwnTypes = &ownTypes;
  saved.RecalcAllPages(false);
  EXPECT_EQ(bytes, BvbsFileText(CollectBarRows(saved, {1, 2, 3})));
  // U 11 of K1 as the grid shows it: 2240 mm, 1,382 kg a bar (2540 mm with the rule).
  const PageHandler& shown = document->Pages();
  EXPECT_EQ(shown.PageAt(1).Row(11).Length.view(), "2240");
  EXPECT_NE(bytes.find("@p11@l2240@n25@e1.382@d10@"), std::string::npos) << bytes;

  const QString tags = folder.filePath(QStringLiteral("K1.pdf"));
  AnswerWith(0, tags);
  form->ActionPrintTags->trigger();
  ASSERT_TRUE(Read(tags).startsWith("%PDF-"));
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "pdftotext (poppler-utils) is missing";
  const QString text = folder.filePath(QStringLiteral("K1.txt"));
  ASSERT_EQ(std::system(QStringLiteral("pdftotext '%1' '%2'").arg(tags, text).toUtf8().constData()),
            0);
  const QString words = QString::fromUtf8(Read(text)).simplified();
  EXPECT_TRUE(words.contains(QStringLiteral("L 2240 mm 34,6 kg"))) << words.toStdString();
  EXPECT_FALSE(words.contains(QStringLiteral("L 2540 mm"))) << words.toStdString();
}

TEST_F(DocumentExportsTest, SpreadsheetOfRowsOrOfTheWeightSummary) {
  const QString rows = folder.filePath(QStringLiteral("rader.csv"));
  AnswerWith(1, rows, QStringLiteral("Raderna"));
  form->ActionExportCsv->trigger();
  const QByteArray rowBytes = Read(rows);
  // The byte order mark first: a double-clicked file then opens as UTF-8.
  EXPECT_TRUE(
      rowBytes.startsWith("\xEF\xBB\xBF"
                          "F\xC3\xB6rteckning;Rad;Typ;"))
      << rowBytes.toStdString();
  EXPECT_EQ(rowBytes.count("\r\nK2;"), 9);
  // The question's title is not cut short by the title bar's buttons.
  EXPECT_GE(titleRoom, 120);

  const QString summary = folder.filePath(QStringLiteral("summa.csv"));
  AnswerWith(1, summary, QStringLiteral("Viktsammandraget"));
  form->ActionExportCsv->trigger();
  const QByteArray sumBytes = Read(summary);
  EXPECT_TRUE(
      sumBytes.startsWith("\xEF\xBB\xBF"
                          "St\xC3\xA5lsort;\xC3\x98;L\xC3\xA4ngd m;"))
      << sumBytes.toStdString();
  EXPECT_TRUE(sumBytes.contains("\r\nTot vikt;;;"));
}

// The workbook of page K2: the save dialog offers the Excel file type, and the file holds
// the page's rows as numbers and texts and the weight summary of the page.
TEST_F(DocumentExportsTest, WorkbookOfTheChosenPage) {
  ASSERT_TRUE(test::HaveProgram("unzip")) << "unzip reads the workbook back";
  const QString target = folder.filePath(QStringLiteral("K2.xlsx"));
  AnswerWith(1, target);
  form->ActionExportXlsx->trigger();
  EXPECT_EQ(watcher.Seen.size(), 2) << watcher.Seen.join(", ").toStdString();
  EXPECT_EQ(fileFilters, QStringList{QStringLiteral("Excel-arbetsbok (*.xlsx)")});
  EXPECT_TRUE(messages.texts.empty());
  const std::vector<test::XlsxSheet> sheets = test::ReadXlsxSheets(target.toStdString());
  ASSERT_EQ(sheets.size(), 2u);
  const test::XlsxSheet& rows = sheets[0];
  EXPECT_EQ(rows.Name, "Rader");
  EXPECT_EQ(rows.TextAt("A1"), "Förteckning");
  for (int row = 2; row <= 10; ++row)
    EXPECT_EQ(rows.TextAt("A" + std::to_string(row)), "K2") << row;
  EXPECT_EQ(rows.At("A11"), nullptr);
  EXPECT_EQ(rows.TextAt("D2"), "20a");
  EXPECT_EQ(rows.NumberAt("J2"), 2940.0);
  EXPECT_EQ(rows.NumberAt("AC2"), 2.611);
  const test::XlsxSheet& summary = sheets[1];
  EXPECT_EQ(summary.Name, "Viktsammandrag");
  EXPECT_EQ(summary.TextAt("A1"), "Stålsort");
  bool totalFound = false;
  for (const auto& [reference, cell] : summary.Cells)
    if (!cell.IsNumber && cell.Text == "Tot vikt")
      totalFound = summary.NumberAt("D" + reference.substr(1)) > 0.0;
  EXPECT_TRUE(totalFound);
}

TEST_F(DocumentExportsTest, ADocumentWithoutBarsIsToldAndNoFileIsAskedFor) {
  struct Case {
    QAction* action;
    const char* file;
    std::string message;
  };
  DocumentWindow* empty = form->NewDocument();
  ASSERT_NE(empty, nullptr);
  for (const Case& c : std::vector<Case>{
           {form->ActionExportBvbs, "tom.abs",
            "De valda sidorna har inga beräknade stänger att exportera."},
           {form->ActionExportXlsx, "tom.xlsx", "De valda sidorna har inga rader."}}) {
    const QString target = folder.filePath(QString::fromUtf8(c.file));
    AnswerWith(0, target);
    watcher.Seen.clear();
    messages.texts.clear();
    c.action->trigger();
    EXPECT_EQ(watcher.Seen.size(), 1) << watcher.Seen.join(", ").toStdString();
    EXPECT_FALSE(QFile::exists(target));
    ASSERT_EQ(messages.texts.size(), 1u) << c.file;
    EXPECT_EQ(messages.texts[0], c.message);
  }
}

}  // namespace
}  // namespace koltra
