// The mesh editor "Armeringsnät".
#include "shell/mesh/MeshEditor.h"
#include "shell/common/WidgetPlacement.h"
#include "shell/printing/PrintDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/CommaText.h"
#include "core/FortPageGlobals.h"
#include "core/Settings.h"
#include "core/SteelCatalogue.h"
#include "document/ColumnDefaults.h"
#include "mesh/FastMesh.h"
#include "mesh/MeshFormRules.h"
#include "mesh/MeshSum.h"
#include "output/MeshPrint.h"
#include "output/PrintTarget.h"
#include "qt/QPainterCanvas.h"
#include "qt/SettingsStore.h"
#include "shell/common/DialogButtons.h"
#include "shell/common/QtText.h"
#include "shell/documentwindow/MessageWindow.h"
#include "shell/documentwindow/NewPageNumberDialog.h"
#include "shell/main/GradeListWindow.h"
#include "shell/mesh/FastMeshDialog.h"
#include "shell/mesh/MeshGroupRow.h"
#include "shell/mesh/MeshHeadFields.h"
#include "shell/mesh/MeshPicture.h"

namespace koltra {
namespace {

constexpr int kMeshNoLength = 4;
constexpr int kSumRows = 5;

constexpr std::string_view kLoadFailed = "Fel vid inläsning av nät!";
constexpr std::string_view kAddFailed = "Lyckades ej lägga till nät!";
constexpr std::string_view kNotAFastMesh =
    "Nätdata för detta nät kan EJ helt överföras till formuläret, det nät som visas är "
    "alltså INTE identiskt med det aktuella!";
const char* const kLinkNote =
    "Stångdelning för detta näts tvärstänger och fler längsstänger återfinns på förteckning ";

QString NumberText(int value) {
  return value == 0 ? QString() : QString::number(value);
}

QString LightStyle(MeshVerdict verdict) {
  const char* colour = verdict == MeshVerdict::Ok         ? "#00b000"
                       : verdict == MeshVerdict::Doubtful ? "#f0d000"
                                                          : "#e00000";
  return QStringLiteral("background-color: %1; border: 1px solid gray; border-radius: 9px;")
      .arg(QLatin1String(colour));
}

// The head items a new page carries over from `kept`, as the defaults mark them.
void CarryHeadItems(const ColumnDefaults& defaults, const MeshPageHead& kept, MeshPageHead& head) {
  auto from = std::make_unique<SchedulePage>();
  auto to = std::make_unique<SchedulePage>();
  CopyHeadTexts(kept, *from);
  CopyHeadTexts(head, *to);
  defaults.CopyHead(*from, *to, false);
  CopyHeadTexts(*to, head);
}

}  // namespace

MeshEditor::MeshEditor(UserMessages& messages, SettingsStore* store, QWidget* parent)
    : QDialog(parent), messages_(messages), store_(store) {
  setWindowTitle(QStringLiteral("Armeringsnät"));
  messageWindow_ = new MessageWindow(this);

  meshPanel_ = new QWidget(this);
  head_ = std::make_unique<MeshHeadFields>(meshPanel_);
  rowsPanel_ = new QWidget(meshPanel_);
  auto* rowsLayout = new QVBoxLayout(rowsPanel_);
  rowsLayout->setContentsMargins(0, 0, 0, 0);
  const MeshGroupRow::Kind kinds[] = {MeshGroupRow::Long1, MeshGroupRow::Long2,
                                      MeshGroupRow::Cross};
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    rows_[i] = std::make_unique<MeshGroupRow>(kinds[i], rowsPanel_);
    rowsLayout->addWidget(rows_[i]->Box());
  }
  rowsLayout->addWidget(BuildWeights());

  // The picture of the mesh, with the weight sums beside it.
  picture_ = new QWidget(meshPanel_);
  auto* pictureLayout = new QHBoxLayout(picture_);
  pictureLayout->setContentsMargins(0, 0, 0, 0);
  meshPicture_ = new MeshPicture(picture_);
  meshPicture_->setMinimumSize(360, 160);
  pictureLayout->addWidget(meshPicture_, 1);
  pictureLayout->addWidget(BuildSums());

