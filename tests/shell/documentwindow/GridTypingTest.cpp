// Typing into the document window's grid as a user does, with mouse clicks and keys:
// a closed cell takes nothing and moves nothing, a row typed cell by cell speaks
// through the message panel instead of boxes, turning pages leaves the bars as they
// are, every step taken back with Ctrl+Z comes back with Ctrl+Y, a difference group can
// be filled in any order, a browse is finished before anything is said about the new
// page, and text pasted from another program keeps every field of its widest line.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "WidgetTestSupport.h"
#include "core/Encoding.h"
#include "core/ScheduleRecords.h"
#include "core/Settings.h"
#include "document/HeadEditing.h"
#include "shapes/OwnTypeBuilder.h"
#include "shell/common/MessageWindow.h"
#include "shell/documentwindow/DocumentWindow.h"
#include "shell/documentwindow/PageGridModel.h"
#include "shell/main/MainWindow.h"
#include "shell/rowtools/ConfirmMinimumDialog.h"
#include "shell/rowtools/IntervalDialog.h"
#include "shell/rowtools/OwnTypeEditor.h"

namespace koltra {
namespace {

// A cell and what is typed into it.
struct Typed {
  int field;
  const char* text;
};

class GridTypingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    demo = test::CopyOfDemo(folder);
    ASSERT_FALSE(demo.isEmpty());
    tabToArrow = Settings().otoTabToArrow;
    enterToArrow = Settings().otoEnterToArrow;
    Settings().otoTabToArrow = true;
    Settings().otoEnterToArrow = false;
    form = std::make_unique<MainWindow>(&messages);
    document = form->OpenFile(demo);
    ASSERT_NE(document, nullptr);
    form->ActionBrowseFirst->trigger();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }
  void TearDown() override {
    Settings().otoTabToArrow = tabToArrow;
    Settings().otoEnterToArrow = enterToArrow;
  }

  SchedulePage& Page() { return document->Editor().Page; }
  std::string Cell(int row, int field) {
    return Cp1252ToUtf8(RowFieldText(Page().Row(row), field));
  }
  QTableView& Grid() { return document->Grid(); }
  MessagePanel& Panel() { return document->LinePanel(); }
  // Whether the panel shows a line that begins with `start`.
  bool PanelSays(const QString& start) {
    for (const QString& line : Panel().Lines())
      if (line.startsWith(start)) return true;
    return false;
  }
  bool RowEmpty(int row) {
    for (int field = 1; field <= kRowFieldCount; ++field)
      if (!RowFieldText(Page().Row(row), field).empty()) return false;
    return true;
  }
  // The first of `count` empty rows in a row on the page shown; 0 when there are none.
  int FreeRows(int count) {
    for (int row = 1; row + count - 1 <= kRowsPerPage; ++row) {
      bool free = true;
      for (int r = row; r < row + count; ++r) free = free && RowEmpty(r);
      if (free) return row;
    }
    return 0;
  }

  // A mouse click on the cell, as the user makes it current.
  void Click(int row, int field) {
    const QModelIndex index =
        document->GridModel().index(row - 1, PageGridModel::ColumnOfField(field));
    Grid().scrollTo(index);
    QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {}, Grid().visualRect(index).center());
  }
  // Keys go where the focus is: the grid, or the cell editor it opened.
  QWidget* FocusOrGrid() {
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus : &Grid();
  }
  void Keys(const QString& text) {
    for (QChar c : text) QTest::keyClicks(FocusOrGrid(), QString(c));
  }
  void Key(Qt::Key key) { QTest::keyClick(FocusOrGrid(), key); }
  // Clicks the cell, types the text and leaves the cell with Tab.
  void TypeInto(int row, int field, const char* text) {
    Click(row, field);
    Keys(QString::fromUtf8(text));
    Key(Qt::Key_Tab);
  }
  void TypeRow(int row, const std::vector<Typed>& cells) {
    for (const Typed& cell : cells) TypeInto(row, cell.field, cell.text);
  }
  // The focus is with the grid or its cell editor.
  bool FocusInGrid() {
    QWidget* focus = QApplication::focusWidget();
    return focus != nullptr && (focus == &Grid() || Grid().isAncestorOf(focus));
  }

  QTemporaryDir folder;
  QString demo;
  CollectedMessages messages;
  std::unique_ptr<MainWindow> form;
  DocumentWindow* document = nullptr;
  test::ModalWatcher watcher;
  bool tabToArrow = false;
  bool enterToArrow = false;
};

