// The bend-list window "Bockningslista": the list it shows for the demo document, the
// orders of "Sortera" and the headings, taking a chosen line, and what the window
// keeps of its placement.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "WidgetTestSupport.h"
#include "core/NumberReading.h"
#include "core/ScheduleRecords.h"
#include "core/SwedishLetters.h"
#include "core/TextPadding.h"
#include "document/PageHandler.h"
#include "qt/SettingsStore.h"
#include "shell/common/QtText.h"
#include "shell/printing/BendListWindow.h"

namespace koltra {
namespace {

using Line = std::vector<std::string>;  // the 21 columns of a list line, Windows-1252

// The columns of a bar as the list shows them, with the grade in the form bars are
// told apart by (trimmed, upper-cased).
Line BarKey(Line columns) {
  // The grade is trimmed and upper-cased so that two bars whose grades differ only in spaces or
  // letter case give the same key, for example " b500b" and "B500B". Both the document rows and
  // the list lines go through this before they are compared as sets.
  columns[2] = UpperSwedish(TrimView(columns[2]));
  return columns;
}

// Builds one text per entry of kBendListColumns, in that order, with RowFieldText. A row then has
// the same shape as a list line read by ListLine, and the two compare column by column.
Line ColumnsOf(const ScheduleRow& row) {
  Line columns;
  for (const BendListColumn& column : kBendListColumns)
    columns.emplace_back(RowFieldText(row, column.Field));
  return columns;
}

// Reads every column of one table line and converts it to Windows-1252 so it compares with
// ColumnsOf. An empty cell with no item becomes an empty string.
Line ListLine(const QTableWidget& list, int line) {
  Line columns;
  for (int col = 0; col < list.columnCount(); ++col) {
    const QTableWidgetItem* item = list.item(line, col);
    columns.push_back(item ? ToCp1252(item->text()) : std::string());
  }
  return columns;
}

class BendListWindowTest : public ::testing::Test {
 protected:
  // The first test keeps only rows with Calculated set and a Weight, so the rows need their
  // computed values before Fill reads the document.
  void SetUp() override {
    ASSERT_TRUE(test::LoadCopyOfDemo(folder_, pages_));
    pages_.RecalcAllPages(false);  // as the document window does after opening
  }

  // The list shows the handler's entries line by line.
  void ExpectListShowsHandler() {
    // The row count is asserted first, so the loop that indexes items by line cannot run past the
    // end of the vector.
    const auto& items = form_.Handler().Items();
    ASSERT_EQ(form_.List()->rowCount(), static_cast<int>(items.size()));
    for (int line = 0; line < form_.List()->rowCount(); ++line)
      EXPECT_EQ(ListLine(*form_.List(), line), ColumnsOf(items[static_cast<std::size_t>(line)].Row))
          << "line " << line;
  }