  auto* panelLayout = new QVBoxLayout(meshPanel_);
  panelLayout->addWidget(BuildTopBar());
  panelLayout->addWidget(rowsPanel_);
  panelLayout->addWidget(picture_, 1);
  panelLayout->addWidget(head_->RowsBox());
  panelLayout->addWidget(head_->HeadBox());

  auto* layout = new QHBoxLayout(this);
  layout->addWidget(BuildPageColumn());
  layout->addWidget(meshPanel_, 1);
  ConnectEdits();
  SetPanels(false);
  RestorePlacement();
}

MeshEditor::~MeshEditor() {
  // The fields outlive the rows that read them: no signal of theirs may reach the page.
  eventsOn_ = false;
}

QWidget* MeshEditor::BuildPageColumn() {
  auto* column = new QWidget(this);
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  pageList_ = new QListWidget(column);
  pageList_->setObjectName("ListBoxMeshPages");
  pageList_->setMaximumWidth(160);
  connect(pageList_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (eventsOn_) SelectPage(row);
  });
  newMesh_ = new QPushButton(QStringLiteral("&Nytt Nät"), column);
  deleteMesh_ = new QPushButton(QStringLiteral("&Radera Nät"), column);
  connect(newMesh_, &QPushButton::clicked, this, [this] { NewMeshClick(); });
  connect(deleteMesh_, &QPushButton::clicked, this, [this] { DeleteMesh(); });
  layout->addWidget(pageList_, 1);
  layout->addWidget(newMesh_);
  layout->addWidget(deleteMesh_);

  // The company block: four lines of the settings, or the logo over their place.
  auto* company = new QWidget(column);
  auto* companyLayout = new QVBoxLayout(company);
  companyLayout->setContentsMargins(0, 8, 0, 8);
  logo_ = new QLabel(company);
  logo_->setObjectName("Image1");
  companyLayout->addWidget(logo_);
  for (std::size_t i = 0; i < company_.size(); ++i) {
    company_[i] = new QLabel(company);
    company_[i]->setObjectName(QStringLiteral("LabelF%1").arg(i + 1));
    companyLayout->addWidget(company_[i]);
  }
  layout->addWidget(company);

  const OkCancelRow row = MakeOkCancelRow(this, false, false);
  ok_ = row.Ok;
  connect(ok_, &QPushButton::clicked, this, [this] { OKBtnClick(); });
  layout->addLayout(row.Layout);
  return column;
}

