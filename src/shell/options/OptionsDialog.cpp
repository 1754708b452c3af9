// The options dialog "Alternativ".
#include "shell/options/OptionsDialog.h"
#include "shell/common/WidgetPlacement.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <string_view>

#include "core/Concat.h"
#include "core/Settings.h"
#include "core/UserMessages.h"
#include "output/TagSheet.h"
#include "qt/SettingsStore.h"
#include "qt/WindowPlacement.h"
#include "shell/common/QtText.h"

namespace koltra {
namespace {

// The name serves both as the dialog's object name and as the key for its saved placement.
const char* const kFormName = "SettingsForm";
// This text is shown above the defaults' own error text when a save fails.
constexpr std::string_view kWriteRefused = "Ej möjligt att skriva till förvalsfilen!!";

// The schedule columns 1..26 as the dialog names them.
const std::array<const char*, kRowFieldCount> kColumnNames = {
    "Typ",    "Littera", "Stålsort",   "Grupper", "Stänger/Grupp",
    "Totalt", "Dim",     "Klipplängd", "Ände 1",  "a",
    "b",      "c",       "d",          "e",       "f",
    "g",      "Ände 2",  "x",          "y",       "v",
    "s",      "t",       "u",          "R",       "Konstruktionsdel",
    "Rev"};

// The head items carried to a new page, copy flags 1..15.
const std::array<const char*, kCopyHeadItems> kCopyHeadNames = {
    "Företagsnamn", "Objekt rad 1", "Objekt rad 2",        "Objekt rad 3", "Objekt rad 4",
    "Datum",        "Rev datum",    "Uppdrag nr/Arbetsnr", "Färg 1",       "Färg 2",
    "Utförd av",    "Granskad av",  "Tillhör ritning",     "Typblad",      "Sidändring"};

// Each label is paired with a pointer to the XmlSourceData string it edits, so Fill and TakeOver
// walk the same list. Entry i belongs to company_[i].
struct CompanyField {
  const char* label;
  std::string XmlSourceData::*value;
};
const std::array<CompanyField, OptionsDialog::kCompanyFields> kCompanyFieldList = {{
    {"Företag", &XmlSourceData::CompName},
    {"Gatuadress", &XmlSourceData::CompStreet},
    {"Box", &XmlSourceData::CompBox},
    {"Postadress", &XmlSourceData::CompPostName},
    {"Kontaktperson", &XmlSourceData::CompContact},
    {"E-post", &XmlSourceData::CompMail},
    {"Telefon", &XmlSourceData::CompTel},
}};

// The names in the tables above contain non-ASCII letters and are read as UTF-8.
QString Q(const char* utf8) {
  return QString::fromUtf8(utf8);
}

// A relative size as whole per cent, inside the field's limits.
int Percent(double relSize) {
  double percent = relSize * 100.0;
  if (!std::isfinite(percent)) percent = 100.0;
  percent = std::clamp(percent, double{OptionsDialog::kMinFontPercent},
                       double{OptionsDialog::kMaxFontPercent});
  return static_cast<int>(std::nearbyint(percent));
}

// The stored (negated) top margin as the field shows it.
int ShownTopMargin(int printTopMargin) {
  const long long shown = -static_cast<long long>(printTopMargin);
  return static_cast<int>(
      std::clamp(shown, 0LL, static_cast<long long>(OptionsDialog::kMaxTopMargin)));
}

// Check boxes for `names`, laid out top to bottom in `columns` columns.
template <std::size_t N>
void LayOutBoxes(QGridLayout* grid, const std::array<QCheckBox*, N>& boxes, std::size_t first,
                 int columns) {
  // Boxes fill top to bottom, then the next column. For example, 25 boxes (26 with the first
  // skipped) in 2 columns give 13 rows: i = 12 is row 12, column 0, and i = 13 is row 0, column 1.
  const int count = static_cast<int>(N - first);
  const int rows = (count + columns - 1) / columns;
  for (int i = 0; i < count; ++i)
    grid->addWidget(boxes[first + static_cast<std::size_t>(i)], i % rows, i / rows);
}

}  // namespace

// The button handlers ask for files and texts through chooseFile_ and askText_, set here to the Qt
// dialogs. Fill and RestorePosition run last, because Fill touches widgets on every tab.
OptionsDialog::OptionsDialog(ColumnDefaults& defaults, UserMessages& messages, SettingsStore* store,
                             QWidget* parent)
    : QDialog(parent), defaults_(defaults), messages_(messages), store_(store) {
  setObjectName(Q(kFormName));
  // Each question has its own filter. An empty result is how every caller detects a cancel.
  chooseFile_ = [this](FileQuestion question, const QString& folder) {
    switch (question) {
      case FileQuestion::LoadDefaults:
        return QFileDialog::getOpenFileName(this, {}, folder, QStringLiteral("Text (*.txt)"));
      case FileQuestion::SaveDefaultsAs:
        return QFileDialog::getSaveFileName(this, {}, folder, QStringLiteral("Text (*.txt)"));
      case FileQuestion::Logo:
        return QFileDialog::getOpenFileName(this, {}, folder, QStringLiteral("Bitmaps (*.bmp)"));
    }
    return QString();
  };
  // Cancel gives nullopt. OK with nothing typed gives an empty string, which is a different
  // result.
  askText_ = [this](const QString& caption, const QString& prompt) -> std::optional<QString> {
    bool ok = false;
    const QString text = QInputDialog::getText(this, caption, prompt, QLineEdit::Normal, {}, &ok);
    if (!ok) return std::nullopt;
    return text;
  };

  tabs_ = new QTabWidget(this);
  tabs_->addTab(MakeShortcutTab(), QStringLiteral("Snabbval"));
  tabs_->addTab(MakeOpenColumnsTab(), QStringLiteral("Öppna kolumner"));
  tabs_->addTab(MakeCopyTab(), QStringLiteral("Kopiera mm"));
  tabs_->addTab(MakePasteTab(), QStringLiteral("Klistra in"));
  tabs_->addTab(MakePrintTab(), QStringLiteral("Utskrift mm"));

  ok_ = new QPushButton(QStringLiteral("OK"), this);
  ok_->setDefault(true);
  cancel_ = new QPushButton(QStringLiteral("Avbryt"), this);
  load_ = new QPushButton(QStringLiteral("Hämta från fil"), this);
  defaultsButton_ = new QPushButton(QStringLiteral("Förval"), this);
  save_ = new QPushButton(QStringLiteral("Spara"), this);
  saveAs_ = new QPushButton(QStringLiteral("Spara som..."), this);
  connect(ok_, &QPushButton::clicked, this, [this] { OKBtnClick(); });
  // Cancel only rejects. Anything Load, Förval or Spara already did to defaults_ and the stored
  // settings stays done.
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  connect(load_, &QPushButton::clicked, this, [this] { LoadBtnClick(); });
  connect(defaultsButton_, &QPushButton::clicked, this, [this] { DefaultsBtnClick(); });
  connect(save_, &QPushButton::clicked, this, [this] { SaveBtnClick(); });
  connect(saveAs_, &QPushButton::clicked, this, [this] { SaveAsBtnClick(); });

  auto* buttons = new QVBoxLayout;
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  buttons->addSpacing(24);
  buttons->addWidget(load_);
  buttons->addWidget(defaultsButton_);
  buttons->addWidget(save_);
  buttons->addWidget(saveAs_);
  buttons->addStretch();
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(tabs_, 1);
  layout->addLayout(buttons);
  resize(680, 540);

  Fill();
  RestorePosition();
}

// Each of the 26 columns gets an active box and a memo of key=value lines. The scroll area carries
// the tall list.
QWidget* OptionsDialog::MakeShortcutTab() {
  auto* inner = new QWidget;
  auto* grid = new QGridLayout(inner);
  grid->addWidget(new QLabel(QStringLiteral("Kolumn"), inner), 0, 0);
  grid->addWidget(new QLabel(QStringLiteral("Mappning"), inner), 0, 1);
  for (int column = 1; column <= kRowFieldCount; ++column) {
    auto* active = new QCheckBox(Q(kColumnNames[Index(column)]), inner);
    auto* memo = new QPlainTextEdit(inner);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setTabChangesFocus(true);
    // Each memo is four lines of the font tall plus 12 pixels.
    memo->setFixedHeight(memo->fontMetrics().lineSpacing() * 4 + 12);
    grid->addWidget(active, column, 0, Qt::AlignTop);
    grid->addWidget(memo, column, 1);
    columnActive_[Index(column)] = active;
    columnMemo_[Index(column)] = memo;
  }
  grid->setColumnStretch(1, 1);
  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setWidget(inner);
  return scroll;
}

QWidget* OptionsDialog::MakeOpenColumnsTab() {
  auto* page = new QWidget;
  typeList_ = new QListWidget(page);
  // Every selection change refreshes the column boxes from openColumns_.
  connect(typeList_, &QListWidget::currentRowChanged, this, [this] { ShowSelectedType(); });
  addType_ = new QPushButton(QStringLiteral("Lägg till"), page);
  removeType_ = new QPushButton(QStringLiteral("Tag bort"), page);
  connect(addType_, &QPushButton::clicked, this, [this] { AddTypeBtnClick(); });
  connect(removeType_, &QPushButton::clicked, this, [this] { RemoveTypeBtnClick(); });
  auto* left = new QVBoxLayout;
  left->addWidget(new QLabel(QStringLiteral("Typ"), page));
  left->addWidget(typeList_, 1);
  left->addWidget(addType_);
  left->addWidget(removeType_);

  auto* grid = new QGridLayout;
  for (int column = 2; column <= kRowFieldCount; ++column) {
    auto* box = new QCheckBox(Q(kColumnNames[Index(column)]), page);
    // Only a click changes the type's flags; filling sets the boxes quietly.
    connect(box, &QCheckBox::clicked, this,
            [this, column](bool open) { OpenColumnClicked(column, open); });
    openColumn_[Index(column)] = box;
  }
  // Column 1 gets no box, so the layout starts at array index 1.
  LayOutBoxes(grid, openColumn_, 1, 2);
  auto* layout = new QHBoxLayout(page);
  layout->addLayout(left);
  layout->addLayout(grid, 1);
  return page;
}

// Flag n uses copyHead_[n-1]. The two radio buttons share a parent, so only one of them can be
// checked.
QWidget* OptionsDialog::MakeCopyTab() {
  auto* page = new QWidget;
  auto* headGroup = new QGroupBox(QStringLiteral(" Kopiera vid ny sida "), page);
  auto* headGrid = new QGridLayout(headGroup);
  for (int flag = 1; flag <= kCopyHeadItems; ++flag) {
    copyHead_[static_cast<std::size_t>(flag - 1)] =
        new QCheckBox(Q(kCopyHeadNames[static_cast<std::size_t>(flag - 1)]), headGroup);
  }
  LayOutBoxes(headGrid, copyHead_, 0, 2);

  auto* keyGroup = new QGroupBox(QStringLiteral(" Kopiera fält ovan med "), page);
  copyEnter_ = new QRadioButton(QStringLiteral("[Enter] tangent"), keyGroup);
  copyF12_ = new QRadioButton(QStringLiteral("[F12] tangent"), keyGroup);
  auto* keyLayout = new QVBoxLayout(keyGroup);
  keyLayout->addWidget(copyEnter_);
  keyLayout->addWidget(copyF12_);

  markPickUp_ = new QCheckBox(QStringLiteral("Sök lika littera"), page);
  backupFiles_ = new QCheckBox(QStringLiteral("Spara backup-filer"), page);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(headGroup);
  layout->addWidget(keyGroup);
  layout->addWidget(markPickUp_);
  layout->addWidget(backupFiles_);
  layout->addStretch();
  return page;
}

QWidget* OptionsDialog::MakePasteTab() {
  auto* page = new QWidget;
  auto* group = new QGroupBox(QStringLiteral("Till kolumner"), page);
  auto* grid = new QGridLayout(group);
  for (int column = 1; column <= kRowFieldCount; ++column) {
    paste_[Index(column)] = new QCheckBox(Q(kColumnNames[Index(column)]), group);
  }
  LayOutBoxes(grid, paste_, 0, 2);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(group);
  layout->addStretch();
  return page;
}

QWidget* OptionsDialog::MakePrintTab() {
  auto* page = new QWidget;
  printDate_ = new QCheckBox(QStringLiteral("Skriv datum/tid för utskrift"), page);
  turnText_ = new QCheckBox(QStringLiteral("Vänd lodrät text 180 grader"), page);
  topMargin_ = new QSpinBox(page);
  // The range matches ShownTopMargin's clamp, so a filled value is never out of range.
  topMargin_->setRange(0, kMaxTopMargin);
  fontSize_ = new QSpinBox(page);
  fontSize_->setRange(kMinFontPercent, kMaxFontPercent);
  pdfFontSize_ = new QSpinBox(page);
  pdfFontSize_->setRange(kMinFontPercent, kMaxFontPercent);
  logo_ = new QLineEdit(page);
  logoButton_ = new QPushButton(QStringLiteral("..."), page);
  logoButton_->setFixedWidth(logoButton_->fontMetrics().horizontalAdvance(QStringLiteral("...")) +
                             16);
  connect(logoButton_, &QPushButton::clicked, this, [this] { LogoBtnClick(); });
  auto* logoRow = new QHBoxLayout;
  logoRow->addWidget(logo_, 1);
  logoRow->addWidget(logoButton_);

  auto* form = new QFormLayout;
  form->addRow(printDate_);
  form->addRow(turnText_);
  form->addRow(QStringLiteral("Toppmarginal (mm/10)"), topMargin_);
  form->addRow(QStringLiteral("Fontstlk (rel-%)"), fontSize_);
  form->addRow(QStringLiteral("Fontstlk PDF(rel-%)"), pdfFontSize_);
  form->addRow(QStringLiteral("Sökväg till logotypfil"), logoRow);

  auto* companyGroup = new QGroupBox(QStringLiteral(" Info till XML-fil "), page);
  auto* companyForm = new QFormLayout;
  companyGroup->setLayout(companyForm);
  for (std::size_t i = 0; i < company_.size(); ++i) {
    company_[i] = new QLineEdit(companyGroup);
    companyForm->addRow(Q(kCompanyFieldList[i].label), company_[i]);
  }
  // The A4 sheet of labels that bar tags are printed on.
  auto* tagGroup = new QGroupBox(QStringLiteral(" Etiketter "), page);
  auto* tagForm = new QFormLayout(tagGroup);
  const auto spin = [tagGroup](int low, int high) {
    auto* edit = new QSpinBox(tagGroup);
    edit->setRange(low, high);
    return edit;
  };
  // The column and row limits are how many labels of the smallest size fit across the largest
  // size, by integer division.
  tagWidth_ = spin(kTagMinWidthMm, kTagPaperWidth / 10);
  tagHeight_ = spin(kTagMinHeightMm, kTagPaperHeight / 10);
  tagColumns_ = spin(1, kTagPaperWidth / 10 / kTagMinWidthMm);
  tagRows_ = spin(1, kTagPaperHeight / 10 / kTagMinHeightMm);
  tagForm->addRow(QStringLiteral("Etikettbredd (mm)"), tagWidth_);
  tagForm->addRow(QStringLiteral("Etiketthöjd (mm)"), tagHeight_);
  tagForm->addRow(QStringLiteral("Kolumner per ark"), tagColumns_);
  tagForm->addRow(QStringLiteral("Rader per ark"), tagRows_);

  auto* layout = new QVBoxLayout(page);
  layout->addLayout(form);
  layout->addWidget(companyGroup);
  layout->addWidget(tagGroup);
  layout->addStretch();
  return page;
}

// The result is true only when the dialog closes through OK, since only OKBtnClick accepts.
bool OptionsDialog::Execute() {
  return exec() == QDialog::Accepted;
}

// A show from show() or exec() refills every tab from defaults_ and the settings, dropping edits
// left from a cancelled run. Spontaneous shows from the window system keep the current edits.
void OptionsDialog::showEvent(QShowEvent* event) {
  if (!event->spontaneous()) Fill();
  QDialog::showEvent(event);
}

// OK, Cancel and Esc all pass through done, so each of them saves the position.
void OptionsDialog::done(int result) {
  SavePosition();
  QDialog::done(result);
}

void OptionsDialog::Fill() {
  FillDefaultsTabs();
  FillSettings();
}

// The open-column table is copied into openColumns_. Edits go to that copy until
// TakeOverDefaultsTabs hands it back. The first type is selected.
void OptionsDialog::FillDefaultsTabs() {
  const ColumnMapInfo& map = defaults_.ColMap();
  for (int column = 1; column <= kRowFieldCount; ++column) {
    columnActive_[Index(column)]->setChecked(map.Column(column).Active);
    columnMemo_[Index(column)]->setPlainText(PairsText(map.Column(column)));
  }
  openColumns_ = defaults_.OpenColumns();
  FillTypeList(-1, 0);

  const CopyOptions& copy = defaults_.CopyFlags();
  for (int flag = 1; flag <= kCopyHeadItems; ++flag) {
    copyHead_[static_cast<std::size_t>(flag - 1)]->setChecked(
        copy[static_cast<std::size_t>(flag - 1)]);
  }
  // Which radio button is checked follows the F12 flag. Copy flags are numbered from 1, hence the
  // -1.
  const bool withF12 = copy[kCopyFlagF12 - 1];
  copyF12_->setChecked(withF12);
  copyEnter_->setChecked(!withF12);
  markPickUp_->setChecked(copy[kCopyFlagMarkPickUp - 1]);

  const PasteOptions& paste = defaults_.PasteFlags();
  for (int column = 1; column <= kRowFieldCount; ++column)
    paste_[Index(column)]->setChecked(paste[Index(column)]);
  // The title is refreshed here because Load, Förval and the save buttons can change the defaults
  // file.
  UpdateCaption();
}

void OptionsDialog::FillSettings() {
  const SettingValues& settings = Settings();
  backupFiles_->setChecked(settings.MakeBUFiles);
  printDate_->setChecked(settings.PrintCurrentDate);
  // Only 1 checks the box. TakeOverSettings writes 1 or -1.
  turnText_->setChecked(settings.PrintAngleSign == 1);
  topMargin_->setValue(ShownTopMargin(settings.PrintTopMargin));
  fontSize_->setValue(Percent(settings.FontRelSize));
  pdfFontSize_->setValue(Percent(settings.FontRelSize_PDF));
  logo_->setText(QString::fromStdString(settings.KLogoFileName));
  for (std::size_t i = 0; i < company_.size(); ++i) {
    company_[i]->setText(QString::fromStdString(settings.SourceData.*kCompanyFieldList[i].value));
  }
  tagWidth_->setValue(settings.TagLabels.WidthMm);
  tagHeight_->setValue(settings.TagLabels.HeightMm);
  tagColumns_->setValue(settings.TagLabels.Columns);
  tagRows_->setValue(settings.TagLabels.Rows);
}

// Slots with an empty name are skipped, and each item carries its slot, so row and slot numbers
// differ. If selectSlot is not listed, fallbackRow is used, capped at the last row. For example,
// removing row 2 of 3 selects row 1, and an empty list selects nothing (-1). ShowSelectedType is
// called directly so the boxes match the selection even when no row-change signal fires.
void OptionsDialog::FillTypeList(int selectSlot, int fallbackRow) {
  typeList_->clear();
  int selectRow = -1;
  for (std::size_t slot = 0; slot < openColumns_.size(); ++slot) {
    const ColumnRecord& rec = openColumns_[slot];
    if (rec.Name.empty()) continue;
    auto* item = new QListWidgetItem(FromCp1252(rec.Name), typeList_);
    item->setData(Qt::UserRole, static_cast<int>(slot));
    if (static_cast<int>(slot) == selectSlot) selectRow = typeList_->count() - 1;
  }
  if (selectRow < 0) selectRow = std::min(fallbackRow, typeList_->count() - 1);
  typeList_->setCurrentRow(selectRow);
  ShowSelectedType();
}

int OptionsDialog::SelectedSlot() const {
  const QListWidgetItem* item = typeList_->currentItem();
  // The result is -1 when nothing is selected.
  return item ? item->data(Qt::UserRole).toInt() : -1;
}

// With no type selected, the boxes are disabled and unchecked and removing is disabled. setChecked
// emits no clicked signal, so nothing is written back.
void OptionsDialog::ShowSelectedType() {
  const int slot = SelectedSlot();
  for (int column = 2; column <= kRowFieldCount; ++column) {
    QCheckBox* box = openColumn_[Index(column)];
    box->setEnabled(slot >= 0);
    box->setChecked(slot >= 0 && openColumns_[static_cast<std::size_t>(slot)].Open(column));
  }
  removeType_->setEnabled(slot >= 0);
}

void OptionsDialog::OpenColumnClicked(int column, bool open) {
  const int slot = SelectedSlot();
  // Only the working copy changes; defaults_ gets it on TakeOverDefaultsTabs.
  if (slot >= 0) openColumns_[static_cast<std::size_t>(slot)].Open(column) = open;
}

void OptionsDialog::AddTypeBtnClick() {
  // A cancel, a full table or a refusal from AddOpenType all end without a message. The free slot
  // is found first so the list can select it afterwards.
  const std::optional<QString> name =
      askText_(QStringLiteral("Ny typ"), QStringLiteral("Max 3 tecken:"));
  if (!name) return;
  // The new type goes into the first free slot.
  const auto freeSlot = std::find_if(openColumns_.begin(), openColumns_.end(),
                                     [](const ColumnRecord& rec) { return rec.Name.empty(); });
  if (freeSlot == openColumns_.end()) return;
  const int slot = static_cast<int>(freeSlot - openColumns_.begin());
  if (!ColumnDefaults::AddOpenType(ToCp1252(*name), openColumns_)) return;
  FillTypeList(slot, 0);
}

void OptionsDialog::RemoveTypeBtnClick() {
  const int slot = SelectedSlot();
  if (slot < 0) return;
  // The row is taken before the slot is emptied, so the neighbouring type is reselected after the
  // list is rebuilt.
  const int row = typeList_->currentRow();
  openColumns_[static_cast<std::size_t>(slot)] = ColumnRecord{};
  FillTypeList(-1, row);
}

// A cancelled choice or a failed load changes nothing. After a load, the file is remembered and
// stored, and the defaults tabs are refilled, dropping unsaved edits there. The settings fields
// are untouched.
void OptionsDialog::LoadBtnClick() {
  const QString name = chooseFile_(FileQuestion::LoadDefaults, DefaultsFolder());
  if (name.isEmpty() || !defaults_.LoadDefaults(name.toStdString())) return;
  RememberDefaultsFile();
  FillDefaultsTabs();
}

void OptionsDialog::DefaultsBtnClick() {
  // After a successful load, RememberDefaultsFile stores an empty file name, because this is the
  // built-in defaults name.
  if (!defaults_.LoadDefaults(std::string(kBuiltInDefaultsName))) return;
  RememberDefaultsFile();
  FillDefaultsTabs();
}

// An empty name means the defaults' current file. `target` only decides whether to show the
// message, while SaveDefaults gets `fileName` as passed.
bool OptionsDialog::WriteDefaults(const std::string& fileName) {
  const std::string target = fileName.empty() ? defaults_.FileName() : fileName;
  if (defaults_.SaveDefaults(fileName)) return true;
  // The defaults object itself refuses the built-in defaults with this text; any other
  // failure says why below it.
  if (target != kBuiltInDefaultsName)
    messages_.Show(Concat({kWriteRefused, "\n", defaults_.SaveError()}));
  return false;
}

void OptionsDialog::SaveBtnClick() {
  // The first write stops at the built-in defaults before anything is taken over.
  if (!WriteDefaults("")) return;
  // The tabs are taken over only after the first write succeeded, then written again. The tabs are
  // refilled only if that second write succeeds.
  TakeOverDefaultsTabs();
  if (WriteDefaults("")) FillDefaultsTabs();
}

void OptionsDialog::SaveAsBtnClick() {
  const QString chosen = chooseFile_(FileQuestion::SaveDefaultsAs, DefaultsFolder());
  if (chosen.isEmpty()) return;
  // The file dialog asked about the name as chosen; the file written may be another.
  const QString target = WithTxtExtension(chosen);
  // For example, a chosen "C:/x/set.txt" becomes "C:/x/set.TXT". That is a different string, so if
  // the file exists the user is asked. A No leaves the defaults untaken.
  if (target != chosen && QFileInfo::exists(target) &&
      messages_.Ask("Filen " + target.toStdString() + " finns redan. Skriv över?", false,
                    Answer::No) != Answer::Yes)
    return;
  TakeOverDefaultsTabs();
  if (!WriteDefaults(target.toStdString())) return;
  RememberDefaultsFile();
  FillDefaultsTabs();
}

// The file dialog opens in the current logo's folder. A blank field gives no folder, and a cancel
// keeps the old path.
void OptionsDialog::LogoBtnClick() {
  const QString current = logo_->text().trimmed();
  const QString folder = current.isEmpty() ? QString() : QFileInfo(current).absolutePath();
  const QString name = chooseFile_(FileQuestion::Logo, folder);
  if (!name.isEmpty()) logo_->setText(name);
}

// accept goes through done, so OK also saves the position.
void OptionsDialog::OKBtnClick() {
  TakeOver();
  StoreSettings();
  accept();
}

// What the user set is kept at once, not only when the program ends.
void OptionsDialog::StoreSettings() {
  // With no store, the settings change only in memory.
  if (store_) store_->WriteSettingsValues(Settings());
}

void OptionsDialog::TakeOver() {
  TakeOverDefaultsTabs();
  TakeOverSettings();
}

void OptionsDialog::TakeOverDefaultsTabs() {
  // The map is copied from the defaults so each column keeps its name; only Active and Pairs are
  // replaced.
  ColumnMapInfo map = defaults_.ColMap();  // keeps the columns' names
  for (int column = 1; column <= kRowFieldCount; ++column) {
    map.Column(column).Active = columnActive_[Index(column)]->isChecked();
    map.Column(column).Pairs = ParsePairs(columnMemo_[Index(column)]->toPlainText());
  }
  defaults_.SetColMap(map);
  defaults_.SetOpenColumns(openColumns_);

  // The flags start value-initialized, and only the head items, F12 and mark pick-up are set from
  // the tab.
  CopyOptions copy{};
  for (int flag = 1; flag <= kCopyHeadItems; ++flag) {
    copy[static_cast<std::size_t>(flag - 1)] =
        copyHead_[static_cast<std::size_t>(flag - 1)]->isChecked();
  }
  copy[kCopyFlagF12 - 1] = copyF12_->isChecked();
  copy[kCopyFlagMarkPickUp - 1] = markPickUp_->isChecked();
  defaults_.SetCopyFlags(copy);

  PasteOptions paste{};
  for (int column = 1; column <= kRowFieldCount; ++column)
    paste[Index(column)] = paste_[Index(column)]->isChecked();
  defaults_.SetPasteFlags(paste);
}

void OptionsDialog::TakeOverSettings() {
  SettingValues& settings = Settings();
  settings.MakeBUFiles = backupFiles_->isChecked();
  settings.PrintCurrentDate = printDate_->isChecked();
  // These are the inverses of FillSettings: a shown margin of 35 is stored as -35, and 123 % is
  // stored as 1.23.
  settings.PrintAngleSign = turnText_->isChecked() ? 1 : -1;
  settings.PrintTopMargin = -topMargin_->value();
  settings.FontRelSize = fontSize_->value() / 100.0;
  settings.FontRelSize_PDF = pdfFontSize_->value() / 100.0;
  settings.KLogoFileName = logo_->text().trimmed().toStdString();
  for (std::size_t i = 0; i < company_.size(); ++i) {
    settings.SourceData.*kCompanyFieldList[i].value = company_[i]->text().toStdString();
  }
  settings.TagLabels = {tagWidth_->value(), tagHeight_->value(), tagColumns_->value(),
                        tagRows_->value()};
}

void OptionsDialog::RememberDefaultsFile() {
  const std::string& name = defaults_.FileName();
  // The built-in defaults are remembered as an empty name. The settings are stored at once.
  Settings().SettingsFileName = name == kBuiltInDefaultsName ? std::string() : name;
  StoreSettings();
}

void OptionsDialog::UpdateCaption() {
  setWindowTitle(Caption(defaults_.FileName()));
}

QString OptionsDialog::DefaultsFolder() const {
  const std::string& name = defaults_.FileName();
  // No folder is given for no file or the built-in defaults, so the file dialog chooses its own
  // start.
  if (name.empty() || name == kBuiltInDefaultsName) return {};
  return QFileInfo(QString::fromStdString(name)).absolutePath();
}

QString OptionsDialog::Caption(const std::string& defaultsFileName) {
  // For example, "C:/a/b.TXT" gives "Alternativ-[C:/a/b.TXT]".
  if (defaultsFileName.empty() || defaultsFileName == kBuiltInDefaultsName) {
    return QStringLiteral("Alternativ");
  }
  return QStringLiteral("Alternativ-[") + QString::fromStdString(defaultsFileName) +
         QStringLiteral("]");
}

QString OptionsDialog::WithTxtExtension(const QString& fileName) {
  // Only a dot after the last slash or backslash counts as an extension. For example,
  // "C:/proj.v2/set" becomes "C:/proj.v2/set.TXT", while "set.txt" and "set." both become
  // "set.TXT".
  const qsizetype folderEnd =
      std::max(fileName.lastIndexOf(QLatin1Char('/')), fileName.lastIndexOf(QLatin1Char('\\')));
  const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
  return (dot > folderEnd ? fileName.left(dot) : fileName) + QStringLiteral(".TXT");
}

std::array<ColumnPair, kColMapPairs> OptionsDialog::ParsePairs(const QString& memoText) {
  std::array<ColumnPair, kColMapPairs> pairs;
  std::size_t count = 0;
  for (const QString& memoLine : memoText.split(QLatin1Char('\n'))) {
    // A line ReadPairLine rejects takes no slot. Reading stops once all kColMapPairs are filled,
    // and slots that are never filled keep their default value.
    if (count == pairs.size()) break;
    if (ColumnDefaults::ReadPairLine(ToCp1252(memoLine), pairs[count])) ++count;
  }
  return pairs;
}

QString OptionsDialog::PairsText(const ColumnMap& map) {
  QStringList lines;
  for (const ColumnPair& pair : map.Pairs) {
    // The list ends at the first empty key, so pairs after a gap are not shown.
    if (pair.Key.empty()) break;
    lines << FromCp1252(pair.Key + "=" + pair.Value);
  }
  return lines.join(QLatin1Char('\n'));
}

void OptionsDialog::RestorePosition() {
  RestoreWidgetPlacement(*this, store_, kFormName, true);
}

void OptionsDialog::SavePosition() {
  // A dialog that was never on the screen has no position of its own.
  if (isVisible()) SaveWidgetPlacement(*this, store_, kFormName);
}

}  // namespace koltra
