// The page-choice dialog and its print runs on a printer and into a PDF file.
#include "shell/printing/PrintChoiceDialog.h"
#include "shell/common/WidgetPlacement.h"
#include "shell/printing/PrintDialogs.h"
#include "shell/printing/PrintPreview.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPageSize>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/Settings.h"
#include "core/UserMessages.h"
#include "document/MeshPageHandler.h"
#include "document/PageHandler.h"
#include "output/PrintTarget.h"
#include "output/SchedulePrint.h"
#include "qt/PdfDocument.h"
#include "qt/SettingsStore.h"
#include "shell/common/QtText.h"

namespace koltra {
namespace {

// The caption "Skriv ut" that the print button has in the print modes; Prepare swaps it for "OK"
// in the selection mode and EndChoice puts it back.
const QString kPrintCaption = QStringLiteral("Skriv ut");
const QString kPrinterTitle = QStringLiteral("Utskrift av sidor skrivare");
const QString kPdfTitle = QStringLiteral("Utskrift av sidor till PDF-fil");

// Used both by the printer run and by the preview, so the two get the same A4 paper and the same
// job title, read as UTF-8 from kSchedulePrintTitle's data and size.
SheetSetup ScheduleSheetSetup() {
  return {QPageSize::A4, QString::fromUtf8(kSchedulePrintTitle.data(),
                                           static_cast<qsizetype>(kSchedulePrintTitle.size()))};
}

// Item data: the page's place in its store, and its number as stored.
constexpr int kPositionRole = Qt::UserRole;
// Marks mesh-page entries. Their positions index MeshPages, not the page handler, so
// SelectedPositions and SelectPosition skip them while SelectedNumbers keeps them.
constexpr int kMeshRole = Qt::UserRole + 1;
// Holds the number's raw bytes apart from the shown column text, so SelectedNumbers gives back the
// stored Windows-1252 bytes rather than the converted display text.
constexpr int kNumberRole = Qt::UserRole + 2;

// The five texts of an entry: number, first object line, drawing, date, revision.
template <typename Head>
QStringList EntryTexts(const Head& head) {
  // Works for any head with these five fields, so schedule pages and mesh-page heads fill the same
  // five columns.
  return {FromCp1252(head.FortNo), FromCp1252(head.ObjectRow1), FromCp1252(head.Drawing),
          FromCp1252(head.Date), FromCp1252(head.PageRevision)};
}

// Appends a top-level item to `list`, which then owns it; all three data values sit on column 0,
// and every lookup reads them from there.
QTreeWidgetItem* AddEntry(QTreeWidget& list, const QStringList& texts, int position, bool mesh,
                          std::string_view number) {
  auto* item = new QTreeWidgetItem(&list, texts);
  item->setData(0, kPositionRole, position);
  item->setData(0, kMeshRole, mesh);
  item->setData(0, kNumberRole, QByteArray(number.data(), static_cast<qsizetype>(number.size())));
  return item;
}

}  // namespace

// Builds the widgets once; Prepare refills the list and resets the title, captions and progress
// for each show, so one dialog serves every mode.
PrintChoiceDialog::PrintChoiceDialog(UserMessages& messages, SettingsStore* store, QWidget* parent)
    : PrintRunDialog(parent), messages_(messages), store_(store) {
  setWindowTitle(kPrinterTitle);
  list_ = new QTreeWidget(this);
  list_->setRootIsDecorated(false);
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list_->setHeaderLabels({QStringLiteral("Förteckn nr"), QStringLiteral("Objekt"),
                          QStringLiteral("Tillh ritn"), QStringLiteral("Datum"),
                          QStringLiteral("Rev")});
  // Enables or disables printing as the selection changes; without this connection the buttons
  // would keep the state of the last UpdateButtons call.
  connect(list_, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });

  selectAll_ = new QPushButton(QStringLiteral("Välj alla"), this);
  invert_ = new QPushButton(QStringLiteral("Invertera val"), this);
  preview_ = new QPushButton(QStringLiteral("Förhandsgranska"), this);
  print_ = new QPushButton(kPrintCaption, this);
  print_->setDefault(true);
  cancel_ = new QPushButton(QStringLiteral("Avbryt"), this);
  connect(selectAll_, &QPushButton::clicked, this, [this] { SelectAll(); });
  connect(invert_, &QPushButton::clicked, this, [this] { InvertSelection(); });
  connect(preview_, &QPushButton::clicked, this, [this] { Preview(); });
  connect(print_, &QPushButton::clicked, this, [this] { PrintClicked(); });
  // During a run, PrintRunDialog::reject only asks the run to stop, so "Avbryt" never closes the
  // dialog in the middle of a print.
  connect(cancel_, &QPushButton::clicked, this, &PrintChoiceDialog::reject);

