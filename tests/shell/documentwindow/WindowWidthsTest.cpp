// The document window shows every value whole: each grid cell is as wide as its text in
// the font of its row (bold for rows that could not be computed), a free-text row is one
// text over the measure cells, and the head's edits hold what can be typed into them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "WidgetTestSupport.h"
#include "core/Encoding.h"
#include "core/RowKinds.h"
#include "core/ScheduleRecords.h"
#include "core/UserMessages.h"
#include "document/HeadEditing.h"
#include "output/PageSumView.h"
#include "shell/documentwindow/DocumentWindow.h"
#include "shell/documentwindow/PageGridModel.h"

namespace koltra {
namespace {

class WindowWidthsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    window = std::make_unique<DocumentWindow>(messages);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    ASSERT_TRUE(window->OpenDocument(folder.filePath(QStringLiteral("Widths.XML")), true));
  }
  void TearDown() override {
    if (window) window->Editor().Modified = false;
  }

  // The pixels the delegate keeps beside a cell's text, and the grid line.
  int CellMargins() const {
    const QTableView& grid = window->Grid();
    const int side = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
    return 2 * side + 1;
  }
  // The font the grid draws cell (row, field) in.
  QFont CellFont(int row, int field) const {
    PageGridModel& model = window->GridModel();
    const QVariant font =
        model.data(model.index(row - 1, PageGridModel::ColumnOfField(field)), Qt::FontRole);
    return font.isValid() ? font.value<QFont>().resolve(window->Grid().font())
                          : window->Grid().font();
  }

  QTemporaryDir folder;
  CollectedMessages messages;
  std::unique_ptr<DocumentWindow> window;
};

TEST_F(WindowWidthsTest, EveryCellHoldsItsLongestValueInTheFontOfItsRow) {
  struct Cell {
    int field;
    const char* text;
  };
  // The widest values each column holds: long grades and marks, five-digit measures,
  // a three-digit radius, a full remark.
  const std::vector<Cell> cells = {
      {kFieldType, "RIA"},
      {kFieldLitt, "AB-1234567"},
      {kFieldStlSort, "NK500AB-W"},
      {kFieldNoGrps, "999"},
      {kFieldNoStpGrp, "9999"},
      {kFieldTotal, "99999"},
      {kFieldDim, "32"},
      {kFieldLength, "12000"},
      {kFieldEnd1, "G"},
      {kFieldA, "12345"},
      {kFieldD, "10800"},
      {kFieldG, "48888"},
      {kFieldEnd2, "L"},
      {kFieldX, "12345"},
      {kFieldY, "98765"},
      {kFieldV, "135"},
      {kFieldU, "-90"},
      {kFieldR, "100"},
      {kFieldRemarks, "Pelare P12 väst"},
      {kFieldRevision, "A"},
  };
  const std::vector<std::string> grades = {"K500C-T", "B500BT", "1.4301", "K500C-TR"};
  SchedulePage& page = window->Editor().Page;
  // Row 1 could not be computed and is drawn bold; row 2 is drawn normally; rows 3..
  // hold the other grades in bold.
  for (int row = 1; row <= 2 + static_cast<int>(grades.size()); ++row) {
    for (const Cell& cell : cells) SetRowField(page.Row(row), cell.field, cell.text);
    if (row > 2)
      SetRowField(page.Row(row), kFieldStlSort, grades[static_cast<std::size_t>(row - 3)]);
    page.Row(row).Calculated = row == 2;
  }
  window->GridModel().PageChanged();
  ASSERT_TRUE(CellFont(1, kFieldR).bold());
  ASSERT_FALSE(CellFont(2, kFieldR).bold());

  const QTableView& grid = window->Grid();
  for (int row = 1; row <= 2 + static_cast<int>(grades.size()); ++row) {
    for (const Cell& cell : cells) {
      const QString text =
          QString::fromStdString(Cp1252ToUtf8(RowFieldText(page.Row(row), cell.field)));
      SCOPED_TRACE(testing::Message()
                   << "row " << row << " field " << cell.field << " " << text.toStdString());
      const int column = PageGridModel::ColumnOfField(cell.field);
      EXPECT_EQ(window->GridModel().data(window->GridModel().index(row - 1, column)).toString(),
                text);
      EXPECT_LE(QFontMetrics(CellFont(row, cell.field)).horizontalAdvance(text) + CellMargins(),
                grid.columnWidth(column));
      // The heading fits too.
      EXPECT_LE(grid.horizontalHeader()->sectionSizeHint(column), grid.columnWidth(column));
    }
  }
}

