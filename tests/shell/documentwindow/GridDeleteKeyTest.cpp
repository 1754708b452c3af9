// Delete in the document window's grid as a desktop user expects it: the selected cells
// (or the active one) are emptied as one step that Ctrl+Z takes back, and what the
// clipboard held stays there.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QItemSelectionModel>
#include <QTableView>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "WidgetTestSupport.h"
#include "core/Encoding.h"
#include "core/ScheduleRecords.h"
#include "shell/documentwindow/DocumentWindow.h"
#include "shell/documentwindow/PageGridModel.h"
#include "shell/main/MainWindow.h"

namespace koltra {
namespace {

class GridDeleteKeyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    form = std::make_unique<MainWindow>(&messages);
    document = form->OpenFile(test::CopyOfDemo(folder));
    ASSERT_NE(document, nullptr);
    form->ActionBrowseFirst->trigger();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  }

  SchedulePage& Page() { return document->Editor().Page; }
  std::string Cell(int row, int field) {
    return Cp1252ToUtf8(RowFieldText(Page().Row(row), field));
  }
  QModelIndex Index(int row, int field) {
    return document->GridModel().index(row - 1, PageGridModel::ColumnOfField(field));
  }
  // Makes the rectangle of rows and fields given, bounds included, the grid's selection,
  // the first cell current.
  void Select(int firstRow, int lastRow, int firstField, int lastField) {
    QTableView& grid = document->Grid();
    grid.setCurrentIndex(Index(firstRow, firstField));
    grid.selectionModel()->select(
        QItemSelection(Index(firstRow, firstField), Index(lastRow, lastField)),
        QItemSelectionModel::ClearAndSelect);
  }

  QTemporaryDir folder;
  CollectedMessages messages;
  std::unique_ptr<MainWindow> form;
  DocumentWindow* document = nullptr;
};

TEST_F(GridDeleteKeyTest, EmptiesTheSelectedCellsAsOneStepAndLeavesTheClipboard) {
  const SchedulePage before = Page();
  ASSERT_FALSE(Cell(1, kFieldStlSort).empty());
  ASSERT_FALSE(Cell(2, kFieldDim).empty());
  // Something on the clipboard page first: Delete must not replace it.
  Select(3, 3, kFieldLitt, kFieldLitt);
  const std::string copied = Cell(3, kFieldLitt);
  ASSERT_FALSE(copied.empty());
  form->ActionEditCopy1->trigger();

  struct Case {
    const char* what;
    int firstRow, lastRow, firstField, lastField;
  };
  const Case cases[] = {
      {"the active cell", 1, 1, kFieldStlSort, kFieldStlSort},
      {"a block of two rows", 1, 2, kFieldDim, kFieldTotal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Select(c.firstRow, c.lastRow, c.firstField, c.lastField);
    QTest::keyClick(&document->Grid(), Qt::Key_Delete);
    for (int row = c.firstRow; row <= c.lastRow; ++row)
      for (int field = c.firstField; field <= c.lastField; ++field)
        EXPECT_EQ(Cell(row, field), "") << row << "/" << field;
    EXPECT_TRUE(document->Modified());
  }
  // The cells beside the block are untouched.
  EXPECT_EQ(Cell(2, kFieldLitt), Cp1252ToUtf8(RowFieldText(before.Row(2), kFieldLitt)));

  // Each Delete was one step: two undos bring the page back.
  for (int step = 0; step < 2; ++step) form->EditUndo1->trigger();
  for (int row = 1; row <= 2; ++row)
    for (int field : {kFieldStlSort, kFieldDim, kFieldTotal})
      EXPECT_EQ(Cell(row, field), Cp1252ToUtf8(RowFieldText(before.Row(row), field)))
          << row << "/" << field;

  // What was copied is still what "Klistra in" puts down.
  Select(5, 5, kFieldLitt, kFieldLitt);
  ASSERT_TRUE(form->ActionEditPaste1->isEnabled());
  form->ActionEditPaste1->trigger();
  EXPECT_EQ(Cell(5, kFieldLitt), copied);
}

}  // namespace
}  // namespace koltra