  progress_ = new QProgressBar(this);
  // An idle bar: range 0..1 at 0 with an empty format shows no text until ProgressBarRun writes
  // "Sida k av n".
  progress_->setRange(0, 1);
  progress_->setValue(0);
  progress_->setTextVisible(true);
  progress_->setFormat(QString());

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(selectAll_);
  buttons->addWidget(invert_);
  buttons->addStretch();
  buttons->addWidget(preview_);
  buttons->addWidget(print_);
  buttons->addWidget(cancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_);
  layout->addWidget(progress_);
  layout->addLayout(buttons);
  resize(560, 420);
  // The list is still empty here, so "Skriv ut" and "Förhandsgranska" start disabled.
  UpdateButtons();
}

// --- filling and showing ---

void PrintChoiceDialog::Prepare(Mode mode, PageHandler& pages, const QString& caption) {
  // Only the handler's address is kept; RunPrint, Preview and AcceptChoice read it later, so it
  // must stay alive while the dialog is used.
  mode_ = mode;
  pages_ = &pages;
  // Clears a stop asked for in an earlier run, so it cannot end the next run at its first sheet.
  cancelRequested_ = false;
  setWindowTitle(caption);
  print_->setText(mode == Mode::Choose ? QStringLiteral("OK") : kPrintCaption);
  progress_->setRange(0, 1);
  progress_->setValue(0);
  progress_->setFormat(QString());
  // Drops the entries of the previous show before the pages are listed again.
  list_->clear();
  AddSchedulePages(pages);
  FitColumns();
}

void PrintChoiceDialog::FitColumns() {
  for (int column = 0; column < list_->columnCount(); ++column)
    list_->resizeColumnToContents(column);
  // The window widens until every column is seen whole, as far as the screen allows; the
  // list scrolls sideways beyond that.
  const QMargins margins = layout()->contentsMargins();
  // The width the window needs: summed column widths, the list frame on both sides, a vertical
  // scroll bar and the layout margins. For example, columns 600, frame 1, scroll bar 17 and
  // margins 11+11 give 641.
  const int wanted = list_->header()->length() + 2 * list_->frameWidth() +
                     list_->verticalScrollBar()->sizeHint().width() + margins.left() +
                     margins.right();
  const QScreen* screen = this->screen();
  // The width of the window decoration, taken off the screen width so that `room` is the client
  // width that fits.
  const int border = frameGeometry().width() - width();
  // Without a screen there is no limit: room equals wanted.
  const int room = screen ? screen->availableGeometry().width() - border : wanted;
  // Only ever widens. With width 560 and wanted 641, room 1900 gives 641 and room 600 gives 600;
  // with wanted 500 nothing is resized.
  if (wanted > width()) resize(std::max(width(), std::min(wanted, room)), height());
}

void PrintChoiceDialog::AddSchedulePages(const PageHandler& pages) {
  // Positions run from 1 to PageCount, as PageAt counts them.
  for (int position = 1; position <= pages.PageCount(); ++position) {
    const SchedulePage& page = pages.PageAt(position);
    AddEntry(*list_, EntryTexts(page), position, false, page.FortNo.view());
  }
}

void PrintChoiceDialog::AddMeshPages(const MeshPageHandler& meshPages) {
  // Entries are read from index 1, so at most size−1 are listed. Count 5 with a vector of 4 gives
  // 3; an empty vector gives −1 and lists none.
  const int count = std::min(meshPages.Count, static_cast<int>(meshPages.MeshPages.size()) - 1);
  for (int index = 1; index <= count; ++index) {
    const MeshPageHead& head = meshPages.MeshPages[static_cast<std::size_t>(index)].Head;
    AddEntry(*list_, EntryTexts(head), index, true, head.FortNo.view());
  }
}

// Selects the first schedule entry at `position`, adding it to any other selection. A position
// that has no entry, such as 0, selects nothing.
void PrintChoiceDialog::SelectPosition(int position) {
  for (int row = 0; row < list_->topLevelItemCount(); ++row) {
    QTreeWidgetItem* item = list_->topLevelItem(row);
    if (item->data(0, kPositionRole).toInt() == position && !item->data(0, kMeshRole).toBool()) {
      item->setSelected(true);
      // NoUpdate makes the item current without clearing the selection just set.
      list_->setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
      list_->scrollToItem(item);
      return;
    }
  }
}