QWidget* MeshEditor::BuildTopBar() {
  topBar_ = new QWidget(meshPanel_);
  auto* layout = new QHBoxLayout(topBar_);
  layout->setContentsMargins(0, 0, 0, 0);
  count_ = new QLineEdit(topBar_);
  count_->setObjectName("NrMesh");
  count_->setMaxLength(6);
  count_->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,6}"), count_));
  count_->setFixedWidth(60);
  meshNo_ = new QLineEdit(topBar_);
  meshNo_->setObjectName("LittField");
  meshNo_->setMaxLength(kMeshNoLength);
  meshNo_->setFixedWidth(60);
  tolClass_ = new QComboBox(topBar_);
  tolClass_->setObjectName("CB_Tol");
  tolClass_->addItems({"1", "2", "3"});
  layout->addWidget(new QLabel(QStringLiteral("Antal"), topBar_));
  layout->addWidget(count_);
  layout->addWidget(new QLabel(QStringLiteral("Nät Nr"), topBar_));
  layout->addWidget(meshNo_);
  layout->addWidget(new QLabel(QStringLiteral("Tol"), topBar_));
  layout->addWidget(tolClass_);

  // Two buttons of one caption in one place; the one shown says the hook side.
  hookSide1_ = new QPushButton(QStringLiteral("Kroksida"), topBar_);
  hookSide1_->setObjectName("SpeedButtonHook1");
  hookSide2_ = new QPushButton(QStringLiteral("Kroksida"), topBar_);
  hookSide2_->setObjectName("SpeedButtonHook2");
  for (QPushButton* side : {hookSide1_, hookSide2_}) {
    side->hide();
    connect(side, &QPushButton::clicked, this, [this] { SwapHookSide(); });
    layout->addWidget(side);
  }
  layout->addStretch();

  QPushButton* resetMesh = new QPushButton(QStringLiteral("Nollställ Nät"), topBar_);
  QPushButton* resetForm = new QPushButton(QStringLiteral("Nollställ Blankett"), topBar_);
  fastMesh_ = new QPushButton(QStringLiteral("Snabbnät"), topBar_);
  QPushButton* grades = new QPushButton(QStringLiteral("Lista Sorter/Dim"), topBar_);
  connect(resetMesh, &QPushButton::clicked, this, [this] { ResetMesh(); });
  connect(resetForm, &QPushButton::clicked, this, [this] { ResetForm(); });
  connect(fastMesh_, &QPushButton::clicked, this, [this] { FastMesh(); });
  connect(grades, &QPushButton::clicked, this, [this] { ShowGradeList(); });
  printForm_ = new QPushButton(QStringLiteral("Skriv ut blankett"), topBar_);
  printDrawing_ = new QPushButton(QStringLiteral("Skriv ut ritning"), topBar_);
  connect(printForm_, &QPushButton::clicked, this, [this] { PrintFormClick(); });
  connect(printDrawing_, &QPushButton::clicked, this, [this] { PrintDrawingClick(); });
  // The window with the sketch of the end dimensions is still to come.
  QPushButton* sketch = new QPushButton(QStringLiteral("Skiss"), topBar_);
  sketch->setToolTip(QStringLiteral("Visa skiss med ändmåttens placering"));
  sketch->setEnabled(false);
  for (QPushButton* button :
       {resetMesh, resetForm, fastMesh_, grades, printForm_, printDrawing_, sketch})
    layout->addWidget(button);
  return topBar_;
}

QWidget* MeshEditor::BuildWeights() {
  auto* line = new QWidget(rowsPanel_);
  auto* layout = new QHBoxLayout(line);
  layout->setContentsMargins(0, 0, 0, 0);
  netWeight_ = new QLineEdit(line);
  netWeight_->setObjectName("NetWeightField");
  typeWeight_ = new QLineEdit(line);
  typeWeight_->setObjectName("TypeWeightField");
  for (QLineEdit* weight : {netWeight_, typeWeight_}) {
    weight->setReadOnly(true);
    weight->setFocusPolicy(Qt::NoFocus);
    weight->setFixedWidth(90);
  }
  light_ = new QLabel(line);
  light_->setObjectName("ShapeLight");
  light_->setFixedSize(18, 18);
  info_ = new QLabel(line);
  info_->setObjectName("LabelInfo");
  moreInfo_ = new QPushButton(QStringLiteral("Mer info"), line);
  connect(moreInfo_, &QPushButton::clicked, this, [this] { MoreInfoClick(); });
  layout->addWidget(new QLabel(QStringLiteral("Vikt/nät kg"), line));
  layout->addWidget(netWeight_);
  layout->addWidget(new QLabel(QStringLiteral("Vikt/typ kg"), line));
  layout->addWidget(typeWeight_);
  layout->addSpacing(16);
  layout->addWidget(light_);
  layout->addWidget(info_, 1);
  layout->addWidget(moreInfo_);
  return line;
}

QWidget* MeshEditor::BuildSums() {
  auto* frame = new QWidget(picture_);
  auto* layout = new QVBoxLayout(frame);
  layout->setContentsMargins(0, 0, 0, 0);
  sumGrid_ = new QTableWidget(kSumRows, 4, frame);
  sumGrid_->setHorizontalHeaderLabels({"Stålsort", "Dim", "TOT m", "TOT kg"});
  sumGrid_->verticalHeader()->hide();
  sumGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  sumGrid_->setSelectionMode(QAbstractItemView::NoSelection);
  sumGrid_->setFocusPolicy(Qt::NoFocus);
  sumGrid_->verticalHeader()->setDefaultSectionSize(sumGrid_->fontMetrics().height() + 4);
  sumGrid_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  sumGrid_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  sumGrid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  sumGrid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  sumGrid_->setFixedWidth(sumGrid_->fontMetrics().horizontalAdvance(QString(40, QChar('0'))));
  sumGrid_->setFixedHeight(sumGrid_->horizontalHeader()->sizeHint().height() +
                           kSumRows * sumGrid_->verticalHeader()->defaultSectionSize() + 4);
  auto* total = new QHBoxLayout;
  sumTotal_ = new QLabel(frame);
  sumTotal_->setObjectName("TotWeightLabel");
  total->addWidget(new QLabel(QStringLiteral("Tot vikt"), frame));
  total->addWidget(sumTotal_, 1);
  layout->addWidget(sumGrid_);
  layout->addLayout(total);
  return frame;
}