TEST_F(WindowWidthsTest, FreeTextIsOneTextOverTheMeasureColumnsWhileTheRowHoldsIt) {
  const QString text =
      QStringLiteral("Byglar monteras enligt ritning K-101, binds i varje korsning!");
  ASSERT_EQ(text.size(), 61);
  const int row = 4;
  ASSERT_TRUE(window->PutFreeText(row, &text));
  ASSERT_EQ(window->Editor().Page.Row(row).RowKind, kKindFreeText);

  const QTableView& grid = window->Grid();
  PageGridModel& model = window->GridModel();
  const int first = PageGridModel::ColumnOfField(kFieldA);
  const int last = PageGridModel::ColumnOfField(kFieldR);
  EXPECT_EQ(grid.columnSpan(row - 1, first), last - first + 1);
  EXPECT_EQ(model.data(model.index(row - 1, first)).toString(), text);
  int spanWidth = 0;
  for (int column = first; column <= last; ++column) spanWidth += grid.columnWidth(column);
  QFont bold = grid.font();
  bold.setBold(true);
  for (const QFont& font : {grid.font(), bold}) {
    SCOPED_TRACE(font.bold() ? "bold" : "normal");
    EXPECT_LE(QFontMetrics(font).horizontalAdvance(text) + CellMargins(), spanWidth);
  }
  // The other rows keep their cells, and the row's own cells are still there to type in.
  EXPECT_EQ(grid.columnSpan(row, first), 1);
  EXPECT_TRUE(window->Editor().IsCellOpen(row, kFieldRemarks));

  // Erased, the row is cells again.
  window->Grid().setCurrentIndex(model.index(row - 1, PageGridModel::ColumnOfField(kFieldLitt)));
  window->EraseActiveRow();
  EXPECT_NE(window->Editor().Page.Row(row).RowKind, kKindFreeText);
  EXPECT_EQ(grid.columnSpan(row - 1, first), 1);
}

// The window at the widest a 1280-pixel screen leaves it.
constexpr int kNarrowWindow = 1240;

TEST_F(WindowWidthsTest, HeadFieldsShowWhatCanBeTypedAndTheHeadWrapsOnANarrowScreen) {
  struct Field {
    int index;
    const char* text;
  };
  // Values of the longest length each field takes.
  const std::vector<Field> fields = {
      {kHeadObjectRow1, "Kv. Mården 12, Västerås Centr."},
      {kHeadDate, "2026-12-13"},
      {kHeadProjectNo, "2026-00412"},
      {kHeadDesignedBy, "M. Öhlwång"},
      {kHeadCheckedBy, "E. Mårtens"},
      {kHeadTypePage, "TB-1234/56"},
      {kHeadDrawing, "K-20.1-301 Rev3"},
      {kHeadFortNo, "A-01-Plan2-Hus3"},
      {kHeadPageRevision, "W"},
  };
  EXPECT_LE(window->minimumSizeHint().width(), kNarrowWindow);
  window->resize(kNarrowWindow, 900);
  window->show();
  QApplication::processEvents();
  for (const Field& field : fields) {
    QLineEdit& edit = window->HeadEdit(field.index);
    const QString text = QString::fromUtf8(field.text);
    SCOPED_TRACE(field.text);
    ASSERT_LE(text.size(), edit.maxLength());
    edit.setText(text);
    EXPECT_LE(edit.fontMetrics().horizontalAdvance(text), test::ShownTextWidth(edit));
    // The whole edit is in the window.
    const QRect shown(edit.mapTo(window.get(), QPoint(0, 0)), edit.size());
    EXPECT_TRUE(window->rect().contains(shown));
  }
}

TEST_F(WindowWidthsTest, PageSumShowsItsColumnsWithoutScrolling) {
  window->resize(kNarrowWindow, 900);
  window->show();
  auto* tabs = window->findChild<QTabWidget*>();
  ASSERT_NE(tabs, nullptr);
  tabs->setCurrentIndex(1);
  QApplication::processEvents();
  QTableWidget& sum = window->PageSumTable();
  ASSERT_TRUE(sum.isVisible());
  // The widest texts of each column: a long grade, a diameter, figures as the frame
  // pads them.
  const QString figure(PageSumView::kFrameFigureWidth, QLatin1Char('8'));
  const QStringList widest = {
      QStringLiteral("NK500AB-W"), QStringLiteral("32"), figure, figure, figure, figure};
  const int side = sum.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &sum) + 1;
  int columns = 0;
  for (int col = 0; col < sum.columnCount(); ++col) {
    SCOPED_TRACE(col);
    EXPECT_LE(sum.fontMetrics().horizontalAdvance(widest[col]) + 2 * side + 1,
              sum.columnWidth(col));
    EXPECT_LE(sum.horizontalHeader()->sectionSizeHint(col), sum.columnWidth(col));
    columns += sum.columnWidth(col);
  }
  EXPECT_LE(columns, sum.viewport()->width());
  EXPECT_EQ(sum.horizontalScrollBar()->maximum(), 0);
  EXPECT_EQ(sum.verticalScrollBar()->maximum(), 0);
  // The table is all inside its tab.
  EXPECT_TRUE(sum.parentWidget()->rect().contains(sum.geometry()));
}

}  // namespace
}  // namespace koltra