TEST_F(GridTypingTest, ClosedCellTakesNoTextAndNothingElseChanges) {
  const int row = FreeRows(1);
  ASSERT_GT(row, 1);
  ASSERT_FALSE(document->Editor().IsCellOpen(row, kFieldA));
  // Some row above has an a beginning with the first key typed: a search for it must
  // not take the keys there.
  int withA = 0;
  for (int r = 1; r < row && withA == 0; ++r)
    if (!Cell(r, kFieldA).empty()) withA = r;
  ASSERT_GT(withA, 0);
  const QString typed =
      QString::fromStdString(Cell(withA, kFieldA)).left(1) + QStringLiteral("000");
  const SchedulePage before = Page();

  Click(row, kFieldA);
  Keys(typed);
  // Nor does the key that copies the field above put anything there.
  Key(document->Defaults().CopyAboveWithEnter() ? Qt::Key_Return : Qt::Key_F12);
  Key(Qt::Key_Tab);

  for (int r = 1; r <= kRowsPerPage; ++r)
    for (int field = 1; field <= kRowFieldCount; ++field)
      EXPECT_EQ(RowFieldText(Page().Row(r), field), RowFieldText(before.Row(r), field))
          << "row " << r << " field " << field;
  EXPECT_FALSE(document->Modified());
  EXPECT_EQ(Grid().currentIndex().row() + 1, row);
  // No cell editor was opened anywhere.
  EXPECT_EQ(QApplication::focusWidget(), &Grid());
  EXPECT_TRUE(watcher.Seen.isEmpty()) << watcher.Seen.join(", ").toStdString();
}

TEST_F(GridTypingTest, RowTypedCellByCellSpeaksInThePanelNotInBoxes) {
  const int row = FreeRows(2);
  ASSERT_GT(row, 0);
  TypeRow(row, {{kFieldType, "B"},
                {kFieldLitt, "77"},
                {kFieldStlSort, "1"},
                {kFieldTotal, "4"},
                {kFieldDim, "12"},
                {kFieldA, "1000"}});
  EXPECT_EQ(Cell(row, kFieldStlSort), "K500C-T");
  EXPECT_FALSE(Page().Row(row).Calculated);
  // The unfinished row is explained under the grid; no box stopped the typing.
  EXPECT_TRUE(messages.texts.empty()) << messages.texts.front();
  EXPECT_TRUE(watcher.Seen.isEmpty()) << watcher.Seen.join(", ").toStdString();
  EXPECT_TRUE(Panel().isVisible());
  EXPECT_EQ(Panel().Caption(), QStringLiteral("Meddelande"));
  EXPECT_TRUE(PanelSays(QStringLiteral("02 Ej tillåtet sätta detta delmått (b) till 0")))
      << Panel().Lines().join('\n').toStdString();
  EXPECT_TRUE(FocusInGrid());

  TypeInto(row, kFieldB, "500");
  EXPECT_TRUE(Page().Row(row).Calculated);
  // The row's lines no longer hold: the panel goes.
  EXPECT_FALSE(Panel().isVisible()) << Panel().Lines().join('\n').toStdString();

  // A bar too wide for a lorry is warned about while it is typed, as after a paste.
  TypeRow(row + 1, {{kFieldType, "C"},
                    {kFieldLitt, "78"},
                    {kFieldStlSort, "1"},
                    {kFieldTotal, "2"},
                    {kFieldDim, "12"},
                    {kFieldA, "3000"},
                    {kFieldB, "3000"},
                    {kFieldC, "3000"}});
  EXPECT_TRUE(Page().Row(row + 1).Calculated);
  EXPECT_TRUE(PanelSays(QStringLiteral("Vid ev lastbilstransport: minimibredden på")))
      << Panel().Lines().join('\n').toStdString();
  EXPECT_TRUE(FocusInGrid());
  EXPECT_TRUE(messages.texts.empty());

  // OK puts the panel away; the keys stay with the grid.
  QTest::mouseClick(Panel().OkButton(), Qt::LeftButton);
  EXPECT_FALSE(Panel().isVisible());
  EXPECT_TRUE(FocusInGrid());
}