  QTemporaryDir folder_;
  PageHandler pages_;
  // Built without a settings store, unlike the windows in the placement test.
  BendListWindow form_;
};

TEST_F(BendListWindowTest, ListsEveryDistinctBarOfTheDocumentOnce) {
  form_.Fill(pages_);
  EXPECT_TRUE(form_.isVisible());
  EXPECT_EQ(form_.windowTitle(), "Bockningslista");
  // The default choice 7 is the entry captioned "Typ/Stålsort/Dimension/Längd", checked on the
  // next lines among the 9 entries of the box.
  EXPECT_EQ(form_.SortChoice(), 7);
  EXPECT_EQ(form_.SortBox()->count(), 9);
  EXPECT_EQ(form_.SortBox()->currentText(), "Typ/Stålsort/Dimension/Längd");

  const QStringList headings = {"Typ", "Littera", "Stålsort", "Dim", "Längd", "Ä", "a",
                                "b",   "c",       "d",        "e",   "f",     "g", "Ä",
                                "x",   "y",       "v",        "s",   "t",     "u", "R"};
  QTableWidget& list = *form_.List();
  // There are 21 headings, one for each column of a Line.
  ASSERT_EQ(list.columnCount(), headings.size());
  for (int col = 0; col < list.columnCount(); ++col)
    EXPECT_EQ(list.horizontalHeaderItem(col)->text(), headings[col]);
  EXPECT_EQ(list.editTriggers(), QAbstractItemView::NoEditTriggers);
  EXPECT_EQ(list.selectionBehavior(), QAbstractItemView::SelectRows);
  EXPECT_TRUE(list.showGrid());

  // The bars of the document: computed rows with a weight, a code and a mark.
  std::set<Line> bars;
  // Pages and rows are counted from 1, hence the inclusive bounds.
  for (int p = 1; p <= pages_.PageCount(); ++p) {
    for (int r = 1; r <= kRowsPerPage; ++r) {
      const ScheduleRow& row = pages_.PageAt(p).Row(r);
      // A bar counts only if its row was computed, weighs more than 0.01, and has a non-blank type
      // and mark.
      if (row.Calculated && row.Weight > 0.01 && !TrimView(row.Type).empty() &&
          !TrimView(row.Litt).empty())
        bars.insert(BarKey(ColumnsOf(row)));
    }
  }
  // At least two bars are needed, so the set comparison below tests the listing of several
  // distinct bars.
  ASSERT_GT(bars.size(), 1u);
  std::set<Line> shown;
  for (int line = 0; line < list.rowCount(); ++line) shown.insert(BarKey(ListLine(list, line)));
  // The expected bars form a set. An equal row count together with equal sets therefore means that
  // no bar is listed twice.
  EXPECT_EQ(list.rowCount(), static_cast<int>(bars.size()));
  EXPECT_EQ(shown, bars);
  ExpectListShowsHandler();

  // A second fill starts afresh.
  form_.Fill(pages_);
  // The count is unchanged after refilling, so Fill replaces the earlier lines instead of
  // appending to them.
  EXPECT_EQ(list.rowCount(), static_cast<int>(bars.size()));
}

TEST_F(BendListWindowTest, SortChoicesAndHeadingsOrderTheLines) {
  using Less = std::function<bool(const BendListItem&, const BendListItem&)>;
  // Dim is read as an integer, 0 when unreadable, so "8" sorts before "12" as numbers would.
  const auto dim = [](const BendListItem& i) { return StrToIntDefault(i.Row.Dim, 0); };
  struct Case {
    int choice;
    Less less;
  };
  const std::vector<Case> cases = {
      {0, [](auto& a, auto& b) { return a.Row.Type.view() < b.Row.Type.view(); }},
      {1, [](auto& a,
             auto& b) { return std::tie(a.LittNo, a.LittRest) < std::tie(b.LittNo, b.LittRest); }},
      {2, [](auto& a, auto& b) { return a.Grade < b.Grade; }},
      {3, [&](auto& a, auto& b) { return dim(a) < dim(b); }},
      {4, [](auto& a, auto& b) { return a.Length < b.Length; }},
      {7,
       [&](auto& a, auto& b) {
         // A tuple compares field by field: type first, then grade, then dimension, then length,
         // following the caption of choice 7.
         return std::make_tuple(a.Row.Type.view(), a.Grade, dim(a), a.Length) <
                std::make_tuple(b.Row.Type.view(), b.Grade, dim(b), b.Length);
       }},
  };
  form_.Fill(pages_);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice);
    form_.SetSortChoice(c.choice);
    const auto& items = form_.Handler().Items();
    // An order holds when no line is strictly less than the line before it. Equal keys are allowed
    // in either order.
    for (std::size_t i = 1; i < items.size(); ++i) {
      // A difference last bar stays behind its first bar whatever the order.
      if (items[i].TiedToPrevious) continue;
      EXPECT_FALSE(c.less(items[i], items[i - 1])) << "line " << i;
    }
    ExpectListShowsHandler();
  }

  // The demo's marks and lengths give different orders.
  form_.SetSortChoice(1);
  // The first line sorted by mark is kept and compared with the first line sorted by length.
  const Line firstByMark = ListLine(*form_.List(), 0);
  form_.SetSortChoice(4);
  EXPECT_NE(ListLine(*form_.List(), 0), firstByMark);

