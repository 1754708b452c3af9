// The mesh editor "Armeringsnät": how the window is made, opened and closed. Its other
// parts are in MeshEditor*.cpp: the form, the pages and printing.
#include "shell/mesh/MeshEditor.h"
#include "shell/common/CompanyHead.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "document/MeshPageHandler.h"
#include "qt/SettingsStore.h"
#include "shell/common/DialogButtons.h"
#include "shell/common/MessageWindow.h"
#include "shell/common/ScreenFit.h"
#include "shell/common/WidgetPlacement.h"
#include "shell/mesh/FastMeshDialog.h"
#include "shell/mesh/MeshGroupRow.h"
#include "shell/mesh/MeshHeadFields.h"
#include "shell/mesh/MeshPicture.h"
#include "shell/mesh/MeshSketchWindow.h"

namespace koltra {

// The build order is the mesh panel, head fields, group rows, weights, picture with sums, scroll
// area, then the page column. After that the edits are connected, the panels are hidden until a
// page loads and the placement is restored.
MeshEditor::MeshEditor(UserMessages& messages, SettingsStore* store, QWidget* parent)
    : QDialog(parent), messages_(messages), store_(store) {
  setWindowTitle(QStringLiteral("Armeringsnät"));
  messageWindow_ = new MessageWindow(this);

  meshPanel_ = new QWidget(this);
  // head_ is owned through a unique_ptr, while its widgets are parented to meshPanel_.
  head_ = std::make_unique<MeshHeadFields>(meshPanel_);
  rowsPanel_ = new QWidget(meshPanel_);
  auto* rowsLayout = new QVBoxLayout(rowsPanel_);
  rowsLayout->setContentsMargins(0, 0, 0, 0);
  // The kinds are matched to rows_ by position: L1, L2, then the cross wires. The Chosen handler
  // relies on this order when it uses rows_[0] and rows_[2].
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

  // The form scrolls on a screen too small for it instead of pushing the window off it.
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(meshPanel_);
  auto* layout = new QHBoxLayout(this);
  // The page column stays outside the scroll area, so the page list and the OK button stay visible
  // while the form scrolls.
  pageColumn_ = BuildPageColumn();
  layout->addWidget(pageColumn_);
  layout->addWidget(scroll, 1);
  ConnectEdits();
  // No page is loaded yet, so the form starts disabled and hidden until Prepare loads one.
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
  // Row changes made while the list is being filled, with eventsOn_ false, do not select a page.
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
  logo_->setObjectName("companyLogo");
  companyLayout->addWidget(logo_);
  // The labels are named LabelF1, LabelF2 and so on, by their position in company_.
  for (std::size_t i = 0; i < company_.size(); ++i) {
    company_[i] = new QLabel(company);
    company_[i]->setObjectName(QStringLiteral("LabelF%1").arg(i + 1));
    companyLayout->addWidget(company_[i]);
  }
  layout->addWidget(company);

  // OK is wired to OKBtnClick, which stores the current page before accepting.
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
  count_->setObjectName("meshCount");
  count_->setMaxLength(6);
  // The validator accepts up to six digits, matching the maximum length. An empty field is also
  // accepted.
  count_->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,6}"), count_));
  count_->setFixedWidth(60);
  meshNo_ = new QLineEdit(topBar_);
  meshNo_->setObjectName("LittField");
  meshNo_->setMaxLength(kMeshNoLength);
  meshNo_->setFixedWidth(60);
  tolClass_ = new QComboBox(topBar_);
  tolClass_->setObjectName("toleranceClass");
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
  // Both buttons start hidden, and either one swaps the hook side when clicked.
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
  // One button for the previews of both prints, so the bar keeps its width.
  preview_ = new QPushButton(QStringLiteral("Förhandsgranska"), topBar_);
  auto* previews = new QMenu(preview_);
  previews->addAction(QStringLiteral("Blankett"), this, [this] { PreviewFormClick(); });
  previews->addAction(QStringLiteral("Ritning"), this, [this] { PreviewDrawingClick(); });
  preview_->setMenu(previews);
  sketch_ = new QPushButton(QStringLiteral("Skiss"), topBar_);
  sketch_->setToolTip(QStringLiteral("Visa skiss med ändmåttens placering"));
  connect(sketch_, &QPushButton::clicked, this, [this] { ShowSketch(); });
  for (QPushButton* button :
       {resetMesh, resetForm, fastMesh_, grades, printForm_, printDrawing_, preview_, sketch_})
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
    // The weights are results, so they are read-only and Tab skips them.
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
  // The grid has kSumRows rows, four columns and no scroll bars. Its fixed height (header, plus
  // kSumRows rows of font height plus 4, plus 4 pixels) must show every row, and its width is that
  // of forty zeros in its font.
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
  // Text fields post on editingFinished, which fires on Enter or on leaving the field, not on each
  // key. Combo boxes post on activated, which fires for a user's choice but not when code sets the
  // index.
  for (QLineEdit* field : {count_, meshNo_})
    connect(field, &QLineEdit::editingFinished, this, [this] { PostEdit(); });
  connect(tolClass_, &QComboBox::activated, this, [this] { PostEdit(); });
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    MeshGroupRow& row = *rows_[i];
    for (QLineEdit* field : row.TypedFields())
      connect(field, &QLineEdit::editingFinished, this, [this] { PostEdit(); });
    // A hook or double box changes hooks, lengths and weights at once.
    connect(row.Hook, &QCheckBox::clicked, this, [this] { PostEdit(); });
    // Only rows that have a Double box connect it.
    if (row.Double) connect(row.Double, &QCheckBox::clicked, this, [this] { PostEdit(); });
    const bool firstRow = i == 0;
    // Each row gets its own callback, with firstRow captured by value. The flag the row passes
    // decides whether the grade rule below applies.
    row.Chosen = [this, firstRow](bool grade) {
      // A grade chosen for L1 is also the cross wires' grade while they have none.
      MeshGroupRow& cross = *rows_[2];
      // A cross grade holding only spaces counts as empty and is overwritten. A cross grade
      // already set is kept.
      if (firstRow && grade && cross.Grade->text().trimmed().isEmpty())
        cross.Grade->setText(rows_[0]->Grade->text());
      PostEdit();
    };
  }
  // The date fields are tidied before the page reads them.
  for (QLineEdit* date : {head_->Date, head_->DateRev}) {
    // The handler captures the field itself, so one lambda serves both date fields.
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
  // group indexes rows_ directly: 0 is L1, 1 is L2 and 2 is the cross wires, and callers must stay
  // in that range.
  return *rows_[static_cast<std::size_t>(group)];
}

