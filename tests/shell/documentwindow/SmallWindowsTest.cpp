// The page-sum window "SIDSUMMA" (its layout, the figures of a demo page as the
// document window's tab shows them, what closing does) and the mark pick-up strip
// (the fields it shows and the answers of its keys).
#include <gtest/gtest.h>

#include <QColor>
#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <string>
#include <vector>

#include "WidgetTestSupport.h"
#include "core/Encoding.h"
#include "core/Settings.h"
#include "document/PageHandler.h"
#include "output/PageSumView.h"
#include "qt/SettingsStore.h"
#include "shell/common/QtText.h"
#include "shell/documentwindow/PickUpStrip.h"
#include "shell/printing/PageSumWindow.h"

namespace koltra {
namespace {

// ShowPageSum is process-wide; each test leaves it as it found it.
class ShowPageSumGuard {
 public:
  // Restores the value read when the guard was built, so a test that changes ShowPageSum leaves
  // the next test the same setting.
  ~ShowPageSumGuard() { Settings().ShowPageSum = saved_; }

 private:
  // Read once, as the guard is constructed, before the test changes anything.
  bool saved_ = Settings().ShowPageSum;
};

TEST(PageSumWindowTest, IsAToolWindowWithItsHeaderAndAFixedPitchGrid) {
  PageSumWindow form;
  EXPECT_EQ(form.windowTitle(), "SIDSUMMA");
  // Above its main window only: dialogs, the file dialog and the preview go above it.
  EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_EQ(form.windowType(), Qt::Tool);

  // The grid's six columns match the header's sections, each one pixel narrower than its section
  // (65 for the grade becomes 64), with a fixed count of rows, no editing and a fixed-pitch font.
  QHeaderView& header = *form.Header();
  const std::vector<std::pair<QString, int>> sections = {{"Stålsort", 65},  {"ø", 30},
                                                         {"Längd m", 60},   {"Totalt kg", 60},
                                                         {"Klippt kg", 60}, {"Bockat kg", 60}};
  ASSERT_EQ(header.count(), static_cast<int>(sections.size()));
  ASSERT_EQ(form.Grid()->columnCount(), static_cast<int>(sections.size()));
  for (int col = 0; col < header.count(); ++col) {
    const auto& [text, width] = sections[static_cast<std::size_t>(col)];
    EXPECT_EQ(header.model()->headerData(col, Qt::Horizontal).toString(), text);
    EXPECT_EQ(header.sectionSize(col), width);
    EXPECT_EQ(form.Grid()->columnWidth(col), width - 1) << col;
  }
  EXPECT_EQ(form.Grid()->rowCount(), PageSumView::kShownRows);
  EXPECT_EQ(form.Grid()->editTriggers(), QAbstractItemView::NoEditTriggers);
  EXPECT_TRUE(QFontInfo(form.Grid()->font()).fixedPitch());
}

TEST(PageSumWindowTest, ShowsTheDemosFirstPageAsTheDocumentTabDoes) {
  // Works on a copy of the demo in a temporary folder.
  QTemporaryDir folder;
  const QString demo = test::CopyOfDemo(folder);
  ASSERT_FALSE(demo.isEmpty());
  PageHandler pages;
  ASSERT_TRUE(pages.LoadFromFile(demo.toStdString()));
  pages.RecalcAllPages(false);  // as the document window does after opening
  const SchedulePage& page = pages.PageAt(1);

  PageSumWindow form;
  form.ShowPage(page);

  // The tab pads its figures to 8 characters, the window to 6: the same figures.
  PageSumView tab(PageSumView::Display::Frame);
  tab.ShowPage(page);
  PageSumView window(PageSumView::Display::Window);
  window.ShowPage(page);
  ASSERT_FALSE(tab.Rows.empty());
  // Each cell is compared twice: trimmed against the frame's figures, which are padded to another
  // width, and exactly against the window's own figures.
  for (int row = 0; row < form.Grid()->rowCount(); ++row) {
    for (int col = 0; col < form.Grid()->columnCount(); ++col) {
      SCOPED_TRACE(testing::Message() << "row " << row << " column " << col);
      const QTableWidgetItem* cell = form.Grid()->item(row, col);
      // Rows past the last row of figures have no item at all rather than an empty one.
      if (row >= static_cast<int>(tab.Rows.size())) {
        EXPECT_EQ(cell, nullptr);
        continue;
      }
      ASSERT_NE(cell, nullptr);
      const std::string& shown =
          tab.Rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
      // The views keep their texts as Windows-1252 bytes, so they are converted before comparing.
      EXPECT_EQ(cell->text().trimmed(), FromCp1252(shown).trimmed());
      EXPECT_EQ(
          cell->text(),
          FromCp1252(window.Rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)]));
    }
  }
  EXPECT_EQ(form.ProductsValue()->text(), FromCp1252(tab.ProductsText));
  EXPECT_EQ(form.TotalValue()->text(), FromCp1252(tab.TotalWeightText));
  EXPECT_FALSE(form.TotalValue()->text().isEmpty());

  // A page with no bars empties what the previous page left.
  form.ShowPage(SchedulePage{});
  EXPECT_EQ(form.Grid()->item(0, 0), nullptr);
  EXPECT_TRUE(form.TotalValue()->text().isEmpty());
  // The products count still shows "0" while the total is left empty.
  EXPECT_EQ(form.ProductsValue()->text(), "0");
}