  // "Dim" selects "Dimension"; the heading "a" changes nothing.
  QHeaderView& header = *form_.List()->horizontalHeader();
  // Clicks the middle of a heading section in viewport coordinates. sectionViewportPosition takes
  // any horizontal scrolling into account.
  const auto clickHeading = [&](int column) {
    const QPoint middle(header.sectionViewportPosition(column) + header.sectionSize(column) / 2,
                        header.height() / 2);
    QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, middle);
  };
  // Column 3 is "Dim", which selects choice 3. Column 6 is "a", which has no sort choice, so the
  // choice stays at 3.
  clickHeading(3);
  EXPECT_EQ(form_.SortChoice(), 3);
  clickHeading(6);
  EXPECT_EQ(form_.SortChoice(), 3);
}

TEST_F(BendListWindowTest, AChosenLineIsAnnouncedAndTakenOnce) {
  form_.Fill(pages_);
  QTableWidget& list = *form_.List();
  ASSERT_GE(list.rowCount(), 2);
  // Counts each RowChosen emission, so every step below can check how many choices were announced.
  QSignalSpy chosen(&form_, &BendListWindow::RowChosen);
  ScheduleRow row;

  // "Infoga" without a line chooses nothing.
  form_.InsertButton()->click();
  EXPECT_EQ(chosen.count(), 0);
  EXPECT_FALSE(form_.TakeChosenRow(row));

  // The taken row must match the handler's item at that line in columns and weight, with its group
  // and total fields empty. A second take fails, so each choice is handed out only once.
  const auto expectTaken = [&](int line) {
    ScheduleRow taken;
    ASSERT_TRUE(form_.TakeChosenRow(taken));
    ScheduleRow expected = form_.Handler().Items()[static_cast<std::size_t>(line)].Row;
    EXPECT_EQ(ColumnsOf(taken), ColumnsOf(expected));
    EXPECT_EQ(taken.Weight, expected.Weight);
    EXPECT_TRUE(taken.NoGrps.empty());
    EXPECT_TRUE(taken.NoStpGrp.empty());
    EXPECT_TRUE(taken.Total.empty());
    EXPECT_FALSE(form_.TakeChosenRow(taken));
  };

  list.selectRow(1);
  form_.InsertButton()->click();
  EXPECT_EQ(chosen.count(), 1);
  expectTaken(1);

  // The window must be on screen so that visualItemRect gives real geometry and the mouse events
  // reach the viewport.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form_));
  const QRect cell = list.visualItemRect(list.item(0, 1));
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cell.center());
  QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, cell.center());
  EXPECT_EQ(chosen.count(), 2);
  expectTaken(0);

  // Another order makes the chosen line another bar: the choice is dropped.
  list.selectRow(0);
  form_.InsertButton()->click();
  form_.SetSortChoice(1);
  EXPECT_FALSE(form_.TakeChosenRow(row));
}

TEST_F(BendListWindowTest, StaysOnTopOnlyWhenAskedAndKeepsItsPlacement) {
  // The settings go to an ini file in the temporary folder, shared by both windows below.
  SettingsStore store(folder_.filePath("koltra.ini"));
  {
    // The block ends this window's life before the store is read.
    BendListWindow form(&store);
    form.Fill(pages_);
    EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    form.StayOnTopBox()->setChecked(true);
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(form.isVisible());
    form.StayOnTopBox()->setChecked(false);
    EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    form.move(60, 50);
    form.resize(500, 300);
    form.CloseButton()->click();
    EXPECT_FALSE(form.isVisible());
  }
  // Only width and height are compared with the values set. The position is checked later against
  // whatever left and top were stored.
  const std::optional<WindowPlacement> stored = store.StoredForm(BendListWindow::kPlacementName);
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(stored->Width, 500);
  EXPECT_EQ(stored->Height, 300);

  // A new window given the same store takes the stored position and size when it is constructed,
  // before any Fill.
  BendListWindow again(&store);
  EXPECT_EQ(again.pos(), QPoint(stored->Left, stored->Top));
  EXPECT_EQ(again.size(), QSize(500, 300));
}

}  // namespace
}  // namespace koltra
