// The overview window "Innehåll/Sammandrag": its grids, check boxes and totals, and
// the bundle's print runs on a printer and into a PDF file.
#include "shell/printing/ContentsOverview.h"
#include "output/OwnTypeSheet.h"
#include "shell/printing/PrintDialogs.h"
#include "shell/printing/PrintPreview.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDate>
#include <QDateEdit>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/Settings.h"
#include "core/UserMessages.h"
#include "document/MeshPageHandler.h"
#include "document/PageHandler.h"
#include "output/MeshPrint.h"
#include "output/PrintTarget.h"
#include "output/SchedulePrint.h"
#include "qt/PdfDocument.h"
#include "qt/SettingsStore.h"
#include "shapes/OwnTypeList.h"
#include "shell/common/QtText.h"
#include "shell/common/WidgetPlacement.h"
#include "shell/printing/PrintChoiceDialog.h"

namespace koltra {
namespace {

const QString kCaption = QStringLiteral("Innehåll/Sammandrag");
// The caption given to the page chooser in Open.
const QString kChooseCaption = QStringLiteral("Sammanställ sidor...");
// The close button shows "Stäng" when idle and "Avbryt" while a run is going; SetRunning swaps the
// two.
const QString kCloseText = QStringLiteral("Stäng");
const QString kCancelText = QStringLiteral("Avbryt");
// The window's dates, as the page heads write theirs.
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

// The length is passed explicitly, so the whole string is converted and not cut at an embedded
// null.
QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Grids are read-only views with no selection and no row numbers; the last column stretches to
// fill the width.
QTableWidget* MakeGrid(QWidget* parent) {
  auto* grid = new QTableWidget(parent);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionMode(QAbstractItemView::NoSelection);
  grid->verticalHeader()->setVisible(false);
  grid->horizontalHeader()->setStretchLastSection(true);
  return grid;
}

// Row 0 of the grid is the heading row; the data rows follow.
void ShowGrid(QTableWidget& table, const OverviewGrid& grid) {
  // Items and heading labels from the previous compile are removed before the grid is filled
  // again.
  table.clear();
  int columns = 0;
  // The column count is the widest row, headings included, so every cell of a longer row gets a
  // column.
  for (const auto& row : grid.Rows) columns = std::max(columns, static_cast<int>(row.size()));
  table.setColumnCount(columns);
  // The data row count is clamped at zero so an empty grid never sets a negative row count.
  table.setRowCount(std::max(0, grid.DataRowCount()));
  QStringList headings;
  for (int column = 0; column < columns; ++column) {
    headings << FromCp1252(grid.Cell(0, column));
  }
  table.setHorizontalHeaderLabels(headings);
  for (int row = 1; row <= grid.DataRowCount(); ++row) {
    for (int column = 0; column < columns; ++column) {
      // Grid row r goes into table row r-1, because grid row 0 became the header labels; for
      // example, grid row 1 fills table row 0.
      table.setItem(row - 1, column, new QTableWidgetItem(FromCp1252(grid.Cell(row, column))));
    }
  }
  table.resizeColumnsToContents();
}

// The mesh schedule sheet of a chosen mesh page, with its picture in the sheet's middle.
bool PrintBundleMeshPage(const MeshPageHandler& meshPages, const std::string& name, Canvas& canvas,
                         const PrintTarget& target) {
  // PrepareMeshPage fills the page and the name of its linked page; when it fails, nothing is
  // drawn and the hook reports false.
  MeshPage page;
  std::string linkedPage;
  if (!PrepareMeshPage(meshPages, name, Settings(), page, linkedPage)) return false;
  PrintMeshSheet(page, linkedPage, canvas, target);
  return true;
}

}  // namespace

ContentsOverview::ContentsOverview(UserMessages& messages, SettingsStore* store, QWidget* parent)
    : PrintRunDialog(parent), messages_(messages), store_(store) {
  setWindowTitle(kCaption);
  preview_ = new QPushButton(QStringLiteral("Förhandsgranska"), this);
  print_ = new QPushButton(QStringLiteral("Skriv ut"), this);
  pdf_ = new QPushButton(QStringLiteral("PDF"), this);
  close_ = new QPushButton(kCloseText, this);
  connect(preview_, &QPushButton::clicked, this, [this] { Preview(); });
  connect(print_, &QPushButton::clicked, this, [this] { PrintOnPrinter(); });
  connect(pdf_, &QPushButton::clicked, this, [this] { PrintToPdf(); });
  connect(close_, &QPushButton::clicked, this, &ContentsOverview::reject);

  progress_ = new QProgressBar(this);
  // A range of 0..1 at 0 with an empty format is the idle state: an empty bar with no text;
  // Prepare resets it the same way.
  progress_->setRange(0, 1);
  progress_->setValue(0);
  progress_->setFormat(QString());

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(progress_, 1);
  buttons->addWidget(preview_);
  buttons->addWidget(print_);
  buttons->addWidget(pdf_);
  buttons->addWidget(close_);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(MakeTabs(), 1);
  layout->addWidget(MakeFields());
  layout->addLayout(buttons);
  resize(900, 640);
  // Showing the empty bundle puts the grids and boxes in step from the start; with no pages_ yet,
  // UpdateTotal leaves the print buttons disabled.
  bundle_.Clear();
  ShowGrids();
  ShowParts();
}

QWidget* ContentsOverview::MakeTabs() {
  tabs_ = new QTabWidget(this);
  // The grids are made before the tabs because ContentsGrid() and the other accessors just return
  // grids_[i]; index i here must match the order of the array in ShowGrids.
  for (auto& grid : grids_) grid = MakeGrid(tabs_);
  tabs_->addTab(ContentsGrid(), QStringLiteral("Innehåll"));

  auto* summaryTab = new QWidget(tabs_);
  auto* summaryLayout = new QVBoxLayout(summaryTab);
  // The three summary grids share the tab in a 3:2:1 height ratio.
  summaryLayout->addWidget(SummaryGrid(), 3);
  summaryLayout->addWidget(BendingGroupsGrid(), 2);
  summaryLayout->addWidget(HooksGrid(), 1);
  tabs_->addTab(summaryTab, QStringLiteral("Sammandrag ILF"));

  tabs_->addTab(ProductsGrid(), QStringLiteral("Sammandrag Standardprodukter"));
  tabs_->addTab(MeshesGrid(), QStringLiteral("Sammandrag Specialnät"));
  return tabs_;
}

QWidget* ContentsOverview::MakeFields() {
  auto* panel = new QWidget(this);
  object_ = new QLineEdit(panel);
  responsible_ = new QLineEdit(panel);
  date_ = new QDateEdit(QDate::currentDate(), panel);
  date_->setDisplayFormat(kDateFormat);
  date_->setCalendarPopup(true);
  auto* fields = new QFormLayout;
  fields->addRow(QStringLiteral("Objekt"), object_);
  fields->addRow(QStringLiteral("Ansvarig"), responsible_);
  fields->addRow(QStringLiteral("Datum"), date_);

  auto* partsBox = new QGroupBox(panel);
  auto* parts = new QGridLayout(partsBox);
  for (int i = 0; i < kBundlePartCount; ++i) {
    auto* box = new QCheckBox(partsBox);
    box->setChecked(true);
    // Every toggle recomputes the sheet total and the print buttons.
    connect(box, &QCheckBox::toggled, this, [this] { UpdateTotal(); });
    boxes_[static_cast<std::size_t>(i)] = box;
    // Boxes fill three rows per column; for example, i = 4 goes to row 1, column 1.
    parts->addWidget(box, i % 3, i / 3);
  }

  auto* totalPanel = new QVBoxLayout;
  totalPanel->addWidget(new QLabel(QStringLiteral("Totalt antal sidor i utskriften:"), panel));
  total_ = new QLabel(panel);
  QFont bold = total_->font();
  bold.setBold(true);
  total_->setFont(bold);
  totalPanel->addWidget(total_);
  totalPanel->addStretch();

  auto* layout = new QHBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(fields, 2);
  layout->addWidget(partsBox, 2);
  layout->addLayout(totalPanel, 1);
  return panel;
}

// --- compiling and showing ---

bool ContentsOverview::Open(MeshPageHandler& meshPages, PageHandler& pages, OwnTypeList& ownTypes,
                            PrintChoiceDialog& chooser, int bendListSort) {
  // The window is shown only when pages were chosen and the compile succeeded; a cancelled chooser
  // skips Prepare.
  bool shown = false;
  if (chooser.ChoosePages(meshPages, pages, kChooseCaption) &&
      Prepare(meshPages, pages, ownTypes, bendListSort)) {
    // The placement is restored before the modal run; hideEvent saves it again when the dialog
    // closes.
    RestoreWidgetPlacement(*this, store_, kPlacementName, false);
    exec();
    shown = true;
  }
  // A selection left behind would make a later full save write part of the document.
  pages.SaveSelection.clear();
  return shown;
}

bool ContentsOverview::Prepare(MeshPageHandler& meshPages, PageHandler& pages,
                               const OwnTypeList& ownTypes, int bendListSort) {
  // These pointers are kept for the later runs, which dereference them, so the handlers must
  // outlive the window's use.
  pages_ = &pages;
  meshPages_ = &meshPages;
  ownTypes_ = &ownTypes;
  cancelRequested_ = false;
  const bool compiled = bundle_.Compile(pages, meshPages, &ownTypes);
  // Sorting happens only after a successful compile; a negative choice keeps the bend list in its
  // compiled order.
  if (compiled && bendListSort >= 0) bundle_.SortBendList(bendListSort);
  ShowGrids();
  // Every compilation starts with all boxes checked that can be.
  for (QCheckBox* box : boxes_) {
    // The blocker stops each setChecked from calling UpdateTotal; ShowParts below updates the
    // total once.
    const QSignalBlocker quiet(box);
    box->setChecked(true);
  }
  // ShowParts then unchecks and disables the boxes whose parts the new compile does not enable.
  ShowParts();
  progress_->setRange(0, 1);
  progress_->setValue(0);
  progress_->setFormat(QString());
  tabs_->setCurrentIndex(0);
  return compiled;
}

void ContentsOverview::ShowGrids() {
  // This order must match grids_: contents, summary, bending groups, hooks, products, meshes.
  const std::array<const OverviewGrid*, 6> grids{&bundle_.Contents,      &bundle_.Summary,
                                                 &bundle_.BendingGroups, &bundle_.Hooks,
                                                 &bundle_.Products,      &bundle_.Meshes};
  for (std::size_t i = 0; i < grids.size(); ++i) ShowGrid(*grids_[i], *grids[i]);
}

void ContentsOverview::ShowParts() {
  for (int i = 0; i < kBundlePartCount; ++i) {
    const auto part = static_cast<BundlePart>(i);
    QCheckBox* box = PartBox(part);
    // Signals are blocked so that unchecking a disabled part does not trigger an UpdateTotal for
    // each box.
    const QSignalBlocker quiet(box);
    box->setText(FromUtf8(bundle_.PartCaption(part)));
    const bool enabled = bundle_.PartEnabled(part);
    if (!enabled) box->setChecked(false);
    // While a run is going every box is disabled; otherwise only the parts the bundle enables can
    // be changed.
    box->setEnabled(enabled && !running_);
  }
  UpdateTotal();
}

BundleChoice ContentsOverview::Choice() const {
  BundleChoice choice;
  for (int i = 0; i < kBundlePartCount; ++i) {
    const auto part = static_cast<BundlePart>(i);
    choice.Set(part, PartBox(part)->isChecked());
  }
  // The raw box states are handed to the bundle's FitChoice before use, so the total and the runs
  // both count the adjusted choice.
  bundle_.FitChoice(choice);
  return choice;
}

int ContentsOverview::TotalSheets() const {
  return bundle_.RunSheetCount(Choice());
}

void ContentsOverview::UpdateTotal() {
  const int sheets = TotalSheets();
  total_->setText(FromUtf8(ContentsBundle::RunTotalText(sheets)));
  // Printing needs at least one sheet, no run in progress and a prior Prepare; pages_ is null
  // until then.
  const bool printable = sheets > 0 && !running_ && pages_ != nullptr;
  preview_->setEnabled(printable);
  print_->setEnabled(printable);
  pdf_->setEnabled(printable);
}

// --- the runs ---

void ContentsOverview::SetUpRun(BundlePrint& run) const {
  run.Choice = Choice();
  run.Header = MakeContHeader(object_->text().toStdString(), responsible_->text().toStdString(),
                              date_->date().toString(kDateFormat).toStdString(), Settings());
  run.Hooks.PrintMeshPage = PrintBundleMeshPage;
  // The own-type hook is set only when Prepare supplied a list; the lambda captures the pointer by
  // value.
  if (const OwnTypeList* ownTypes = ownTypes_) {
    run.Hooks.PrintOwnType = [ownTypes](int index, const std::vector<std::string>& headingLines,
                                        Canvas& canvas, const PrintTarget& target) {
      // Own-type indexes are 1-based and are checked against Count() before Item() is called; an
      // index out of range makes the sheet fail.
      return index >= 1 && index <= ownTypes->Count() &&
             PrintOwnTypeSheet(ownTypes->Item(index), headingLines, canvas, target);
    };
  }
}

bool ContentsOverview::Preview() {
  if (running_ || pages_ == nullptr || meshPages_ == nullptr) return false;
  BundlePrint run(bundle_, *pages_, *meshPages_);
  SetUpRun(run);
  if (run.SheetCount() <= 0) return false;
  // The run is captured by reference; this works because the preview finishes before this function
  // returns.
  const SheetDrawing draw = [&run](Canvas& canvas, const PrintTarget& target) {
    return run.Run(canvas, target);
  };
  // Because of the short-circuit, PrintOnPrinter runs only when the user asked to print from the
  // preview. It builds a fresh run and asks for the printer again.
  return AskPrintFromPreview({QPageSize::A4, FromUtf8(run.DocumentTitle())}, draw, this) &&
         PrintOnPrinter();
}

bool ContentsOverview::PrintOnPrinter() {
  if (running_ || pages_ == nullptr || meshPages_ == nullptr) return false;
  BundlePrint run(bundle_, *pages_, *meshPages_);
  SetUpRun(run);
  if (run.SheetCount() <= 0) return false;

  QPrinter printer(QPrinter::HighResolution);
  SetUpSheetPrinter(printer, {QPageSize::A4, FromUtf8(run.DocumentTitle())});
  if (!Targets().ChoosePrinter(printer, this)) return false;

  // The running state disables the fields and boxes and turns Close into Cancel before any sheet
  // is drawn.
  SetRunning(true);
  const SheetDrawing draw = [&](Canvas& canvas, const PrintTarget& target) {
    // A progress object is made for each drawing call and bound to the bar and the cancel flag.
    ProgressBarRun progress(*progress_, cancelRequested_);
    return run.Run(canvas, target, &progress);
  };
  const bool printed = PrintOnPaper(printer, draw, &messages_);
  // The running state is cleared whatever the outcome, which also pops the wait cursor pushed
  // above.
  SetRunning(false);
  return printed;
}

bool ContentsOverview::PrintToPdf() {
  if (running_ || pages_ == nullptr || meshPages_ == nullptr) return false;
  BundlePrint run(bundle_, *pages_, *meshPages_);
  SetUpRun(run);
  if (run.SheetCount() <= 0) return false;
  const QString fileName = Targets().ChoosePdfFile(
      this, FolderOfDocument(pages_ != nullptr ? pages_->FileName : std::string()));
  // An empty name means the file dialog was cancelled; nothing has been written yet.
  if (fileName.isEmpty()) return false;

  SetRunning(true);
  bool printed = false;
  PdfDocument pdf(messages_);
  // When Begin fails, no sheet is drawn and the result stays false.
  if (pdf.Begin(fileName.toStdString(), run.DocumentTitle())) {
    ProgressBarRun progress(*progress_, cancelRequested_);
    printed = run.Run(*pdf.Page(), PrintTarget::Pdf(Settings()), &progress);
    // Ended also after a failure, so the file holds the pages written so far.
    if (!pdf.End()) printed = false;
  }
  SetRunning(false);
  return printed;
}

void ContentsOverview::SetRunning(bool running) {
  running_ = running;
  // The cancel flag is cleared both when a run starts and when it ends, so a request from one run
  // never carries into the next.
  cancelRequested_ = false;
  if (running) {
    // Override cursors stack, so each true call must be paired with a false one; both runs do
    // this.
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QApplication::restoreOverrideCursor();
  }
  close_->setText(running ? kCancelText : kCloseText);
  object_->setEnabled(!running);
  responsible_->setEnabled(!running);
  date_->setEnabled(!running);
  // ShowParts applies the new running state to the boxes and, through UpdateTotal, to the print
  // buttons.
  ShowParts();
}

// --- closing ---

void ContentsOverview::hideEvent(QHideEvent* event) {
  // The placement is saved on every hide, including the end of exec in Open.
  SaveWidgetPlacement(*this, store_, kPlacementName);
  QDialog::hideEvent(event);
}

}  // namespace koltra
