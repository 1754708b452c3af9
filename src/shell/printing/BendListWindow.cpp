// The bend-list window "Bockningslista".
#include "shell/printing/BendListWindow.h"
#include "shell/common/WidgetPlacement.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <string_view>

#include "document/PageHandler.h"
#include "output/SchedulePrint.h"
#include "qt/SettingsStore.h"
#include "shell/common/QtText.h"
#include "shell/printing/PrintDialogs.h"
#include "shell/printing/PrintPreview.h"

namespace koltra {
namespace {

constexpr int kColumns = static_cast<int>(kBendListColumns.size());
const QString kPrintTitle = QStringLiteral("Koltra - Bockningslista");

// The bundle's bend-list sheets of `list`, without an object and dated today.
SheetDrawing BendListSheets(const BendListHandler& list) {
  // The date is taken once, when the drawing is made, so every page of one print shows the same
  // day; `list` is held by reference, so the handler must outlive the returned drawing.
  const std::string today = QDate::currentDate().toString(Qt::ISODate).toStdString();
  return [&list, today](Canvas& canvas, const PrintTarget& target) {
    return PrintBendListPages(list, "", today, canvas, target);
  };
}

// The explicit length is needed because a string_view need not end in a null.
QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

BendListWindow::BendListWindow(SettingsStore* store, QWidget* parent)
    : QWidget(parent, Qt::Tool), store_(store) {
  setWindowTitle(QStringLiteral("Bockningslista"));
  // The sort row is built first, and the list and buttons after it; the sort box's change signal
  // is connected only after its first index is set, so SortAndShow never runs before `list_` and
  // `preview_` exist.
  QWidget* sortRow = BuildSortRow();
  BuildList();
  QWidget* buttonRow = BuildButtonRow();

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(sortRow);
  layout->addWidget(list_, 1);
  layout->addWidget(buttonRow);
  resize(900, 420);
  // The stored placement is applied after the default size of 900 by 420, so a saved size wins
  // over it.
  RestorePlacement();
}

QWidget* BendListWindow::BuildSortRow() {
  auto* row = new QWidget(this);
  sortBox_ = new QComboBox(row);
  for (const BendListSortChoice& choice : kBendListSortChoices)
    sortBox_->addItem(FromUtf8(choice.Caption));
  // This is set before the connect below, so choosing the default does not trigger a sort while
  // the list is still unbuilt.
  sortBox_->setCurrentIndex(kBendListDefaultSortChoice);
  connect(sortBox_, &QComboBox::currentIndexChanged, this, [this] { SortAndShow(); });

  auto* label = new QLabel(QStringLiteral("Sortera"), row);
  label->setBuddy(sortBox_);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(label);
  layout->addWidget(sortBox_);
  layout->addStretch();
  return row;
}

void BendListWindow::BuildList() {
  list_ = new QTableWidget(0, kColumns, this);
  QStringList headings;
  for (const BendListColumn& column : kBendListColumns) headings << FromUtf8(column.Heading);
  list_->setHorizontalHeaderLabels(headings);
  list_->verticalHeader()->hide();
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setShowGrid(true);
  list_->setWordWrap(false);
  list_->horizontalHeader()->setSectionsClickable(true);
  connect(list_->horizontalHeader(), &QHeaderView::sectionClicked, this,
          &BendListWindow::HeadingClicked);
  connect(list_, &QTableWidget::cellDoubleClicked, this,
          [this](int row, int) { ChooseLine(row + 1); });
}

QWidget* BendListWindow::BuildButtonRow() {
  auto* row = new QWidget(this);
  insert_ = new QPushButton(QStringLiteral("Infoga"), row);
  preview_ = new QPushButton(QStringLiteral("Förhandsgranska"), row);
  preview_->setEnabled(false);  // until the list has a line
  stayOnTop_ = new QCheckBox(QStringLiteral("Alltid Överst"), row);
  close_ = new QPushButton(QStringLiteral("Stäng"), row);
  connect(insert_, &QPushButton::clicked, this, &BendListWindow::InsertClicked);
  connect(preview_, &QPushButton::clicked, this, [this] { Preview(); });
  connect(stayOnTop_, &QCheckBox::toggled, this, &BendListWindow::SetStayOnTop);
  connect(close_, &QPushButton::clicked, this, &QWidget::close);

  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(insert_);
  layout->addWidget(stayOnTop_);
  layout->addStretch();
  layout->addWidget(preview_);
  layout->addWidget(close_);
  return row;
}

void BendListWindow::Fill(PageHandler& pages) {
  // `metOrder_` keeps the lines in page order (pages 1 to PageCount); every sort starts again from
  // this copy.
  metOrder_.Clear();
  for (int i = 1; i <= pages.PageCount(); ++i) metOrder_.AddPage(pages.PageAt(i));
  SortAndShow();
  show();
  raise();
  activateWindow();
}

bool BendListWindow::TakeChosenRow(ScheduleRow& row) {
  return handler_.TakeChosenRow(row);
}

int BendListWindow::SortChoice() const {
  return sortBox_->currentIndex();
}

void BendListWindow::SetSortChoice(int choice) {
  // A choice outside the box's range is ignored. Changing the index re-sorts through the change
  // signal, but setting the index already shown does not re-sort.
  if (choice >= 0 && choice < sortBox_->count()) sortBox_->setCurrentIndex(choice);
}

void BendListWindow::ChooseLine(int line) {
  // Lines are 1-based; a line outside 1..Count is ignored, and no RowChosen is emitted.
  if (line < 1 || line > handler_.Count()) return;
  handler_.ChooseLine(line);
  emit RowChosen();
}

void BendListWindow::SortAndShow() {
  // Sorting from the page-order copy, not from the last sorted order, makes the result depend only
  // on the choice.
  handler_ = metOrder_;  // also drops a choice made in the old order
  handler_.Sort(SortChoice());
  FillList();
}

void BendListWindow::FillList() {
  list_->clearContents();
  list_->setRowCount(handler_.Count());
  int line = 0;
  for (const BendListItem& item : handler_.Items()) {
    for (int col = 0; col < kColumns; ++col) {
      // `kBendListColumns` maps each table column to the row field it shows, so the table's column
      // order comes from it.
      const int field = kBendListColumns[static_cast<std::size_t>(col)].Field;
      list_->setItem(line, col, new QTableWidgetItem(FromCp1252(RowFieldText(item.Row, field))));
    }
    ++line;
  }
  list_->resizeColumnsToContents();
  list_->resizeRowsToContents();
  // Printing is offered only when there is at least one line; Preview and Print also refuse an
  // empty list on their own.
  preview_->setEnabled(handler_.Count() > 0);
}

// --- printing ---

bool BendListWindow::Preview() {
  if (handler_.Count() == 0) return false;
  // The preview only asks whether to print. Print, with its printer choice, runs only when the
  // preview answers yes.
  return AskPrintFromPreview({QPageSize::A4, kPrintTitle}, BendListSheets(handler_), this) &&
         Print();
}

bool BendListWindow::Print() {
  if (handler_.Count() == 0) return false;
  QPrinter printer(QPrinter::HighResolution);
  SetUpSheetPrinter(printer, {QPageSize::A4, kPrintTitle});
  // A cancelled printer choice ends the print with false, and nothing is drawn.
  if (!Targets().ChoosePrinter(printer, this)) return false;
  return PrintOnPaper(printer, BendListSheets(handler_));
}

void BendListWindow::InsertClicked() {
  // With whole-row single selection, any selected item gives the chosen row; with no selection
  // nothing happens.
  const QList<QTableWidgetItem*> selected = list_->selectedItems();
  if (!selected.isEmpty()) ChooseLine(selected.first()->row() + 1);
}

void BendListWindow::HeadingClicked(int column) {
  // A negative choice means the column has no sort of its own. Otherwise the sort box changes, and
  // its signal re-sorts the list.
  const int choice = SortChoiceOfColumn(column);
  if (choice >= 0) SetSortChoice(choice);
}

void BendListWindow::SetStayOnTop(bool on) {
  const bool shown = isVisible();
  // Because changing the flag hides the window, it is shown again only if it was visible before.
  setWindowFlag(Qt::WindowStaysOnTopHint, on);  // hides a shown window
  if (shown) show();
}

void BendListWindow::RestorePlacement() {
  RestoreWidgetPlacement(*this, store_, kPlacementName, false);
}

void BendListWindow::SavePlacement() {
  SaveWidgetPlacement(*this, store_, kPlacementName);
}

void BendListWindow::closeEvent(QCloseEvent* event) {
  // The placement is saved on every close, before the base class handles the event.
  SavePlacement();
  QWidget::closeEvent(event);
}

}  // namespace koltra
