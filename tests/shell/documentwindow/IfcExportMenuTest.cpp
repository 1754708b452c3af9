// "Arkiv → Exportera IFC…" as a user runs it on the demo: the page chosen in the
// page-choice dialog, the file named in the save dialog, and the building model of that
// page's bars written; a document without bars is told before any file is asked for.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTreeWidget>
#include <memory>

#include "WidgetTestSupport.h"
#include "core/UserMessages.h"
#include "output/ExportRows.h"
#include "shell/documentwindow/DocumentWindow.h"
#include "shell/main/MainWindow.h"
#include "shell/printing/PrintChoiceDialog.h"

namespace koltra {
namespace {

// Fixture that opens a copy of the demo in a main window that is never shown, and looks up the IFC
// export action in the first menu of the menu bar.
class IfcExportMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    const QString demo = test::CopyOfDemo(folder);
    ASSERT_FALSE(demo.isEmpty());
    form = std::make_unique<MainWindow>(&messages);
    document = form->OpenFile(demo);
    ASSERT_NE(document, nullptr);
    file = form->menuBar()->actions().value(0)->menu();
    ASSERT_NE(file, nullptr);
    // The match is on the exact caption, ellipsis included; if several actions matched, the last
    // one would be kept.
    for (QAction* action : file->actions())
      if (action->text() == QStringLiteral("Exportera IFC…")) ifc = action;
    ASSERT_NE(ifc, nullptr);
  }

  // Answers the page choice with the page at `page` (0-based) and the save dialog with
  // `target`.
  void AnswerWith(int page, const QString& target) {
    // Page and target are copied into the answer; `this` is captured so the save dialog's filters
    // can be recorded into `fileFilters` for the test to check.
    watcher.Answer = [=, this](QDialog& dialog) {
      if (auto* choice = qobject_cast<PrintChoiceDialog*>(&dialog)) {
        QTreeWidget* list = choice->List();
        // Every item's selection is set, so only the item at `page` stays chosen; 1 picks the
        // second page, K2.
        for (int i = 0; i < list->topLevelItemCount(); ++i)
          list->topLevelItem(i)->setSelected(i == page);
        choice->PrintButton()->click();
      } else if (auto* files = qobject_cast<QFileDialog*>(&dialog)) {
        fileFilters = files->nameFilters();
        // When the dialog has no child named `fileNameEdit`, the name is left as the dialog offers
        // it.
        if (auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
          name->setText(target);
        static_cast<QDialog*>(files)->accept();
      }
    };
  }

  QTemporaryDir folder;
  CollectedMessages messages;
  std::unique_ptr<MainWindow> form;
  DocumentWindow* document = nullptr;
  QMenu* file = nullptr;
  QAction* ifc = nullptr;
  test::ModalWatcher watcher;
  QStringList fileFilters;
};

TEST_F(IfcExportMenuTest, StandsBesideTheOtherExportsWhileADocumentIsOpen) {
  QStringList captions;
  for (QAction* action : file->actions()) captions << action->text();
  EXPECT_EQ(captions.indexOf(QStringLiteral("Exportera IFC…")),
            captions.indexOf(QStringLiteral("Exportera till Excel…")) + 1);
  EXPECT_TRUE(ifc->isEnabled());
  // With no document window left, processing events lets the action's enabled state follow.
  form->Area().closeAllSubWindows();
  QApplication::processEvents();
  EXPECT_FALSE(ifc->isEnabled());
}

TEST_F(IfcExportMenuTest, WritesTheBarsOfTheChosenPage) {
  // No extension here: the file is expected as K2.ifc.
  const QString target = folder.filePath(QStringLiteral("K2"));
  AnswerWith(1, target);
  ifc->trigger();
  // Two modal windows: the page choice, then the save dialog.
  EXPECT_EQ(watcher.Seen.size(), 2) << watcher.Seen.join(", ").toStdString();
  EXPECT_EQ(fileFilters, QStringList{QStringLiteral("IFC-fil (*.ifc)")});
  // The save dialog gives the file its kind's extension.
  QFile written(folder.filePath(QStringLiteral("K2.ifc")));
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  const QByteArray bytes = written.readAll();
  EXPECT_TRUE(bytes.startsWith("ISO-10303-21;\nHEADER;\n"));
  EXPECT_TRUE(bytes.contains("FILE_NAME('K2.ifc',"));
  EXPECT_TRUE(bytes.endsWith("END-ISO-10303-21;\n"));
  // Page 2 here is the page chosen at index 1 in the dialog; each of its bar rows must give one
  // reinforcing bar, and the page gives one assembly.
  const ExportRows rows = CollectBarRows(document->Pages(), {2});
  ASSERT_FALSE(rows.Rows.empty());
  EXPECT_EQ(bytes.count("=IFCREINFORCINGBAR("), static_cast<qsizetype>(rows.Rows.size()));
  EXPECT_EQ(bytes.count("=IFCELEMENTASSEMBLY('"), 1);
  EXPECT_TRUE(bytes.contains(",$,'K2','Armeringsf\\X2\\00F6\\X0\\rteckning K2',"));
  EXPECT_TRUE(messages.texts.empty());
  // The page choice made for the export does not stay in the document.
  EXPECT_TRUE(document->Pages().SaveSelection.empty());
}

TEST_F(IfcExportMenuTest, ADocumentWithoutBarsIsToldAndNoFileIsAskedFor) {
  // The new, empty document becomes the one the export runs on.
  ASSERT_NE(form->NewDocument(), nullptr);
  const QString target = folder.filePath(QStringLiteral("tom.ifc"));
  AnswerWith(0, target);
  ifc->trigger();
  // Only the page choice was shown; the save dialog never opened, so no file was written.
  EXPECT_EQ(watcher.Seen.size(), 1) << watcher.Seen.join(", ").toStdString();
  EXPECT_FALSE(QFile::exists(target));
  ASSERT_EQ(messages.texts.size(), 1u);
  EXPECT_EQ(messages.texts[0], "De valda sidorna har inga beräknade stänger att exportera.");
}

}  // namespace
}  // namespace koltra