void MeshEditor::ConnectEdits() {
  for (QLineEdit* field : {count_, meshNo_})
    connect(field, &QLineEdit::editingFinished, this, [this] { PostEdit(); });
  connect(tolClass_, &QComboBox::activated, this, [this] { PostEdit(); });
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    MeshGroupRow& row = *rows_[i];
    for (QLineEdit* field : row.TypedFields())
      connect(field, &QLineEdit::editingFinished, this, [this] { PostEdit(); });
    // A hook or double box changes hooks, lengths and weights at once.
    connect(row.Hook, &QCheckBox::clicked, this, [this] { PostEdit(); });
    if (row.Double) connect(row.Double, &QCheckBox::clicked, this, [this] { PostEdit(); });
    const bool firstRow = i == 0;
    row.Chosen = [this, firstRow](bool grade) {
      // A grade chosen for L1 is also the cross wires' grade while they have none.
      MeshGroupRow& cross = *rows_[2];
      if (firstRow && grade && cross.Grade->text().trimmed().isEmpty())
        cross.Grade->setText(rows_[0]->Grade->text());
      PostEdit();
    };
  }
  // The date fields are tidied before the page reads them.
  for (QLineEdit* date : {head_->Date, head_->DateRev}) {
    connect(date, &QLineEdit::editingFinished, this, [this, date] {
      if (eventsOn_) head_->TidyDate(date);
    });
  }
  for (QLineEdit* field : head_->TypedFields())
    connect(field, &QLineEdit::editingFinished, this, [this] { PostEdit(); });
  for (QComboBox* colour : {head_->Colour1, head_->Colour2})
    connect(colour, &QComboBox::activated, this, [this] { PostEdit(); });
  connect(head_->FortNoButton, &QToolButton::clicked, this, [this] { FortNoButtonClick(); });
}

MeshGroupRow& MeshEditor::Row(int group) const {
  return *rows_[static_cast<std::size_t>(group)];
}

FastMeshDialog& MeshEditor::FastMeshForm() {
  if (fastMeshForm_ == nullptr) fastMeshForm_ = new FastMeshDialog(store_, this);
  return *fastMeshForm_;
}

// --- opening and closing ---

bool MeshEditor::Prepare(MeshPageHandler& meshPages,
                         const std::vector<std::string>& scheduleNumbers,
                         const SchedulePage& defaultHead, const ColumnDefaults& defaults,
                         int index) {
  eventsOn_ = false;
  meshPages_ = &meshPages;
  scheduleNumbers_ = scheduleNumbers;
  defaultHead_ = defaultHead;
  defaults_ = &defaults;
  linkedPage_.clear();
  triedLink_.clear();
  hookSideSel_ = 1;
  MeshPageHandler::ClearMeshPage(currentPage_);
  FillCompany();
  FillPageList();
  if (meshPages.Count == 0) {
    SetPanels(false);
    eventsOn_ = true;
    return true;
  }
  const int slot = index < 0 || index >= meshPages.Count ? 1 : index + 1;
  if (!LoadPage(slot)) return false;
  SelectListRow(std::string(currentPage_.Head.FortNo.view()));
  return true;
}