FastMeshDialog& MeshEditor::FastMeshForm() {
  // The fast-mesh dialog is made on first use and then reused, so its values carry over between
  // uses. The editor owns it as its parent.
  if (fastMeshForm_ == nullptr) fastMeshForm_ = new FastMeshDialog(store_, this);
  return *fastMeshForm_;
}

// --- opening and closing ---

bool MeshEditor::Prepare(MeshPageHandler& meshPages,
                         const std::vector<std::string>& scheduleNumbers,
                         const SchedulePage& defaultHead, const ColumnDefaults& defaults,
                         int index) {
  // Events are off while the editor is filled from the new pages, so no handler writes a
  // half-loaded page back.
  eventsOn_ = false;
  meshPages_ = &meshPages;
  scheduleNumbers_ = scheduleNumbers;
  defaultHead_ = defaultHead;
  defaults_ = &defaults;
  // The link state of the previous session is dropped, and the hook side goes back to 1.
  linkedPage_.clear();
  triedLink_.clear();
  hookSideSel_ = 1;
  MeshPageHandler::ClearMeshPage(currentPage_);
  FillCompany();
  FillPageList();
  // With no pages the form stays disabled and hidden, the list and the new-mesh button remain, and
  // the call still succeeds.
  if (meshPages.Count == 0) {
    SetPanels(false);
    eventsOn_ = true;
    return true;
  }
  // index counts from 0 and slots count from 1; an index out of range picks slot 1. For example,
  // index 2 with Count 5 gives slot 3, and index 7 or -1 gives slot 1.
  const int slot = index < 0 || index >= meshPages.Count ? 1 : index + 1;
  if (!LoadPage(slot)) return false;
  // The list row is selected by the FortNo of the page just loaded.
  SelectListRow(std::string(currentPage_.Head.FortNo.view()));
  return true;
}

bool MeshEditor::Edit(MeshPageHandler& meshPages, const std::vector<std::string>& scheduleNumbers,
                      const SchedulePage& defaultHead, const ColumnDefaults& defaults, int index) {
  // Any exception from preparing or from the modal loop ends the edit as not accepted.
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
    // Events are turned off before reading, so signals raised while the fields are read do not
    // post edits onto the page being stored.
    eventsOn_ = false;
    ReadPage();
    StoreCurrentPage();
  }
  accept();
}

void MeshEditor::done(int result) {
  // Events stay off after any close, so signals from fields as the window goes do not reach the
  // page.
  eventsOn_ = false;
  // The sketch belongs to the editor's session.
  if (sketchWindow_ != nullptr) sketchWindow_->close();
  SavePlacement();
  QDialog::done(result);
}

void MeshEditor::keyPressEvent(QKeyEvent* event) {
  // Enter in a field moves to the next field; it neither closes the form nor presses
  // a button.
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  // focusNextChild follows the tab order. Enter anywhere other than a line edit keeps the dialog's
  // default handling.
  if (enter && qobject_cast<QLineEdit*>(focusWidget()) != nullptr) {
    focusNextChild();
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void MeshEditor::FillCompany() {
  ShowCompanyHead(*logo_, company_);
}

void MeshEditor::SetPanels(bool on) {
  meshPanel_->setEnabled(on);
  // The head boxes stay visible and are only disabled along with meshPanel_. The top bar, rows and
  // picture are hidden.
  for (QWidget* part : {topBar_, rowsPanel_, picture_}) part->setVisible(on);
  // The window grows only when the panels are turned on; turning them off keeps its size.
  if (on) GrowToContents();
}

// The natural width is margins plus column plus spacing plus panel plus scroll bar. For example, 9
// + 160 + 6 + 900 + 16 + 9 gives 1100. The natural height is the taller of column and panel, plus
// margins. expandedTo only grows the window, never shrinks it.
void MeshEditor::GrowToContents() {
  const QMargins margins = layout()->contentsMargins();
  const QSize column = pageColumn_->sizeHint();
  const QSize panel = meshPanel_->sizeHint();
  const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  const QSize natural(margins.left() + column.width() + layout()->spacing() + panel.width() +
                          scrollBar + margins.right(),
                      margins.top() + std::max(column.height(), panel.height()) + margins.bottom());
  resize(size().expandedTo(natural));
  if (isVisible()) FitWindowIntoScreen(*this);
}

bool MeshEditor::HasPage() const {
  // A page exists only when Prepare handed over pages and SetPanels(true) has enabled the panel.
  return meshPages_ != nullptr && meshPanel_->isEnabled();
}

// --- placement ---

void MeshEditor::RestorePlacement() {
  RestoreWidgetPlacement(*this, store_, kPlacementName, false);
}

void MeshEditor::SavePlacement() {
  // Called from done, so the placement is saved on every close.
  SaveWidgetPlacement(*this, store_, kPlacementName);
}

}  // namespace koltra
