// The page-sum window "SIDSUMMA".
#include "shell/printing/PageSumWindow.h"
#include "shell/common/WidgetPlacement.h"

#include <QCloseEvent>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QVBoxLayout>
#include <string_view>

#include "core/Settings.h"
#include "qt/SettingsStore.h"
#include "shell/common/QtText.h"

namespace koltra {
namespace {

constexpr int kColumns = static_cast<int>(kPageSumWindowSections.size());

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The figures line up only in a fixed-pitch font: Courier New where it exists,
// else the system's fixed font.
QFont GridFont() {
  QFont font(FromUtf8(kPageSumGridFont));
  font.setStyleHint(QFont::TypeWriter);
  if (!QFontInfo(font).fixedPitch()) font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  return font;
}

}  // namespace

PageSumWindow::PageSumWindow(SettingsStore* store, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), store_(store) {
  setWindowTitle(FromUtf8(kPageSumCaption));
  BuildHeader();
  BuildGrid();

  auto* panel = new QFrame(this);
  panel->setFrameShape(QFrame::StyledPanel);
  products_ = new QLabel(panel);
  total_ = new QLabel(panel);
  auto* panelLayout = new QHBoxLayout(panel);
  panelLayout->setContentsMargins(4, 2, 4, 2);
  panelLayout->addWidget(new QLabel(FromUtf8(kPageSumProductsLabel), panel));
  panelLayout->addWidget(products_);
  panelLayout->addStretch();
  panelLayout->addWidget(new QLabel(FromUtf8(kPageSumTotalLabel), panel));
  panelLayout->addWidget(total_);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(header_);
  layout->addWidget(grid_);
  layout->addWidget(panel);
  setFixedSize(header_->length(), sizeHint().height());
  RestorePlacement();
}

void PageSumWindow::BuildHeader() {
  header_ = new QHeaderView(Qt::Horizontal, this);
  // A header view takes its captions from a model; this one holds nothing else.
  auto* captions = new QStandardItemModel(0, kColumns, header_);
  header_->setModel(captions);
  header_->setSectionResizeMode(QHeaderView::Fixed);
  header_->setSectionsClickable(false);
  for (int col = 0; col < kColumns; ++col) {
    const PageSumSection& section = kPageSumWindowSections[static_cast<std::size_t>(col)];
    captions->setHeaderData(col, Qt::Horizontal, FromUtf8(section.Text));
    header_->resizeSection(col, section.Width);
  }
  header_->setFixedHeight(header_->sizeHint().height());
}

void PageSumWindow::BuildGrid() {
  grid_ = new QTableWidget(PageSumView::kShownRows, kColumns, this);
  grid_->horizontalHeader()->hide();
  grid_->verticalHeader()->hide();
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionMode(QAbstractItemView::NoSelection);
  grid_->setFocusPolicy(Qt::NoFocus);
  grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid_->setFont(GridFont());
  for (int col = 0; col < kColumns; ++col)
    grid_->setColumnWidth(col, kPageSumWindowSections[static_cast<std::size_t>(col)].Width - 1);
  grid_->setFixedHeight(grid_->verticalHeader()->length() + 2 * grid_->frameWidth());
}

void PageSumWindow::ShowPage(const SchedulePage& page) {
  view_.ShowPage(page);
  grid_->clearContents();
  for (std::size_t row = 0; row < view_.Rows.size(); ++row)
    for (std::size_t col = 0; col < view_.Rows[row].size(); ++col)
      grid_->setItem(static_cast<int>(row), static_cast<int>(col),
                     new QTableWidgetItem(FromCp1252(view_.Rows[row][col])));
  products_->setText(FromCp1252(view_.ProductsText));
  total_->setText(FromCp1252(view_.TotalWeightText));
}

void PageSumWindow::RestorePlacement() {
  RestoreWidgetPlacement(*this, store_, kPlacementName, true);
}

void PageSumWindow::SavePlacement() {
  SaveWidgetPlacement(*this, store_, kPlacementName);
}

void PageSumWindow::closeEvent(QCloseEvent* event) {
  Settings().ShowPageSum = false;
  SavePlacement();
  QWidget::closeEvent(event);
}

}  // namespace koltra
