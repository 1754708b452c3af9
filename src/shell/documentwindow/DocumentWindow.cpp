// The document window: how it is made, the grid with its active cell and menu, undo,
// and the status line. Its other parts are in DocumentWindow*.cpp: the head, the tabs,
// the file, browsing, pages, the commands on the working page and the row tools.
#include "shell/documentwindow/DocumentWindow.h"

#include <QAbstractItemDelegate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/Settings.h"
#include "girders/GirderRules.h"
#include "shell/common/MessageWindow.h"
#include "shell/documentwindow/PageGridDelegate.h"
#include "shell/documentwindow/PageGridModel.h"
#include "shell/documentwindow/ScheduleGridView.h"
#include "shell/rowtools/ConfirmMinimumDialog.h"

namespace koltra {

namespace {

const char* const kHideHead = "Klicka här för att dölja sidhuvud";
const char* const kShowHead = "Klicka här för att visa sidhuvud";

}  // namespace

const QString DocumentWindow::kUnnamed = QStringLiteral("NAMNLÖS");

DocumentWindow::DocumentWindow(UserMessages& messages, ColumnDefaults* defaults, QWidget* parent)
    : QWidget(parent),
      messages_(messages),
      pages_(messages),
      meshPages_(messages),
      ownDefaults_(defaults ? nullptr : std::make_unique<ColumnDefaults>("", messages)),
      defaults_(defaults ? *defaults : *ownDefaults_),
      calls_(*this),
      editor_(pages_, undo_, defaults_, calls_) {
  setAttribute(Qt::WA_DeleteOnClose);
  pages_.OwnTypes = &ownTypes_;
  // A girder row typed in the grid is computed by the girder rules.
  InstallGirderRules(pages_);
  confirmation_ = new ConfirmMinimumDialog(this);
  pages_.MinimumChooser = confirmation_;

  model_ = new PageGridModel(editor_, this);
  auto* grid = new ScheduleGridView(this);
  grid->Move = [this](MoveDirection direction) {
    SyncActiveCell();
    const GridCell cell = editor_.MoveActiveCell(direction);
    return model_->index(cell.row - 1, PageGridModel::ColumnOfField(cell.col));
  };
  grid->CopyAbove = [this] { CopyFromAbove(); };
  grid->EnterCopies = [this] { return editor_.CopyAboveWithEnter(); };
  grid_ = grid;
  grid_->setModel(model_);
  grid_->setItemDelegate(new PageGridDelegate(grid_));
  // A rectangle of cells can be selected for cut and copy.
  grid_->setSelectionMode(QAbstractItemView::ContiguousSelection);
  grid_->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                         QAbstractItemView::EditKeyPressed);
  grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  grid->FitCells();
  // A row that becomes a text row, or stops being one, is spanned anew.
  connect(model_, &QAbstractItemModel::dataChanged, grid,
          [this, grid] { grid->SpanTextRows(*model_); });
  connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
    SyncActiveCell();
    model_->ActiveRowChanged();
    FillDetail();
  });
  connect(model_, &PageGridModel::CellEdited, this, [this] {
    DropChangeMarks();
    FillPageSum();
    FillDetail();
    UpdateStatus();
    emit StateChanged();
    ShowReport(editor_.Report);
  });
  messagePanel_ = new MessagePanel(this);
  messagePanel_->KeepFocusWith(grid_);
  // The grid gives up the panel's height: the active cell is kept in view.
  connect(messagePanel_, &MessagePanel::Shown, this, [this] {
    QTimer::singleShot(0, grid_, [this] { grid_->scrollTo(grid_->currentIndex()); });
  });
  BuildGridMenu();
  ApplyGridOptions();

  pageStatus_ = new QLabel(this);
  modifiedStatus_ = new QLabel(this);
  headToggle_ = new QPushButton(QString::fromUtf8(kHideHead), this);
  headToggle_->setFlat(true);
  connect(headToggle_, &QPushButton::clicked, this, &DocumentWindow::ToggleHead);
  auto* status = new QHBoxLayout;
  status->addWidget(pageStatus_);
  status->addWidget(modifiedStatus_);
  status->addWidget(headToggle_);
  status->addStretch();
  // Page and modified state are polled: many commands change them.
  statusTimer_ = new QTimer(this);
  connect(statusTimer_, &QTimer::timeout, this, &DocumentWindow::UpdateStatus);
  statusTimer_->start(100);

  head_ = BuildHead();
  auto* lower = new QHBoxLayout;
  lower->addWidget(head_, 1);
  lower->addWidget(BuildTabs());

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(grid_, 1);
  layout->addWidget(messagePanel_);
  layout->addLayout(lower);
  layout->addLayout(status);
}

void DocumentWindow::ApplySettings() {
  ApplyGridOptions();
  FillCompany();
}

// The program-wide options of the grid menu as this window follows them.
void DocumentWindow::ApplyGridOptions() {
  // "Tab = pilar": Tab moves the active cell; otherwise it leaves the grid.
  grid_->setTabKeyNavigation(Settings().otoTabToArrow);
  grid_->setSelectionBehavior(Settings().otoBrowseRow ? QAbstractItemView::SelectRows
                                                      : QAbstractItemView::SelectItems);
  editor_.AutoMarkUpdate = Settings().AutoLittUpDate;
  model_->PageChanged();
}

