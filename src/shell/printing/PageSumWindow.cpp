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
#include <algorithm>
#include <string_view>

#include "core/Settings.h"
#include "qt/SettingsStore.h"
#include "shell/common/QtText.h"
#include "shell/common/ScreenFit.h"

namespace koltra {
namespace {

// The column count follows the section table, so header and grid always have the same columns.
constexpr int kColumns = static_cast<int>(kPageSumWindowSections.size());

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The figures line up only in a fixed-pitch font: Courier New where it exists,
// else the system's fixed font.
QFont GridFont() {
  QFont font(FromUtf8(kPageSumGridFont));
  font.setStyleHint(QFont::TypeWriter);
  // If the named font resolves to a proportional one, the system's fixed font replaces it.
  if (!QFontInfo(font).fixedPitch()) font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  return font;
}

}  // namespace

PageSumWindow::PageSumWindow(SettingsStore* store, QWidget* parent)
    : QWidget(parent, Qt::Tool), store_(store) {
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
  // The width is the sum of the header's fixed section widths, and the height is the layout's
  // hint. This must come after the layout is filled, and it leaves the window non-resizable.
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
  // A fixed height keeps the vertical layout from stretching the header.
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
  // The hidden vertical header still sums the row heights. Adding the frame at top and bottom
  // shows all kShownRows rows without scroll bars.
  grid_->setFixedHeight(grid_->verticalHeader()->length() + 2 * grid_->frameWidth());
}

void PageSumWindow::ShowPage(const SchedulePage& page) {
  view_.ShowPage(page);
  // Old items are removed first, so cells that the new page leaves empty show nothing. The table
  // owns the new items.
  grid_->clearContents();
  for (std::size_t row = 0; row < view_.Rows.size(); ++row)
    for (std::size_t col = 0; col < view_.Rows[row].size(); ++col)
      grid_->setItem(static_cast<int>(row), static_cast<int>(col),
                     new QTableWidgetItem(FromCp1252(view_.Rows[row][col])));
  products_->setText(FromCp1252(view_.ProductsText));
  total_->setText(FromCp1252(view_.TotalWeightText));
}

void PageSumWindow::RestorePlacement() {
  // placed_ is true only when the store already held a placement, and it is computed before that
  // placement is applied.
  placed_ = store_ != nullptr && store_->StoredForm(kPlacementName);
  RestoreWidgetPlacement(*this, store_, kPlacementName, true);
}

QPoint PageSumWindow::FreePlace(const QRect& mainFrame, const QRect& grid, const QSize& size,
                                const QRect& screen) {
  constexpr int kGap = 4;
  // A place counts only if the whole window lies inside the screen rectangle.
  const auto fits = [&](const QPoint& at) { return screen.contains(QRect(at, size)); };
  // Level with the upper rows of the grid, but on the screen.
  const int besideTop = std::clamp(grid.top(), screen.top(),
                                   std::max(screen.top(), screen.bottom() + 1 - size.height()));
  // The candidates are tried in this order: right of the main frame, below the grid toward the
  // main frame's right edge, left of the main frame, and right of the grid. The first one that
  // fits wins.
  const QPoint candidates[] = {
      {mainFrame.right() + 1 + kGap, besideTop},
      {std::max(screen.left(), mainFrame.right() + 1 - size.width() - 8 * kGap),
       grid.bottom() + 1 + kGap},
      {mainFrame.left() - kGap - size.width(), besideTop},
      {grid.right() + 1 + kGap, besideTop},
  };
  for (const QPoint& at : candidates)
    if (fits(at)) return at;
  // If none fits, the window goes into the screen's lower-right corner. QRect's right and bottom
  // are inclusive, hence the +1.
  return {screen.right() + 1 - size.width(), screen.bottom() + 1 - size.height()};
}

void PageSumWindow::PlaceBeside(const QRect& mainFrame, const QRect& grid, const QRect& screen) {
  // Until the window manager has framed the window its frame is not known: a title bar
  // and borders of the usual size are allowed for.
  const bool framed = frameGeometry() != geometry();
  // Only the left and top frame widths are taken from the real frame. Placement needs no others.
  const QMargins frame = framed ? QMargins(geometry().left() - frameGeometry().left(),
                                           geometry().top() - frameGeometry().top(), 0, 0)
                                : kUsualWindowFrame;
  const QSize outside = framed ? frameGeometry().size() : size().grownBy(kUsualWindowFrame);
  const QPoint at = FreePlace(mainFrame, grid, outside, screen);
  // move() places the frame of a framed window or of one not made yet, else the inside.
  const bool placesInside = !framed && testAttribute(Qt::WA_WState_Created);
  move(placesInside ? at + QPoint(frame.left(), frame.top()) : at);
  placed_ = true;
}

void PageSumWindow::SavePlacement() {
  SaveWidgetPlacement(*this, store_, kPlacementName);
}

void PageSumWindow::closeEvent(QCloseEvent* event) {
  Settings().ShowPageSum = false;
  // Kept at once: a crash later must not bring the closed window back.
  if (store_) store_->WriteSettingsValues(Settings());
  // Closing stores the placement, so the window reopens where it was left.
  SavePlacement();
  QWidget::closeEvent(event);
}

}  // namespace koltra