void PrintChoiceDialog::PrepareForPrinter(int currentPage, PageHandler& pages) {
  Prepare(Mode::Printer, pages, kPrinterTitle);
  SelectPosition(currentPage);
  UpdateButtons();
}

void PrintChoiceDialog::PrepareForPdf(int currentPage, PageHandler& pages) {
  Prepare(Mode::Pdf, pages, kPdfTitle);
  SelectPosition(currentPage);
  UpdateButtons();
}

void PrintChoiceDialog::PrepareChoosePages(MeshPageHandler& meshPages, PageHandler& pages,
                                           const QString& caption) {
  Prepare(Mode::Choose, pages, caption);
  AddMeshPages(meshPages);
  FitColumns();
  // A selection left from before would make a later full save write part of the document.
  pages.SaveSelection.clear();
  UpdateButtons();
}

void PrintChoiceDialog::ShowForPrinter(int currentPage, PageHandler& pages) {
  PrepareForPrinter(currentPage, pages);
  // Runs after Prepare so that the FitColumns inside it measures this show's texts.
  RestorePlacement();
  exec();
}

void PrintChoiceDialog::ShowForPdf(int currentPage, PageHandler& pages) {
  PrepareForPdf(currentPage, pages);
  RestorePlacement();
  exec();
}

bool PrintChoiceDialog::ChoosePages(MeshPageHandler& meshPages, PageHandler& pages,
                                    const QString& caption) {
  PrepareChoosePages(meshPages, pages, caption);
  RestorePlacement();
  // When the dialog is rejected, AcceptChoice is never reached, so SaveSelection stays as
  // PrepareChoosePages cleared it.
  const bool chosen = exec() == QDialog::Accepted && AcceptChoice();
  // Runs whatever the outcome, so the button never keeps "OK" into a later print mode.
  EndChoice();
  return chosen;
}

bool PrintChoiceDialog::AcceptChoice() {
  // No handler before any Prepare call; nothing is stored then.
  if (pages_ == nullptr) return false;
  std::vector<std::string> numbers = SelectedNumbers();
  if (numbers.empty()) return false;
  pages_->SaveSelection = std::move(numbers);
  return true;
}

void PrintChoiceDialog::EndChoice() {
  print_->setText(kPrintCaption);
}

// --- the list ---

void PrintChoiceDialog::SelectAll() {
  list_->selectAll();
}

void PrintChoiceDialog::InvertSelection() {
  // One signal for the whole change rather than one per entry.
  const QSignalBlocker quiet(list_);
  for (int row = 0; row < list_->topLevelItemCount(); ++row) {
    QTreeWidgetItem* item = list_->topLevelItem(row);
    item->setSelected(!item->isSelected());
  }
  // The blocker also swallowed itemSelectionChanged, so the buttons are updated by hand.
  UpdateButtons();
}

std::vector<int> PrintChoiceDialog::SelectedPositions() const {
  std::vector<int> positions;
  for (int row = 0; row < list_->topLevelItemCount(); ++row) {
    const QTreeWidgetItem* item = list_->topLevelItem(row);
    // Mesh entries are left out: their positions are not places in the page handler.
    if (item->isSelected() && !item->data(0, kMeshRole).toBool()) {
      positions.push_back(item->data(0, kPositionRole).toInt());
    }
  }
  return positions;
}

std::vector<std::string> PrintChoiceDialog::SelectedNumbers() const {
  std::vector<std::string> numbers;
  for (int row = 0; row < list_->topLevelItemCount(); ++row) {
    const QTreeWidgetItem* item = list_->topLevelItem(row);
    // Mesh entries are included here, unlike SelectedPositions.
    if (item->isSelected())
      numbers.push_back(item->data(0, kNumberRole).toByteArray().toStdString());
  }
  return numbers;
}

void PrintChoiceDialog::UpdateButtons() {
  // During a run the list and the selection buttons are off, so the chosen pages cannot change
  // mid-run. Cancel stays on because during a run it only asks the run to stop.
  const bool idle = !running_;
  list_->setEnabled(idle);
  selectAll_->setEnabled(idle);
  invert_->setEnabled(idle);
  print_->setEnabled(idle && !list_->selectedItems().isEmpty());
  // The selection mode has no preview.
  preview_->setVisible(mode_ != Mode::Choose);
  preview_->setEnabled(print_->isEnabled());
  cancel_->setEnabled(true);
}

