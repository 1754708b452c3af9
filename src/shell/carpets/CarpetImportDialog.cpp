// The window "Armeringsmattor" of the carpet import.
#include "shell/carpets/CarpetImportDialog.h"

#include <QBrush>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "carpets/CarpetFile.h"
#include "carpets/CarpetImport.h"
#include "document/HeadEditing.h"
#include "shell/common/DialogButtons.h"
#include "shell/common/QtText.h"

namespace koltra {
namespace {

// The longest prefix that can be typed. It also sizes the edit to the width of ten 'M' characters,
// two more than the limit.
constexpr int kPrefixLength = 8;

// The tables' captions in the user's words; "Cast Stage" and "Order No" keep the
// carpet designer's own captions. Where the values come from is named in CarpetTables.h.
const QStringList kDeliveryColumns = {QStringLiteral("Leverans-id"), QStringLiteral("Leverans nr"),
                                      QStringLiteral("Cast Stage"),  QStringLiteral("Order No"),
                                      QStringLiteral("Leveransdag"), QStringLiteral("Totalvikt kg"),
                                      QStringLiteral("Antal mattor")};
// These captions must stay in the order of the cells that FillCarpets writes, because PutRow
// places the cells by position.
const QStringList kCarpetColumns = {
    QStringLiteral("Leverans-id"),       QStringLiteral("Lager"),
    QStringLiteral("Matta nr"),          QStringLiteral("Längder Ø16-32"),
    QStringLiteral("Band att ta bort"),  QStringLiteral("Antal"),
    QStringLiteral("Vikt/st kg"),        QStringLiteral("Radvikt kg"),
    QStringLiteral("Transportlängd mm"), QStringLiteral("Dimensioner")};

// The table starts with no rows; the Fill methods set the row count. Whole rows are selected, and
// no cell can be edited.
QTableWidget* MakeTable(const QStringList& columns, QAbstractItemView::SelectionMode mode,
                        QWidget* parent) {
  auto* table = new QTableWidget(0, static_cast<int>(columns.size()), parent);
  table->setHorizontalHeaderLabels(columns);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setSelectionMode(mode);
  table->verticalHeader()->hide();
  table->horizontalHeader()->setStretchLastSection(true);
  return table;
}

// A cell's text; an empty cell where the file's value cannot be read.
template <class Value>
QString CellText(const std::optional<Value>& value) {
  // Serves integer and floating values alike. A value that is absent gives an empty cell rather
  // than "0", so an unreadable value and a zero stay distinct.
  return value ? QString::number(*value) : QString();
}

// Fixed notation with one decimal: 1234.56 kg shows as "1234.6".
QString WeightText(const std::optional<double>& kg) {
  return kg ? QString::number(*kg, 'f', 1) : QString();
}

// Makes one item for each given cell. FillCarpets later reads item(at, column) for every column,
// so each carpet row must get one cell per column.
void PutRow(QTableWidget& table, int row, const QStringList& cells) {
  for (int column = 0; column < cells.size(); ++column) {
    table.setItem(row, column, new QTableWidgetItem(cells[column]));
  }
}

}  // namespace

CarpetImportDialog::CarpetImportDialog(UserMessages& messages, QWidget* parent)
    : QDialog(parent), messages_(messages) {
  setWindowTitle(QStringLiteral("Armeringsmattor"));
  deliveries_ = MakeTable(kDeliveryColumns, QAbstractItemView::SingleSelection, this);
  carpets_ = MakeTable(kCarpetColumns, QAbstractItemView::ExtendedSelection, this);
  // The first argument is the new current row. It is -1 when the table is emptied, which
  // DeliveryChosen treats as no delivery.
  connect(deliveries_, &QTableWidget::currentCellChanged, this,
          [this](int row) { DeliveryChosen(row); });

  auto* choice = new QGroupBox(QStringLiteral(" Urval i leveransen "), this);
  all_ = new QRadioButton(QStringLiteral("Alla mattor"), choice);
  marked_ = new QRadioButton(QStringLiteral("Markerade mattor"), choice);
  // All starts checked. Both buttons share the group box as parent, so Qt keeps exactly one of
  // them checked.
  all_->setChecked(true);
  auto* choiceLayout = new QVBoxLayout(choice);
  choiceLayout->addWidget(all_);
  choiceLayout->addWidget(marked_);

  auto* machineGroup = new QGroupBox(QStringLiteral("Tillverkningsmaskin"), this);
  machine_ = new QComboBox(machineGroup);
  machine_->addItems(
      {QStringLiteral("None"), QStringLiteral("Bamtec"), QStringLiteral("Spinmaster")});
  // A plate may name a machine the list lacks; it is shown as the file names it.
  machine_->setEditable(true);
  auto* machineLayout = new QVBoxLayout(machineGroup);
  machineLayout->addWidget(machine_);

  prefix_ = new QLineEdit(QStringLiteral("Matta"), this);
  prefix_->setMaxLength(kPrefixLength);
  // The width of 'M' times kPrefixLength + 2: with the limit of 8, that is ten 'M' widths.
  prefix_->setMaximumWidth(prefix_->fontMetrics().horizontalAdvance(QLatin1Char('M')) *
                           (kPrefixLength + 2));
  auto* numbering = new QHBoxLayout;
  numbering->addWidget(new QLabel(QStringLiteral("Förteckningsnr:"), this));
  numbering->addWidget(prefix_);
  numbering->addWidget(new QLabel(QStringLiteral("+ mattnummer"), this));
  numbering->addStretch();

  auto* choices = new QHBoxLayout;
  choices->addWidget(choice);
  choices->addWidget(machineGroup);
  choices->addLayout(numbering);

  // Here OK accepts directly. The caller reads the result afterwards through ChosenCarpets and
  // Choices.
  const OkCancelRow buttons = MakeOkCancelRow(this);
  ok_ = buttons.Ok;
  cancel_ = buttons.Cancel;

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Leveranser"), this));
  layout->addWidget(deliveries_, 1);
  layout->addWidget(new QLabel(QStringLiteral("Mattor i leveransen"), this));
  layout->addWidget(carpets_, 2);
  layout->addLayout(choices);
  layout->addLayout(buttons.Layout);
  resize(1000, 560);
}

// Releasing first means a cancelled or unreadable file leaves none of an earlier file's rows
// behind. No window is shown when no file is chosen or the file cannot be read.
bool CarpetImportDialog::Execute() {
  Release();
  const QString file = ChooseFile();
  if (file.isEmpty() || !Load(file)) return false;
  return exec() == QDialog::Accepted;
}

QString CarpetImportDialog::ChooseFile() {
  QFileDialog dialog(this);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilter(QStringLiteral("Carpet Designer File (*.cdf)"));
  dialog.setDefaultSuffix(QStringLiteral("cdf"));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

bool CarpetImportDialog::Load(const QString& path) {
  // Load can also be called directly, so it releases again. After a failed read, project_ stays
  // empty and both tables have no rows.
  Release();
  // encodeName gives the path in the local file system's 8-bit encoding, which the std::string
  // reader expects.
  project_ = LoadCarpetFile(QFile::encodeName(path).toStdString(), messages_);
  if (!project_) return false;
  FillDeliveries();
  return true;
}

void CarpetImportDialog::Release() {
  // The row vectors are cleared together with the tables because DeliveryChosen and ChosenCarpets
  // index these vectors by table row.
  project_.reset();
  deliveryRows_.clear();
  carpetRows_.clear();
  deliveries_->setRowCount(0);
  carpets_->setRowCount(0);
}

void CarpetImportDialog::FillDeliveries() {
  deliveryRows_ = DeliveryTable(*project_);
  deliveries_->setRowCount(static_cast<int>(deliveryRows_.size()));
  for (std::size_t i = 0; i < deliveryRows_.size(); ++i) {
    const DeliveryRow& row = deliveryRows_[i];
    PutRow(*deliveries_, static_cast<int>(i),
           {CellText(row.DeliveryID), CellText(row.DeliveryNo), FromCp1252(row.CastStage),
            FromCp1252(row.OrderNo), FromCp1252(row.OnSiteDate), WeightText(row.TotWeightkg),
            CellText(row.TotNrCarpets)});
  }
  deliveries_->resizeColumnsToContents();
  // Making (0,0) current emits currentCellChanged, which fills the carpet table for the first
  // delivery; with no deliveries the carpet table stays empty.
  if (!deliveryRows_.empty()) deliveries_->setCurrentCell(0, 0);
}

void CarpetImportDialog::DeliveryChosen(int row) {
  // Cleared first, so a row out of range or a delivery without an id shows an empty carpet table,
  // not the previous delivery's carpets.
  carpetRows_.clear();
  if (project_ && row >= 0 && static_cast<std::size_t>(row) < deliveryRows_.size()) {
    const CarpetInt id = deliveryRows_[static_cast<std::size_t>(row)].DeliveryID;
    if (id) {
      carpetRows_ = CarpetTable(*project_, *id);
      // The machine is changed only for a delivery with an id. ShowMachine also ignores an empty
      // name, so the earlier machine then stays.
      ShowMachine(DeliveryMachine(*project_, *id));
    }
  }
  FillCarpets();
}

void CarpetImportDialog::FillCarpets() {
  // The selection is cleared so that marks from the previous delivery do not stay on rows of the
  // same index.
  carpets_->clearSelection();
  carpets_->setRowCount(static_cast<int>(carpetRows_.size()));
  for (std::size_t i = 0; i < carpetRows_.size(); ++i) {
    const CarpetRow& row = carpetRows_[i];
    const int at = static_cast<int>(i);
    PutRow(*carpets_, at,
           {CellText(row.DeliveryID), FromCp1252(row.Layer), FromCp1252(row.CarpetNo),
            CellText(row.NrDiffs16to32), CellText(row.RemoveBandNo), CellText(row.NrCarpets),
            CellText(row.Weightkg), CellText(row.RowWeightKg), CellText(row.TransportLengthMM),
            row.Dimensions ? FromCp1252(*row.Dimensions) : QString()});
    // A carpet that weighs nothing is not finished in the designer.
    if (WeighsNothing(row)) {
      for (int column = 0; column < carpets_->columnCount(); ++column) {
        // Every column is coloured red, which relies on PutRow having given each column an item.
        carpets_->item(at, column)->setForeground(QBrush(Qt::red));
      }
    }
  }
  carpets_->resizeColumnsToContents();
}

void CarpetImportDialog::ShowMachine(const std::string& machine) {
  if (machine.empty()) return;
  const QString name = FromCp1252(machine);
  // MatchFixedString compares without regard to case, so "bamtec" from the file selects the listed
  // "Bamtec".
  const int listed = machine_->findText(name, Qt::MatchFixedString);
  if (listed >= 0) {
    machine_->setCurrentIndex(listed);
  } else {
    // The box is editable, so a name that is not listed is shown as its text without being added
    // to the list.
    machine_->setEditText(name);
  }
}

std::vector<std::string> CarpetImportDialog::ChosenCarpets() const {
  std::vector<int> marked;
  // The marked rows' indexes are indexes into carpetRows_, because the table holds one row per
  // entry in the same order.
  for (const QModelIndex& index : carpets_->selectionModel()->selectedRows()) {
    marked.push_back(index.row());
  }
  // The namespace qualifier is needed because the member function of the same name would otherwise
  // be found first.
  return koltra::ChosenCarpets(carpetRows_, all_->isChecked(), marked);
}

CarpetPageChoices CarpetImportDialog::Choices() const {
  CarpetPageChoices choices;
  choices.prefix = ToCp1252(prefix_->text());
  // currentText also returns a name typed by the user, or one set by ShowMachine, that is not in
  // the list.
  choices.machine = ToCp1252(machine_->currentText());
  // The date is taken when Choices is called, not when the file was read.
  choices.date = TodayHeadDate();
  return choices;
}

}  // namespace koltra