void DocumentWindow::BuildGridMenu() {
  grid_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(grid_, &QWidget::customContextMenuRequested, this, [this](const QPoint& where) {
    QMenu menu(this);
    struct DocumentOption {
      const char* caption;
      bool* value;
    };
    SettingValues& settings = Settings();
    const DocumentOption options[] = {
        {"Markera hel rad", &settings.otoBrowseRow},
        {"Tab = pilar", &settings.otoTabToArrow},
        {"Enter = Pilar", &settings.otoEnterToArrow},
        {"Automatisk Litterauppdatering", &settings.AutoLittUpDate},
        {"Färgkoda rader", &settings.UseColorCodesInBlanquet},
    };
    for (const DocumentOption& option : options) {
      QAction* action = menu.addAction(QString::fromUtf8(option.caption));
      action->setCheckable(true);
      action->setChecked(*option.value);
      bool* value = option.value;
      connect(action, &QAction::toggled, this, [this, value](bool on) {
        *value = on;
        ApplyGridOptions();
        emit GridOptionsChanged();
      });
    }
    menu.addSeparator();
    menu.addAction(QStringLiteral("Radera rad"), this, &DocumentWindow::EraseActiveRow);
    menu.addAction(QStringLiteral("Infoga rad"), this, &DocumentWindow::InsertActiveRow);
    menu.exec(grid_->viewport()->mapToGlobal(where));
  });
}

// A cell being edited is ended first, so its text is not lost.
void DocumentWindow::EndCellEdit() {
  if (QWidget* cellEditor = grid_->indexWidget(grid_->currentIndex())) {
    QAbstractItemDelegate* delegate = grid_->itemDelegate();
    emit delegate->commitData(cellEditor);
    emit delegate->closeEditor(cellEditor);
  }
}

void DocumentWindow::SyncActiveCell() {
  const QModelIndex current = grid_->currentIndex();
  if (current.isValid())
    editor_.Active = {current.row() + 1, PageGridModel::FieldOfColumn(current.column())};
}

void DocumentWindow::ShowActiveCell() {
  const GridCell active = editor_.Active;
  if (active.row >= 1 && active.col >= 1)
    grid_->setCurrentIndex(model_->index(active.row - 1, PageGridModel::ColumnOfField(active.col)));
}

void DocumentWindow::MoveActiveCell(MoveDirection direction) {
  SyncActiveCell();
  editor_.MoveActiveCell(direction);
  ShowActiveCell();
}

bool DocumentWindow::CopyFromAbove() {
  SyncActiveCell();
  if (!editor_.CopyFromAbove()) return false;
  model_->PageChanged();
  FillDetail();
  UpdateStatus();
  emit StateChanged();
  return true;
}

void DocumentWindow::RefreshRows(int fromRow) {
  editor_.RefreshRows(fromRow);
  model_->PageChanged();
  FillPageSum();
  FillDetail();
  UpdateStatus();
  emit StateChanged();
  ShowReport(editor_.Report);
}

void DocumentWindow::ShowReport(const EditReport& report, bool newPage) {
  if (newPage) messagePanel_->Clear();
  messagePanel_->Take(report);
}

QString DocumentWindow::StatusText(int panel) const {
  switch (panel) {
    case 1:
      return pageStatus_->text();
    case 2:
      return modifiedStatus_->text();
    case 3:
      return headToggle_->text();
    default:
      return {};
  }
}

void DocumentWindow::ToggleHead() {
  head_->setHidden(!head_->isHidden());
  headToggle_->setText(QString::fromUtf8(head_->isHidden() ? kShowHead : kHideHead));
}

void DocumentWindow::DropCellEdit() {
  if (QWidget* cellEditor = grid_->indexWidget(grid_->currentIndex()))
    emit grid_->itemDelegate()->closeEditor(cellEditor, QAbstractItemDelegate::RevertModelCache);
}

bool DocumentWindow::Undo() {
  // An open cell with nothing typed of its own gives way to the page it belongs to.
  DropCellEdit();
  int row = editor_.Active.row;
  int col = editor_.Active.col;
  // The page's own steps are newer than a revision marking.
  if (!undo_.Undo(editor_.Page, row, col)) return StepRevisionMarks(false);
  editor_.Active = {row, col};
  editor_.Modified = true;
  // The lines shown were about the rows as they were before the undo.
  messagePanel_->Clear();
  PageShown();
  return true;
}

bool DocumentWindow::Redo() {
  DropCellEdit();
  int row = editor_.Active.row;
  int col = editor_.Active.col;
  if (!undo_.Redo(editor_.Page, row, col)) return StepRevisionMarks(true);
  editor_.Active = {row, col};
  editor_.Modified = true;
  messagePanel_->Clear();
  PageShown();
  return true;
}

void DocumentWindow::PageShown() {
  model_->PageChanged();
  ShowActiveCell();
  FillHead();
  FillPageList();
  FillShapeAndMeshLists();
  FillPageSum();
  FillDetail();
  UpdateStatus();
  emit StateChanged();
}

void DocumentWindow::UpdateStatus() {
  pageStatus_->setText(
      QStringLiteral("%1 (%2)").arg(pages_.CurrentIndex()).arg(pages_.PageCount()));
  modifiedStatus_->setText(editor_.Modified ? QStringLiteral("Ändrad") : QString());
}

void DocumentWindow::SetCaption(const QString& caption) {
  caption_ = caption;
  setWindowTitle(caption);
}

}  // namespace koltra