bool MeshEditor::Edit(MeshPageHandler& meshPages, const std::vector<std::string>& scheduleNumbers,
                      const SchedulePage& defaultHead, const ColumnDefaults& defaults, int index) {
  try {
    if (!Prepare(meshPages, scheduleNumbers, defaultHead, defaults, index)) return false;
    return exec() == QDialog::Accepted;
  } catch (...) {
    // The caller keeps its own store; the copy it lent is dropped.
    return false;
  }
}

void MeshEditor::OKBtnClick() {
  if (HasPage()) {
    eventsOn_ = false;
    ReadPage();
    StoreCurrentPage();
  }
  accept();
}

void MeshEditor::done(int result) {
  eventsOn_ = false;
  SavePlacement();
  QDialog::done(result);
}

void MeshEditor::keyPressEvent(QKeyEvent* event) {
  // Enter in a field moves to the next field; it neither closes the form nor presses
  // a button.
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && qobject_cast<QLineEdit*>(focusWidget()) != nullptr) {
    focusNextChild();
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void MeshEditor::FillCompany() {
  const SettingValues& settings = Settings();
  const QString logoFile = QString::fromStdString(settings.KLogoFileName);
  const QPixmap logo =
      logoFile.isEmpty() || !QFileInfo(logoFile).isFile() ? QPixmap() : QPixmap(logoFile);
  logo_->setVisible(!logo.isNull());
  if (!logo.isNull())
    logo_->setPixmap(logo.scaled(160, 80, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  const XmlSourceData& firm = settings.SourceData;
  const std::string* lines[] = {&firm.CompName, &firm.CompStreet, &firm.CompPostName,
                                &firm.CompTel};
  for (std::size_t i = 0; i < company_.size(); ++i) {
    company_[i]->setText(QString::fromStdString(*lines[i]));
    company_[i]->setVisible(logo.isNull());
  }
}

// --- the page list and the panels ---

void MeshEditor::FillPageList() {
  const bool events = eventsOn_;
  eventsOn_ = false;
  pageList_->clear();
  std::vector<std::string> names;
  if (meshPages_ != nullptr) meshPages_->NameList(names, true);
  for (const std::string& name : names) pageList_->addItem(FromCp1252(name));
  eventsOn_ = events;
}

void MeshEditor::SelectListRow(const std::string& name) {
  const bool events = eventsOn_;
  eventsOn_ = false;
  pageList_->setCurrentRow(meshPages_ != nullptr ? meshPages_->IndexOf(name) - 1 : -1);
  eventsOn_ = events;
}

void MeshEditor::SetPanels(bool on) {
  meshPanel_->setEnabled(on);
  for (QWidget* part : {topBar_, rowsPanel_, picture_}) part->setVisible(on);
}

bool MeshEditor::HasPage() const {
  return meshPages_ != nullptr && meshPanel_->isEnabled();
}

// --- pages in and out of the store ---

bool MeshEditor::LoadPage(int slot) {
  eventsOn_ = false;
  linkedPage_.clear();
  const std::string name(meshPages_->MeshPages[static_cast<std::size_t>(slot)].Head.FortNo.view());
  if (!meshPages_->GetMeshPage(name, currentPage_)) {
    messages_.Show(kLoadFailed);
    SetPanels(false);
    eventsOn_ = true;
    return false;
  }
  LinkStep();
  ShowPage();
  SetPanels(true);
  return true;
}

void MeshEditor::StoreCurrentPage() {
  meshPages_->ReplaceMeshPage(currentPage_.Head.FortNo.view(), currentPage_);
}

void MeshEditor::LinkStep() {
  linkedPage_.clear();
  const std::string name = MeshPageHandler::LinkedName(currentPage_);
  triedLink_ = name;
  if (meshPages_->ResolveLink(currentPage_)) linkedPage_ = name;
  TheMeshRules().Calculate(currentPage_.Mesh);
}

bool MeshEditor::FindNewLink() {
  const std::string name = MeshPageHandler::LinkedName(currentPage_);
  // A name that failed is not tried again, so its message comes once.
  if (name == triedLink_) return false;
  triedLink_ = name;
  if (name.empty() || !meshPages_->ResolveLink(currentPage_)) return false;
  linkedPage_ = name;
  TheMeshRules().Calculate(currentPage_.Mesh);
  return true;
}

// --- showing and reading the form ---

void MeshEditor::ShowPage() {
  eventsOn_ = false;
  const MeshRecord& mesh = currentPage_.Mesh;
  count_->setText(NumberText(mesh.Common.Count));
  ShowLimitedText(meshNo_, FromCp1252(mesh.Common.MeshNo), kMeshNoLength);
  tolClass_->setCurrentText(FromCp1252(MeshTolClassShown(mesh.Common.TolClass)));
  if (mesh.Common.HookSide == 1 || mesh.Common.HookSide == 2) hookSideSel_ = mesh.Common.HookSide;
  rows_[0]->Show(mesh.L1);
  rows_[1]->Show(mesh.L2);
  rows_[2]->Show(mesh.T);
  rows_[2]->SetLinked(!linkedPage_.empty(), QString::fromUtf8(kLinkNote) + FromCp1252(linkedPage_));
  head_->Show(currentPage_);
  ShowComputed();
  ShowHookSide();
  ShowSums();
  RunCheck();
  ShowPicture();
  eventsOn_ = true;
}

void MeshEditor::ShowComputed() {
  const MeshRecord& mesh = currentPage_.Mesh;
  rows_[0]->ShowComputed(mesh.L1);
  rows_[1]->ShowComputed(mesh.L2);
  rows_[2]->ShowComputed(mesh.T);
  netWeight_->setText(FromCp1252(MeshWeightText(mesh.Common.Weight)));
  typeWeight_->setText(
      FromCp1252(MeshWeightText(static_cast<double>(mesh.Common.Count) * mesh.Common.Weight)));
}

bool MeshEditor::AnyHook() const {
  return std::any_of(rows_.begin(), rows_.end(),
                     [](const auto& row) { return row->Hook->isChecked(); });
}

void MeshEditor::ShowHookSide() {
  const bool anyHook = AnyHook();
  hookSide1_->setVisible(anyHook && hookSideSel_ == 1);
  hookSide2_->setVisible(anyHook && hookSideSel_ != 1);
}

void MeshEditor::ShowSums() {
  sumGrid_->clearContents();
  sumTotal_->clear();
  MeshSum sum;
  // A page of more grades and diameters than the sums hold leaves the frame empty.
  if (!sum.AddPage(currentPage_.Mesh)) return;
  MeshSumLine line;
  int row = 0;
  for (bool found = sum.First(line); found && row < kSumRows; found = sum.Next(line), ++row) {
    const std::string cells[] = {line.Grade, line.Diameter, line.Length, line.Weight};
    for (int column = 0; column < 4; ++column) {
      auto* item = new QTableWidgetItem(FromCp1252(cells[column]));
      if (column > 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      sumGrid_->setItem(row, column, item);
    }
  }
  sumTotal_->setText(FromCp1252(sum.TotalText()));
}

void MeshEditor::RunCheck() {
  const MeshCheckResult result = TheMeshRules().CheckMesh(currentPage_.Mesh);
  verdict_ = result.Verdict();
  messageWindow_->SetLines(result.Ok ? "Armeringsnät" : "Armeringsnät, Felaktigheter",
                           JoinCommaText(result.Messages));
  light_->setStyleSheet(LightStyle(verdict_));
  info_->setText(QString::fromUtf8(result.VerdictText().data(),
                                   static_cast<int>(result.VerdictText().size())));
  moreInfo_->setVisible(verdict_ != MeshVerdict::Ok);
}

void MeshEditor::ShowPicture() {
  meshPicture_->SetMesh(currentPage_.Mesh);
}

void MeshEditor::ReadMesh() {
  MeshRecord& mesh = currentPage_.Mesh;
  mesh.Common.Count = StrToIntDefault(ToCp1252(count_->text()), 0);
  mesh.Common.MeshNo = ToCp1252(meshNo_->text());
  mesh.Common.TolClass = ToCp1252(tolClass_->currentText());
  rows_[0]->Read(mesh.L1);
  rows_[1]->Read(mesh.L2);
  rows_[2]->Read(mesh.T);
  mesh.Common.HookSide = AnyHook() ? hookSideSel_ : 0;
  FinishReadMesh(mesh);
}

void MeshEditor::ReadPage() {
  ReadMesh();
  head_->Read(currentPage_);
}

void MeshEditor::PostEdit() {
  if (!eventsOn_ || !HasPage()) return;
  eventsOn_ = false;
  ReadPage();
  if (linkedPage_.empty() && FindNewLink()) {
    ShowPage();
  } else {
    ShowComputed();
    ShowHookSide();
    ShowSums();
    RunCheck();
    ShowPicture();
  }
  eventsOn_ = true;
}

void MeshEditor::SwapHookSide() {
  if (!HasPage()) return;
  hookSideSel_ = hookSideSel_ == 1 ? 2 : 1;
  currentPage_.Mesh.Common.HookSide = hookSideSel_;
  ShowHookSide();
  ShowPicture();
}

// --- page commands ---

bool MeshEditor::AskNumber(std::string& number) {
  std::vector<std::string> used;
  meshPages_->NameList(used, true);
  used.insert(used.end(), scheduleNumbers_.begin(), scheduleNumbers_.end());
  NewPageNumberDialog dialog(this);
  return dialog.Ask(used, number);
}

void MeshEditor::NewMeshClick() {
  if (meshPages_ == nullptr) return;
  std::string number = HasPage() ? std::string(currentPage_.Head.FortNo.view()) : std::string();
  if (AskNumber(number)) NewMesh(number);
}

bool MeshEditor::NewMesh(const std::string& number) {
  if (meshPages_ == nullptr) return false;
  eventsOn_ = false;
  MeshPageHead kept;
  if (meshPages_->Count == 0) {
    CopyHeadTexts(defaultHead_, kept);
  } else {
    if (HasPage()) {
      ReadPage();
      StoreCurrentPage();
    }
    kept = currentPage_.Head;
  }
  MeshPageHandler::ClearMeshPage(currentPage_);
  currentPage_.Head.FortNo = number;
  linkedPage_.clear();
  triedLink_.clear();
  if (!meshPages_->AddMeshPage(currentPage_)) {
    messages_.Show(kAddFailed);
    SetPanels(false);
    eventsOn_ = true;
    return false;
  }
  if (defaults_ != nullptr) CarryHeadItems(*defaults_, kept, currentPage_.Head);
  StoreCurrentPage();
  FillPageList();
  SelectListRow(number);
  ShowPage();
  SetPanels(true);
  return true;
}

void MeshEditor::DeleteMesh() {
  if (!HasPage()) return;
  eventsOn_ = false;
  const std::string name(currentPage_.Head.FortNo.view());
  const int slot = meshPages_->IndexOf(name);
  if (!meshPages_->DeleteMeshPage(name)) {
    eventsOn_ = true;
    return;
  }
  FillPageList();
  if (meshPages_->Count == 0) {
    MeshPageHandler::ClearMeshPage(currentPage_);
    linkedPage_.clear();
    SetPanels(false);
    eventsOn_ = true;
    return;
  }
  // The page before the deleted one, or the first when none was before it.
  if (LoadPage(slot > 1 ? slot - 1 : 1))
    SelectListRow(std::string(currentPage_.Head.FortNo.view()));
  eventsOn_ = true;
}

void MeshEditor::SelectPage(int row) {
  if (meshPages_ == nullptr || row < 0 || row >= meshPages_->Count) return;
  eventsOn_ = false;
  if (HasPage()) {
    ReadPage();
    StoreCurrentPage();
  }
  LoadPage(row + 1);
  eventsOn_ = true;
}

void MeshEditor::ResetMesh() {
  if (!HasPage()) return;
  eventsOn_ = false;
  ReadPage();
  TheMeshRules().ClearMesh(currentPage_.Mesh);
  // The remark rows still name the carrier page: its wires come back.
  if (!linkedPage_.empty()) LinkStep();
  ShowPage();
}

void MeshEditor::ResetForm() {
  if (!HasPage()) return;
  const auto number = currentPage_.Head.FortNo;
  MeshPageHandler::ClearMeshPage(currentPage_);
  currentPage_.Head.FortNo = number;
  linkedPage_.clear();
  triedLink_.clear();
  ShowPage();
}

void MeshEditor::FortNoButtonClick() {
  if (!HasPage()) return;
  std::string number(currentPage_.Head.FortNo.view());
  if (AskNumber(number)) ChangeFortNo(number);
}

bool MeshEditor::ChangeFortNo(const std::string& number) {
  if (!HasPage()) return false;
  eventsOn_ = false;
  ReadPage();
  const auto old = currentPage_.Head.FortNo;
  currentPage_.Head.FortNo = number;
  if (!meshPages_->ReplaceMeshPage(old.view(), currentPage_)) {
    currentPage_.Head.FortNo = old;
    eventsOn_ = true;
    return false;
  }
  // The store stays in order of number.
  meshPages_->SortPages();
  FillPageList();
  SelectListRow(number);
  ShowLimitedText(head_->FortNo, FromCp1252(currentPage_.Head.FortNo.view()), 15);
  eventsOn_ = true;
  return true;
}

void MeshEditor::FastMesh() {
  if (!HasPage()) return;
  eventsOn_ = false;
  ReadPage();
  FastMeshDialog& form = FastMeshForm();
  if (!form.LoadMesh(currentPage_.Mesh)) messages_.Show(kNotAFastMesh);
  MeshRecord built;
  if (form.Execute(built)) {
    TakeFastMesh(built);
  } else {
    eventsOn_ = true;
  }
}

void MeshEditor::TakeFastMesh(const MeshRecord& built) {
  if (!HasPage()) return;
  eventsOn_ = false;
  koltra::TakeFastMesh(currentPage_.Mesh, built);
  // A linked page keeps the cross wires of its carrier.
  if (!linkedPage_.empty()) LinkStep();
  ShowPage();
}

void MeshEditor::MoreInfoClick() {
  messageWindow_->exec();
}

void MeshEditor::ShowGradeList() {
  if (gradeList_ == nullptr) gradeList_ = new GradeListWindow(this);
  gradeList_->ShowGrades(kUseMesh);
}

// --- printing ---

bool MeshEditor::PrintFormClick() {
  return PrintPage(false);
}

bool MeshEditor::PrintDrawingClick() {
  return PrintPage(true);
}

bool MeshEditor::PrintPage(bool drawingOnly) {
  if (!HasPage()) return false;
  // What the form shows is what is printed.
  PostEdit();
  const std::string_view title = drawingOnly ? kMeshDrawingPrintTitle : kMeshFormPrintTitle;
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageOrientation(QPageLayout::Landscape);
  printer.setDocName(QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())));
  if (!ChoosePrinter(printer)) return false;
  // The sheets are drawn for landscape, whatever was chosen in the dialog.
  printer.setPageOrientation(QPageLayout::Landscape);

  QPainter painter;
  if (!painter.begin(&printer)) {
    messages_.Show("Utskriften kunde inte startas.");
    return false;
  }
  bool printed = true;
  try {
    QPainterCanvas canvas(painter, QPainterCanvas::Surface::Paper);
    const PrintTarget target = PrintTarget::Paper(Settings());
    if (drawingOnly) {
      PrintMeshDrawing(currentPage_.Mesh, canvas, target);
    } else {
      MeshPage page = currentPage_;
      PutMeshCompanyRows(page.Head, Settings());
      PrintMeshSheet(page, linkedPage_, canvas, target);
    }
  } catch (const std::exception&) {
    printed = false;
  }
  // Ending the document sends what was drawn, also after a failure.
  if (!painter.end()) printed = false;
  if (printer.printerState() == QPrinter::Error) printed = false;
  return printed;
}

bool MeshEditor::ChoosePrinter(QPrinter& printer) {
  return AskSystemPrinter(printer, this);
}

// --- placement ---

void MeshEditor::RestorePlacement() {
  RestoreWidgetPlacement(*this, store_, kPlacementName, false);
}

void MeshEditor::SavePlacement() {
  SaveWidgetPlacement(*this, store_, kPlacementName);
}

}  // namespace koltra