// The setting store writes to an ini file in a temporary folder, and the guard puts ShowPageSum
// back afterwards. Closing turns the setting off and saves the window's place under
// kPlacementName, and a new window built on the same store comes up at that place.
TEST(PageSumWindowTest, ClosingSwitchesThePageSumOffAndKeepsThePosition) {
  const ShowPageSumGuard guard;
  QTemporaryDir folder;
  SettingsStore store(folder.filePath("koltra.ini"));
  Settings().ShowPageSum = true;
  {
    PageSumWindow form(&store);
    form.show();
    form.move(123, 87);
    const QPoint shownAt = form.pos();
    form.close();
    EXPECT_FALSE(Settings().ShowPageSum);
    const auto stored = store.StoredForm(PageSumWindow::kPlacementName);
    ASSERT_TRUE(stored.has_value());
    // Compared with the position read after the move, the position the window actually had.
    EXPECT_EQ(QPoint(stored->Left, stored->Top), shownAt);
  }
  PageSumWindow reopened(&store);
  EXPECT_EQ(reopened.pos(), QPoint(123, 87));
}

// Each field holds its own number, except grade and Litt, set to longer texts; Litt is field 2, so
// it appears in the second column. Only the four fields in leftFields are left-aligned, every
// other cell is right-aligned, and all are on yellow.
TEST(PickUpStripTest, ShowsFieldsOneToTwentyFourAlignedOnYellow) {
  ScheduleRow row;
  for (int field = 1; field <= kRowFieldCount; ++field)
    SetRowField(row, field, std::to_string(field));
  row.StlSort = "K500C-T";
  row.Litt = "12\xE5";  // 12å

  PickUpStrip strip;
  EXPECT_TRUE(strip.windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_TRUE(strip.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  strip.Prepare(row);
  QTableWidget& grid = *strip.Grid();
  ASSERT_EQ(grid.rowCount(), 1);
  ASSERT_EQ(grid.columnCount(), 24);
  EXPECT_EQ(grid.editTriggers(), QAbstractItemView::NoEditTriggers);
  // One width per column in field order, for all 24 fields.
  const std::vector<int> widths = {30, 55, 60, 25, 32, 36, 18, 45, 14, 40, 40, 40,
                                   40, 40, 40, 40, 14, 40, 40, 26, 26, 26, 26, 26};
  const std::vector<int> leftFields = {kFieldType, kFieldStlSort, kFieldEnd1, kFieldEnd2};
  for (int col = 0; col < 24; ++col) {
    const int field = col + 1;
    SCOPED_TRACE(testing::Message() << "field " << field);
    const QTableWidgetItem* cell = grid.item(0, col);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text(), FromCp1252(RowFieldText(row, field)));
    EXPECT_EQ(grid.columnWidth(col), widths[static_cast<std::size_t>(col)]);
    const bool left = std::find(leftFields.begin(), leftFields.end(), field) != leftFields.end();
    EXPECT_EQ(Qt::Alignment(cell->textAlignment()) & Qt::AlignHorizontal_Mask,
              left ? Qt::AlignLeft : Qt::AlignRight);
    EXPECT_EQ(cell->background().color(), QColor(Qt::yellow));
  }
  EXPECT_EQ(grid.item(0, 1)->text(), "12å");
}

// The limit counts characters, not bytes: the last input is 17 bytes and shows its first 15
// characters, the two trailing letters cut off.
TEST(PickUpStripTest, CellsShowAtMostFifteenCharacters) {
  struct Case {
    std::string field;
    QString shown;
  };
  const std::vector<Case> cases = {
      {"", ""},
      {"123456789012345", "123456789012345"},
      {"1234567890123456789", "123456789012345"},
      {"\xE5\xE4\xF6\xE5\xE4\xF6\xE5\xE4\xF6\xE5\xE4\xF6\xE5\xE4\xF6XY", "åäöåäöåäöåäöåäö"},
  };
  for (const Case& c : cases) EXPECT_EQ(PickUpStrip::CellText(c.field), c.shown) << c.field;
}

// Ask runs the strip as a modal window and returns whether the row was taken.
TEST(PickUpStripTest, EnterTakesTheRowAndEscapeDeclinesIt) {
  struct Case {
    std::vector<Qt::Key> keys;
    bool taken;
  };
  const std::vector<Case> cases = {
      {{Qt::Key_Return}, true},
      {{Qt::Key_Enter}, true},
      {{Qt::Key_Escape}, false},
      {{Qt::Key_A, Qt::Key_Space, Qt::Key_Return}, true},  // other keys leave it open
  };
  ScheduleRow row;
  row.Litt = "7";
  PickUpStrip strip;
  const QPoint where(140, 260);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "last key " << c.keys.back());
    bool closedByKeys = false;
    // Queued before Ask and run once Ask's event loop is going, so the keys reach the open strip.
    QTimer::singleShot(0, &strip, [&strip, &c, &closedByKeys] {
      for (Qt::Key key : c.keys) QTest::keyClick(&strip, key);
      closedByKeys = !strip.isVisible();
      if (!closedByKeys) strip.reject();  // never leave the test waiting
    });
    EXPECT_EQ(strip.Ask(row, where), c.taken);
    // Shows the keys themselves closed the strip, not the reject kept as a fallback.
    EXPECT_TRUE(closedByKeys);
    // At the row's height; moved left only as far as the screen asks.
    EXPECT_EQ(strip.pos().y(), where.y());
    EXPECT_LE(strip.pos().x(), where.x());
    EXPECT_TRUE(strip.frameGeometry().right() <= strip.screen()->availableGeometry().right() ||
                strip.pos().x() == 0);
    // Ask fills the strip from the row it is given, so Litt "7" is in the second cell each round.
    EXPECT_EQ(strip.Grid()->item(0, 1)->text(), "7");
  }
}

}  // namespace
}  // namespace koltra