TEST_F(GridTypingTest, CtrlYBringsBackEveryStepThatCtrlZTook) {
  const int row = FreeRows(1);
  ASSERT_GT(row, 0);
  const std::vector<Typed> typed = {
      {kFieldLitt, "77"}, {kFieldRemarks, "ETT"}, {kFieldRevision, "A"}};
  TypeRow(row, typed);
  for (const Typed& cell : typed) ASSERT_EQ(Cell(row, cell.field), cell.text);
  // Tab left a cell editor open on the next cell: the keys still reach the page.
  ASSERT_TRUE(FocusInGrid());
  for (std::size_t i = 0; i < typed.size(); ++i)
    QTest::keyClick(FocusOrGrid(), Qt::Key_Z, Qt::ControlModifier);
  ASSERT_TRUE(RowEmpty(row));
  for (std::size_t i = 0; i < typed.size(); ++i) {
    ASSERT_TRUE(form->EditRedo->isEnabled()) << i;
    QTest::keyClick(FocusOrGrid(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Cell(row, typed[i].field), typed[i].text) << i;
  }
  EXPECT_FALSE(form->EditRedo->isEnabled());
  for (const Typed& cell : typed) EXPECT_EQ(Cell(row, cell.field), cell.text);

  // What is typed in an open cell is taken back in the cell first; the page stays.
  Click(row, kFieldDim);
  Keys(QStringLiteral("9"));
  auto* cellEditor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(cellEditor, nullptr);
  QTest::keyClick(cellEditor, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(cellEditor->text(), QString());
  for (const Typed& cell : typed) EXPECT_EQ(Cell(row, cell.field), cell.text);
}

TEST_F(GridTypingTest, TurningPagesLeavesTheBarsAsTheyAre) {
  // The demo's page K1 holds in row 11 a bar whose b and x are below their practical
  // minimum: only typing may raise them.
  ASSERT_EQ(Page().FortNo.view(), "K1");
  const int row = 11;
  ASSERT_EQ(Cell(row, kFieldB), "180");
  ASSERT_EQ(Cell(row, kFieldX), "600");
  ASSERT_EQ(Cell(row, kFieldLength), "2240");
  ASSERT_TRUE(document->Pages().MinimumLengthCheck);

  form->ActionBrowseNext->trigger();
  EXPECT_NE(Page().FortNo.view(), "K1");
  form->ActionBrowsePrior->trigger();
  ASSERT_EQ(Page().FortNo.view(), "K1");
  EXPECT_EQ(Cell(row, kFieldB), "180");
  EXPECT_EQ(Cell(row, kFieldX), "600");
  EXPECT_EQ(Cell(row, kFieldLength), "2240");
  EXPECT_TRUE(watcher.Seen.isEmpty()) << watcher.Seen.join(", ").toStdString();
  EXPECT_FALSE(document->Modified());
  form->ActionBrowseLast->trigger();
  form->ActionBrowseFirst->trigger();
  EXPECT_EQ(Cell(row, kFieldB), "180");
  EXPECT_TRUE(watcher.Seen.isEmpty());

  // Typing into the row runs the rule, which asks (b is computed from the others).
  ASSERT_FALSE(document->Editor().IsCellOpen(row, kFieldB));
  TypeInto(row, kFieldA, "310");
  EXPECT_TRUE(watcher.Seen.contains(QStringLiteral("Bekräfta")))
      << watcher.Seen.join(", ").toStdString();
}

TEST_F(GridTypingTest, DifferenceGroupTypedLastBarMarkFirst) {
  const int top = FreeRows(3);
  ASSERT_GT(top, 1);
  TypeRow(top, {{kFieldType, "B"},
                {kFieldLitt, "90a"},
                {kFieldStlSort, "1"},
                {kFieldNoGrps, "4"},
                {kFieldNoStpGrp, "5"},
                {kFieldDim, "12"},
                {kFieldA, "2000"},
                {kFieldB, "1000"}});
  TypeInto(top + 1, kFieldNoStpGrp, "g");
  EXPECT_EQ(Cell(top + 1, kFieldNoStpGrp), "DIFF");
  EXPECT_EQ(Cell(top + 1, kFieldTotal), "/GR");
  // The last bar gets its mark before anything else; its code column is the first
  // bar's, and its measures stay open.
  TypeInto(top + 2, kFieldLitt, "90d");
  EXPECT_TRUE(document->Editor().IsCellOpen(top + 2, kFieldA));
  TypeInto(top + 2, kFieldA, "1400");
  TypeInto(top + 2, kFieldB, "1000");
  EXPECT_EQ(Cell(top + 2, kFieldA), "1400");
  EXPECT_TRUE(Page().Row(top + 2).Calculated);
  // The difference row follows at once: (2000 - 1400) / 3.
  EXPECT_EQ(Cell(top + 1, kFieldA), "200");
  EXPECT_TRUE(Page().Row(top + 1).Calculated);
  EXPECT_TRUE(messages.texts.empty());
}

TEST_F(GridTypingTest, BrowseIsFinishedBeforeAnythingIsSaidAboutThePage) {
  // Page 2 gets a row that cannot be computed; its lines are shown when it is browsed to.
  form->ActionBrowseNext->trigger();
  const std::string second(Page().FortNo.view());
  const int row = FreeRows(1);
  ASSERT_GT(row, 0);
  TypeRow(row, {{kFieldType, "B"},
                {kFieldLitt, "66"},
                {kFieldStlSort, "1"},
                {kFieldTotal, "2"},
                {kFieldDim, "12"},
                {kFieldA, "1000"}});
  ASSERT_FALSE(Page().Row(row).Calculated);
  form->ActionBrowseFirst->trigger();
  EXPECT_FALSE(Panel().isVisible()) << "the lines of page 2 stay with page 2";

  // The page sum as the tab shows it.
  auto shownSum = [this] {
    QStringList cells;
    const QTableWidget& table = document->PageSumTable();
    for (int r = 0; r < table.rowCount(); ++r)
      for (int c = 0; c < table.columnCount(); ++c)
        if (const QTableWidgetItem* item = table.item(r, c)) cells << item->text();
    return cells.join('|');
  };
  // What the window shows at the moment the lines appear.
  QString head, status, sum;
  std::string gridMark;
  QObject::connect(&Panel(), &MessagePanel::Shown, [&](bool visible) {
    if (!visible) return;
    head = document->HeadEdit(kHeadFortNo).text();
    status = document->StatusText(1);
    gridMark = Cell(row, kFieldLitt);
    sum = shownSum();
  });
  const QString firstSum = shownSum();
  form->ActionBrowseNext->trigger();
  ASSERT_TRUE(Panel().isVisible());
  EXPECT_TRUE(PanelSays(QStringLiteral("Rad %1").arg(row)));
  EXPECT_EQ(head.toStdString(), second);
  EXPECT_EQ(status, QStringLiteral("2 (%1)").arg(document->Pages().PageCount()));
  EXPECT_EQ(gridMark, "66");
  EXPECT_EQ(sum, shownSum());
  EXPECT_NE(sum, firstSum);
  EXPECT_TRUE(watcher.Seen.isEmpty());
}

TEST_F(GridTypingTest, PastedTextKeepsTheFieldsOfItsWidestLine) {
  const int row = FreeRows(2);
  ASSERT_GT(row, 0);
  // Old values where the block will lie, and beside it.
  TypeInto(row, kFieldStlSort, "2");
  TypeInto(row + 1, kFieldStlSort, "2");
  TypeInto(row, kFieldRemarks, "GAMMAL");
  ASSERT_EQ(Cell(row, kFieldStlSort), "K600B-T");
  Click(row, kFieldType);
  // The first line is the shorter one; with the built-in paste columns the fields
  // of a line go to Typ, Littera, Stålsort, Totalt, Ø.
  QGuiApplication::clipboard()->setText(
      QStringLiteral("B\t81\n"
                     "B\t82\tK500C-T\t3\t12\n"));
  form->ActionEditPasteCB->trigger();
  EXPECT_EQ(Cell(row, kFieldLitt), "81");
  EXPECT_EQ(Cell(row, kFieldStlSort), "") << "nothing old beside the new values";
  EXPECT_EQ(Cell(row + 1, kFieldLitt), "82");
  EXPECT_EQ(Cell(row + 1, kFieldStlSort), "K500C-T");
  EXPECT_EQ(Cell(row + 1, kFieldTotal), "3");
  EXPECT_EQ(Cell(row + 1, kFieldDim), "12");
  EXPECT_EQ(Cell(row, kFieldRemarks), "GAMMAL");  // outside the block
  // The pasted rows are not finished: said under the grid, not in boxes.
  EXPECT_TRUE(messages.texts.empty()) << messages.texts.front();
  EXPECT_TRUE(Panel().isVisible());
  EXPECT_TRUE(PanelSays(QStringLiteral("Rad %1").arg(row + 1)));
}

// The minimum-dimension question belongs to the row being typed. A row answered
// "Använd" without the rule keeps that answer when a tool computes the page again:
// it is not asked about, and not raised (closing the question would raise it).
TEST_F(GridTypingTest, ToolsLeaveARowAnsweredWithoutTheMinimumRuleAsItIs) {
  ASSERT_TRUE(form->MinLengthCheck());
  struct Case {
    const char* what;
    QString window;
    std::function<void(QDialog&)> answer;
    QAction* action;
    int freeRows;  // the typed row and those the tool needs below it
  };
  const std::vector<Case> cases = {
      {"Egna typer closed after a new shape", QStringLiteral("Egendefinierad typ"),
       [this](QDialog& dialog) {
         auto* editor = qobject_cast<OwnTypeEditor*>(&dialog);
         if (!editor) return;
         editor->NewType(OwnTypeBuilder::OfferedNames(document->OwnTypes()).front());
         editor->StepButton(OwnTypeBuilder::Choice::kChoiceX)->click();
         editor->StepButton(OwnTypeBuilder::Choice::kChoiceOk)->click();
         editor->CancelButton()->click();
       },
       form->ActionOwnType, 2},
      {"Intervall OK", QStringLiteral("Intervallklippning"),
       [](QDialog& dialog) {
         if (auto* interval = qobject_cast<IntervalDialog*>(&dialog)) interval->OkButton()->click();
       },
       form->ActionIntervalBar, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The keys go to the editor again once a tool's window has closed (the closed window
    // may still be reported active for a moment).
    ASSERT_TRUE(QTest::qWaitFor([this] {
      form->activateWindow();
      return QApplication::activeWindow() == form.get();
    }));
    const int row = FreeRows(c.freeRows);
    ASSERT_GT(row, 0);
    const std::string mark = std::to_string(70 + row);  // picks up no row of an earlier case
    // a 60 is below the minimum of a 12 bar: the question comes when b is typed.
    watcher.Answer = [](QDialog& dialog) {
      if (auto* confirm = qobject_cast<ConfirmMinimumDialog*>(&dialog))
        confirm->UseWithoutButton()->click();
    };
    TypeRow(row, {{kFieldType, "B"},
                  {kFieldLitt, mark.c_str()},
                  {kFieldStlSort, "1"},
                  {kFieldTotal, "4"},
                  {kFieldDim, "12"},
                  {kFieldA, "60"},
                  {kFieldB, "500"}});
    // On to the free row below, where the tool begins.
    Click(row + 1, kFieldType);
    // Asked: the results with and without the rule differ.
    ASSERT_TRUE(watcher.Seen.contains(QStringLiteral("Bekräfta")))
        << row << ": " << Cell(row, kFieldType) << " " << Cell(row, kFieldA) << " "
        << Cell(row, kFieldLength);
    const ScheduleRow answered = Page().Row(row);

    // Passing through the row's cells with Tab and a click changes nothing and asks nothing.
    watcher.Seen.clear();
    Click(row, kFieldDim);
    Key(Qt::Key_F2);
    Key(Qt::Key_Tab);
    Key(Qt::Key_Tab);
    Click(row + 1, kFieldType);
    EXPECT_TRUE(watcher.Seen.isEmpty()) << watcher.Seen.join(", ").toStdString();

    watcher.Seen.clear();
    watcher.Answer = c.answer;
    c.action->trigger();
    EXPECT_EQ(watcher.Seen, QStringList{c.window});
    for (int field = 1; field <= kRowFieldCount; ++field)
      EXPECT_EQ(RowFieldText(Page().Row(row), field), RowFieldText(answered, field))
          << "field " << field;
    watcher.Seen.clear();
  }
}

}  // namespace
}  // namespace koltra