// --- the buttons ---

void PrintChoiceDialog::PrintClicked() {
  // In the selection mode the button only closes the dialog with acceptance, and only when
  // something is chosen.
  if (mode_ == Mode::Choose) {
    if (!list_->selectedItems().isEmpty()) accept();
    return;
  }
  RunPrint();
}

// Saves the placement on every hide, whether by acceptance, rejection or closing.
void PrintChoiceDialog::hideEvent(QHideEvent* event) {
  SavePlacement();
  QDialog::hideEvent(event);
}

// --- the run ---

bool PrintChoiceDialog::RunPrint() {
  // Refuses a second run while one is going, a call before any Prepare, and the selection mode.
  if (running_ || pages_ == nullptr || mode_ == Mode::Choose) return false;
  const std::vector<int> positions = SelectedPositions();
  if (positions.empty()) return false;
  cancelRequested_ = false;
  return mode_ == Mode::Printer ? PrintOnPrinter(positions) : PrintToPdf(positions);
}

bool PrintChoiceDialog::Preview() {
  if (running_ || pages_ == nullptr || mode_ == Mode::Choose) return false;
  const std::vector<int> positions = SelectedPositions();
  if (positions.empty()) return false;
  PageHandler& pages = *pages_;
  // Positions are captured by value and pages by reference, so the preview can redraw from them
  // for as long as it is open.
  const SheetDrawing draw = [&pages, positions](Canvas& canvas, const PrintTarget& target) {
    return PrintSchedulePages(pages, positions, canvas, target);
  };
  // From the PDF dialog the preview's button writes the file instead.
  const QString caption =
      mode_ == Mode::Pdf ? QStringLiteral("Spara PDF…") : QStringLiteral("Skriv ut…");
  // The preview only shows; after it is accepted, RunPrint still asks for the printer or the file.
  if (!AskPrintFromPreview(ScheduleSheetSetup(), draw, this, caption)) return false;
  return RunPrint();
}

bool PrintChoiceDialog::PrintOnPrinter(const std::vector<int>& positions) {
  QPrinter printer(QPrinter::HighResolution);
  SetUpSheetPrinter(printer, ScheduleSheetSetup());
  // False when the printer dialog is cancelled; nothing is printed then.
  if (!Targets().ChoosePrinter(printer, this)) return false;

  SetRunning(true);
  // The progress object is built inside the drawing and reads cancelRequested_ by reference, so a
  // stop set by reject or closeEvent during processEvents is seen before the next sheet.
  const SheetDrawing draw = [&](Canvas& canvas, const PrintTarget& target) {
    ProgressBarRun progress(*progress_, cancelRequested_);
    return PrintSchedulePages(*pages_, positions, canvas, target, &progress);
  };
  const bool printed = PrintOnPaper(printer, draw, &messages_);
  SetRunning(false);
  return printed;
}

bool PrintChoiceDialog::PrintToPdf(const std::vector<int>& positions) {
  // The file dialog starts in the document's folder; with no handler it is given an empty name.
  const QString fileName = Targets().ChoosePdfFile(
      this, FolderOfDocument(pages_ != nullptr ? pages_->FileName : std::string()));
  if (fileName.isEmpty()) return false;

  SetRunning(true);
  bool printed = false;
  PdfDocument pdf(messages_);
  // When Begin fails, nothing is drawn and the answer stays false.
  if (pdf.Begin(fileName.toStdString(), std::string(kSchedulePrintTitle))) {
    ProgressBarRun progress(*progress_, cancelRequested_);
    printed = PrintSchedulePages(*pages_, positions, *pdf.Page(), PrintTarget::Pdf(Settings()),
                                 &progress);
    // Ended also after a failure, so the file holds the pages written so far.
    if (!pdf.End()) printed = false;
  }
  SetRunning(false);
  return printed;
}

void PrintChoiceDialog::SetRunning(bool running) {
  running_ = running;
  // Each run starts without a pending stop request.
  if (running) cancelRequested_ = false;
  UpdateButtons();
}

// --- placement ---

void PrintChoiceDialog::RestorePlacement() {
  // The placement is kept under kPlacementName, shared by every mode of the dialog.
  RestoreWidgetPlacement(*this, store_, kPlacementName, false);
  // A size kept from a list of shorter texts must not clip the texts of this one.
  FitColumns();
}

void PrintChoiceDialog::SavePlacement() {
  SaveWidgetPlacement(*this, store_, kPlacementName);
}

}  // namespace koltra
