// The comparison window "Jämför versioner".
#include "shell/revisions/ComparisonWindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <array>
#include <cmath>
#include <string_view>
#include <utility>

#include "core/PageHead.h"
#include "core/ScheduleRecords.h"
#include "qt/SettingsStore.h"
#include "shell/common/GridColumns.h"
#include "shell/common/QtText.h"
#include "shell/common/WidgetPlacement.h"
#include "shell/printing/ChangeSheetPrint.h"

namespace koltra {
namespace {

// A kg figure that shows no change at this precision does not count as one.
constexpr double kKgShown = 0.005;

// A page is changed also when only a row of it moved.
QString PageStatusText(ChangeStatus status) {
  return QString::fromUtf8(
      ChangeStatusWord(status == ChangeStatus::Moved ? ChangeStatus::Changed : status));
}

// Unlike pages, rows keep Moved as a word of its own.
QString RowStatusText(ChangeStatus status) {
  return QString::fromUtf8(ChangeStatusWord(status));
}

// The head fields as the head below the grid labels them.
constexpr std::array<const char*, kHeadFieldCount> kHeadLabels = {
    "Huvudtext 1", "Huvudtext 2",   "Huvudtext 3", "Huvudtext 4", "Objekt 1",
    "Objekt 2",    "Objekt 3",      "Objekt 4",    "Datum",       "Rev dat",
    "Uppdr nr",    "Färg 1",        "Färg 2",      "Utförd av",   "Granskad av",
    "Tillh ritn",  "Tillh typblad", "Förteckn nr", "Reserv",      "Rev"};

// A changed field as the user knows it: the grid's heading of a row field, the head's
// label of a head field.
QString FieldLabel(std::string_view name) {
  // Row fields are numbered from 1 to kRowFieldCount, head fields from 0; a name found in both
  // gets the grid heading, because rows are searched first.
  for (int field = 1; field <= kRowFieldCount; ++field)
    if (RowFieldName(field) == name) return QString::fromUtf8(GridColumnOf(field).heading);
  for (int index = 0; index < kHeadFieldCount; ++index)
    if (HeadFieldName(index) == name)
      return QString::fromUtf8(kHeadLabels[static_cast<std::size_t>(index)]);
  // Names in neither list get fixed labels here; any other name is shown as it stands.
  if (name == "Weight") return QStringLiteral("Vikt/st (kg)");
  if (name == "ConcreteFctk10") return QStringLiteral("f ctk (×10)");
  if (name == "ConcreteCoverFactor10") return QStringLiteral("c/Ø (×10)");
  return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

QString Kg(double kg) {
  // Always two decimals, e.g. 12.5 shows as "12.50".
  return QString::number(kg, 'f', 2);
}

QTableWidget* NewTable(const QStringList& headings, QWidget* parent) {
  auto* table = new QTableWidget(0, static_cast<int>(headings.size()), parent);
  table->setHorizontalHeaderLabels(headings);
  table->verticalHeader()->hide();
  // Read-only, one whole row selected at a time, so a selection is always a single list line.
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setSelectionMode(QAbstractItemView::SingleSelection);
  table->setWordWrap(false);
  return table;
}

void AddTableLine(QTableWidget& table, const QStringList& texts) {
  // The line is appended at the end; columns beyond the given texts get no item, so a line of two
  // texts leaves the rest blank.
  const int line = table.rowCount();
  table.insertRow(line);
  for (int col = 0; col < texts.size(); ++col)
    table.setItem(line, col, new QTableWidgetItem(texts.at(col)));
}

}  // namespace

ComparisonWindow::ComparisonWindow(UserMessages& messages, SettingsStore* store, QWidget* parent)
    : QWidget(parent, Qt::Tool), messages_(messages), store_(store) {
  setWindowTitle(QStringLiteral("Jämför versioner"));
  fileLabel_ = new QLabel(this);
  fileLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  list_ = NewTable({QStringLiteral("Förteckn nr"), QStringLiteral("Sidstatus"),
                    QStringLiteral("Rad"), QStringLiteral("Littera"), QStringLiteral("Status"),
                    QStringLiteral("Fält"), QStringLiteral("Före"), QStringLiteral("Efter")},
                   this);
  // Only the new current row is used; the column and previous cell are dropped. A cleared table
  // gives -1, which ChooseLine ignores.
  connect(list_, &QTableWidget::currentCellChanged, this, [this](int line) { ChooseLine(line); });
  weights_ = NewTable(
      {QStringLiteral("Förteckn nr"), QStringLiteral("Stålsort"), QStringLiteral("Dim"),
       QStringLiteral("Före (kg)"), QStringLiteral("Efter (kg)"), QStringLiteral("Skillnad (kg)")},
      this);
  auto* splitter = new QSplitter(Qt::Vertical, this);
  splitter->addWidget(list_);
  splitter->addWidget(weights_);
  // The change list gets three parts of the height, the weights one.
  splitter->setStretchFactor(0, 3);
  splitter->setStretchFactor(1, 1);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(fileLabel_);
  layout->addWidget(splitter, 1);
  layout->addWidget(BuildButtons());
  // A first size only; a placement restored from the store replaces it.
  resize(900, 520);
  RestoreWidgetPlacement(*this, store_, kPlacementName, false);
}

ComparisonWindow::~ComparisonWindow() = default;

QWidget* ComparisonWindow::BuildButtons() {
  auto* row = new QWidget(this);
  keepMarks_ = new QCheckBox(QStringLiteral("Behåll markeringar"), row);
  keepMarks_->setToolTip(
      QStringLiteral("Ändrade celler förblir markerade medan du arbetar i dokumentet"));
  mark_ = new QPushButton(QStringLiteral("Markera ändringar"), row);
  mark_->setToolTip(QStringLiteral("Sätter revisionsbokstav på ändrade rader och sidor"));
  preview_ = new QPushButton(QStringLiteral("Förhandsgranska"), row);
  print_ = new QPushButton(QStringLiteral("Skriv ut…"), row);
  pdf_ = new QPushButton(QStringLiteral("PDF…"), row);
  close_ = new QPushButton(QStringLiteral("Stäng"), row);
  // The check box and the mark button do nothing here but raise the window's own signals; whoever
  // connects to them decides what happens.
  connect(keepMarks_, &QCheckBox::toggled, this, &ComparisonWindow::KeepMarksChanged);
  connect(mark_, &QPushButton::clicked, this, &ComparisonWindow::MarkRequested);
  connect(preview_, &QPushButton::clicked, this, [this] { Preview(); });
  connect(print_, &QPushButton::clicked, this, [this] { Print(); });
  connect(pdf_, &QPushButton::clicked, this, [this] { WritePdf(); });
  // Closing goes through closeEvent, where the placement is saved.
  connect(close_, &QPushButton::clicked, this, &QWidget::close);

  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(keepMarks_);
  layout->addWidget(mark_);
  layout->addStretch();
  layout->addWidget(preview_);
  layout->addWidget(print_);
  layout->addWidget(pdf_);
  layout->addWidget(close_);
  return row;
}

void ComparisonWindow::Show(std::unique_ptr<ComparedVersions> versions) {
  // The window takes ownership; any versions shown before are destroyed here.
  versions_ = std::move(versions);
  Refill();
  show();
  raise();
  activateWindow();
}

void ComparisonWindow::Refill() {
  const QString file = versions_ ? QString::fromStdString(versions_->OldFile()) : QString();
  // Without versions the label shows "Jämfört med: " followed by nothing.
  fileLabel_->setText(QStringLiteral("Jämfört med: %1").arg(QFileInfo(file).filePath()));
  FillList();
  FillWeights();
  // Marking needs at least one changed line; preview, print and PDF need only a comparison, so
  // they stay enabled when nothing changed.
  const bool any = !linePages_.empty();
  mark_->setEnabled(any);
  for (QPushButton* button : {preview_, print_, pdf_}) button->setEnabled(versions_ != nullptr);
}

void ComparisonWindow::AddLine(int page, const QStringList& texts) {
  AddTableLine(*list_, texts);
  // Every list line must be added through here, so linePages_ stays parallel to the table rows; a
  // line added any other way would shift PageOfLine for all lines after it.
  linePages_.push_back(page);
}

void ComparisonWindow::FillList() {
  // Signals stay blocked while clearing and filling, so the current-cell changes do not reach
  // ChooseLine and announce pages mid-fill.
  const QSignalBlocker quiet(list_);
  list_->setRowCount(0);
  linePages_.clear();
  if (!versions_) return;
  const DocumentComparison& comparison = versions_->Comparison();
  for (std::size_t index = 0; index < comparison.Pages.size(); ++index) {
    const PageComparison& page = comparison.Pages[index];
    if (page.Status == ChangeStatus::Same) continue;
    // The announced page is the index into comparison.Pages, counted from 0.
    const int pageNo = static_cast<int>(index);
    const QString fortNo = FromCp1252(page.FortNo);
    const QString status = PageStatusText(page.Status);
    // A page that is neither Same nor Changed gets a single line with only its number and status.
    if (page.Status != ChangeStatus::Changed) {
      AddLine(pageNo, {fortNo, status});
      continue;
    }
    // Each changed head field gets a line with "huvud" in the row column and no mark.
    for (const FieldChange& field : page.Head)
      AddLine(pageNo, {fortNo,
                       status,
                       QStringLiteral("huvud"),
                       {},
                       QStringLiteral("ändrad"),
                       FieldLabel(field.Name),
                       FromCp1252(field.Old),
                       FromCp1252(field.New)});
    for (const RowChange& row : page.Rows) {
      const QString rowNo = QString::number(row.Row);
      const QString mark = FromCp1252(row.Mark);
      const QString rowStatus = RowStatusText(row.Status);
      // A moved row gets a line with its old row number as before and its new one as after under
      // "Rad"; its field changes follow as lines of their own.
      if (row.Status == ChangeStatus::Moved)
        AddLine(pageNo, {fortNo, status, rowNo, mark, rowStatus, QStringLiteral("Rad"),
                         QString::number(row.OldRow), rowNo});
      // A row that did not move and has no changed fields still gets one line, so every row change
      // appears at least once.
      if (row.Fields.empty() && row.Status != ChangeStatus::Moved)
        AddLine(pageNo, {fortNo, status, rowNo, mark, rowStatus});
      for (const FieldChange& field : row.Fields)
        AddLine(pageNo, {fortNo, status, rowNo, mark, rowStatus, FieldLabel(field.Name),
                         FromCp1252(field.Old), FromCp1252(field.New)});
    }
  }
  list_->resizeColumnsToContents();
}

void ComparisonWindow::FillWeights() {
  weights_->setRowCount(0);
  if (!versions_) return;
  const auto add = [this](const QString& page, const GradeWeight& weight) {
    // Differences under 0.005 kg get no line: 10.002 before and 10.006 after differ by 0.004 and
    // are dropped.
    if (std::abs(weight.New - weight.Old) < kKgShown) return;
    AddTableLine(*weights_, {page, FromCp1252(weight.StlSort), FromCp1252(weight.Dim),
                             Kg(weight.Old), Kg(weight.New), Kg(weight.New - weight.Old)});
  };
  const DocumentComparison& comparison = versions_->Comparison();
  // Per-page lines come first, in page order, then the totals labelled "Totalt".
  for (const PageComparison& page : comparison.Pages)
    for (const GradeWeight& weight : page.Weights) add(FromCp1252(page.FortNo), weight);
  for (const GradeWeight& weight : comparison.Weights) add(QStringLiteral("Totalt"), weight);
  weights_->resizeColumnsToContents();
}

int ComparisonWindow::PageOfLine(int line) const {
  // A negative or past-the-end line, such as -1 from an empty table, gives -1.
  if (line < 0 || line >= static_cast<int>(linePages_.size())) return -1;
  return linePages_[static_cast<std::size_t>(line)];
}

void ComparisonWindow::ChooseLine(int line) {
  const int page = PageOfLine(line);
  if (page < 0 || !versions_) return;
  // When called from code, the list moves to the line with signals blocked, so setting the cell
  // does not call ChooseLine a second time.
  if (list_->currentRow() != line) {
    const QSignalBlocker quiet(list_);
    list_->setCurrentCell(line, 0);
  }
  const PageComparison& chosen = versions_->Comparison().Pages[static_cast<std::size_t>(page)];
  // A removed page is only in the old version: there is nothing to show.
  if (chosen.Status != ChangeStatus::Removed) emit PageChosen(page);
}

// --- the change sheet ---

bool ComparisonWindow::Preview() {
  // Preview, Print and WritePdf differ only in the ChangeSheetPrint member passed, so RunSheet
  // sets the sheet up the same way for all three.
  return RunSheet(&ChangeSheetPrint::Preview);
}

bool ComparisonWindow::Print() {
  return RunSheet(&ChangeSheetPrint::Print);
}

bool ComparisonWindow::WritePdf() {
  return RunSheet(&ChangeSheetPrint::WritePdf);
}

bool ComparisonWindow::RunSheet(bool (ChangeSheetPrint::*run)(QWidget*)) {
  if (!versions_) return false;
  // A fresh sheet each run, built from the versions shown now.
  ChangeSheetPrint sheet(versions_->NewVersion(), versions_->Comparison());
  // A removed row is shown with its fields from the old version.
  if (const PageHandler* old = versions_->OldVersion()) sheet.SetOldVersion(*old);
  // The window's print targets are handed on, so targets given to this window also answer the
  // sheet's dialogs.
  sheet.SetPrintTargets(Targets());
  sheet.SetMessages(messages_);
  return (sheet.*run)(this);
}

void ComparisonWindow::closeEvent(QCloseEvent* event) {
  // Saved under kPlacementName on every close, the close button's included.
  SaveWidgetPlacement(*this, store_, kPlacementName);
  QWidget::closeEvent(event);
}

}  // namespace koltra
