// The document window: grid, head, tabs and status over the document's page editor.
#include "shell/documentwindow/DocumentWindow.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <string>

#include "core/Encoding.h"
#include "core/FortPageGlobals.h"
#include "core/Settings.h"
#include "document/HeadEditing.h"
#include "document/InsertPages.h"
#include "document/RowCommands.h"
#include "output/PageSumView.h"
#include "shapes/OwnTypeList.h"
#include "shapes/ShapeCatalogue.h"
#include "shell/common/QtText.h"
#include "shell/documentwindow/GotoPageDialog.h"
#include "shell/documentwindow/MessageWindow.h"
#include "shell/documentwindow/NewPageNumberDialog.h"
#include "shell/documentwindow/PageGridDelegate.h"
#include "shell/documentwindow/PageGridModel.h"
#include "shell/documentwindow/PickUpStrip.h"
#include "shell/documentwindow/RowPicture.h"
#include "shell/documentwindow/ThreadedBarStrip.h"
#include "shell/mesh/MeshEditor.h"
#include "shell/printing/BendListWindow.h"
#include "shell/rowtools/BendRadiusDialog.h"
#include "shell/rowtools/ConfirmMinimumDialog.h"
#include "shell/rowtools/ElementDialog.h"
#include "shell/rowtools/FreeTextDialog.h"
#include "shell/rowtools/IntervalDialog.h"
#include "shell/rowtools/OwnTypeEditor.h"
#include "shell/rowtools/SparSupportDialog.h"
#include "shell/rowtools/StdProductDialog.h"

namespace koltra {

namespace {

// Column widths at design size, in field order.
constexpr int kColumnWidths[kRowFieldCount] = {30, 55, 78, 25, 32, 36, 18, 45, 16, 40, 40, 40,  40,
                                               40, 40, 40, 16, 40, 40, 26, 26, 26, 26, 26, 140, 14};

const char* const kLockQuestion =
    "Objektet är låst. Detta kan ha tre orsaker:\n"
    "1) En annan användare är inne i objektet.\n"
    "2) Du har själv öppnat objektet i ett annat fönster.\n"
    "3) Programmet har avslutats på ett felaktigt sätt (eller \n"
    "hängt sig)\n"
    "\n"
    "Om du är säker på att ingen annan användare (eller du \n"
    "själv) redigerar \n"
    "filen kan du öppna den i alla fall.";

// The lower panel's height: the head's four lines and the lists beside them.
constexpr int kTabsHeight = 190;

const char* const kHideHead = "Klicka här för att dölja sidhuvud";
const char* const kShowHead = "Klicka här för att visa sidhuvud";

// The grid's keys: arrows, Tab and Enter move the active cell by the editor's rules,
// and the copy key takes the field above.
class ScheduleGridView : public QTableView {
 public:
  using QTableView::QTableView;

  std::function<QModelIndex(MoveDirection)> Move;
  std::function<void()> CopyAbove;
  std::function<bool()> EnterCopies;

 protected:
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override {
    switch (action) {
      case MoveLeft:
      case MovePrevious:
        return Move(MoveDirection::Left);
      case MoveRight:
      case MoveNext:
        return Move(MoveDirection::Right);
      case MoveUp:
        return Move(MoveDirection::Up);
      case MoveDown:
        return Move(MoveDirection::Down);
      default:
        return QTableView::moveCursor(action, modifiers);
    }
  }

  void keyPressEvent(QKeyEvent* event) override {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (state() != EditingState) {
      if ((enter && EnterCopies()) || (event->key() == Qt::Key_F12 && !EnterCopies())) {
        CopyAbove();
        return;
      }
      if (enter && Settings().otoEnterToArrow) {
        setCurrentIndex(Move(MoveDirection::Right));
        return;
      }
    }
    QTableView::keyPressEvent(event);
  }

  // A key typed on a closed cell is not a search for a cell beginning with it: that
  // would move the active cell elsewhere and let the next keys edit that cell.
  void keyboardSearch(const QString&) override {}

  // With "Enter = Pilar" an edit ended by Enter goes on to the next cell.
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override {
    QTableView::closeEditor(editor, hint);
    if (hint == QAbstractItemDelegate::SubmitModelCache && Settings().otoEnterToArrow)
      setCurrentIndex(Move(MoveDirection::Right));
  }
};

}  // namespace

QString DocumentWindow::LockName(const QString& file) {
  return file + QStringLiteral(".LCK");
}

QString DocumentWindow::SharedLockName(const QString& file) {
  const QFileInfo info(file);
  return info.dir().filePath(info.completeBaseName() + QStringLiteral(".LCK"));
}

bool DocumentWindow::IsLocked(const QString& file, bool ask, UserMessages& messages) {
  // The lock of one stem for all its files, as earlier versions made it, may be another
  // editor's lock on this very file: it counts too.
  QStringList locks;
  for (const QString& lock : {LockName(file), SharedLockName(file)})
    if (QFile::exists(lock) && !locks.contains(lock)) locks << lock;
  if (locks.isEmpty()) return false;
  if (!ask) return true;
  // "Avbryt utan att öppna" is the default; "Öppna objektet" is the yes.
  if (messages.AskChoice("Låst fil", kLockQuestion, "Öppna objektet", "Avbryt utan att öppna",
                         Answer::No) != Answer::Yes)
    return true;
  bool removed = true;
  for (const QString& lock : locks) removed = QFile::remove(lock) && removed;
  if (removed) return false;
  messages.Show("Lyckades ej ta bort låsfilen!");
  return true;
}

bool DocumentWindow::CreateLock(const QString& file) {
  QFile lock(LockName(file));
  return lock.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

bool DocumentWindow::RemoveLock(const QString& file) {
  return QFile::remove(LockName(file));
}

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
  grid_->verticalHeader()->setDefaultSectionSize(20);
  for (int col = 0; col < kRowFieldCount; ++col) grid_->setColumnWidth(col, kColumnWidths[col] + 6);
  connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
    SyncActiveCell();
    model_->ActiveRowChanged();
    FillDetail();
  });
  connect(model_, &PageGridModel::CellEdited, this, [this] {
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

void DocumentWindow::FillCompany() {
  const SettingValues& settings = Settings();
  const QString logoFile = QString::fromStdString(settings.KLogoFileName);
  const QPixmap logo =
      logoFile.isEmpty() || !QFileInfo(logoFile).isFile() ? QPixmap() : QPixmap(logoFile);
  logo_->setVisible(!logo.isNull());
  if (!logo.isNull())
    logo_->setPixmap(logo.scaled(160, 80, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  const XmlSourceData& company = settings.SourceData;
  const std::string* rows[] = {&company.CompName, &company.CompStreet, &company.CompPostName,
                               &company.CompTel};
  for (std::size_t i = 0; i < company_.size(); ++i) {
    company_[i]->setText(QString::fromStdString(*rows[i]));
    company_[i]->setVisible(logo.isNull());
  }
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

QWidget* DocumentWindow::BuildHead() {
  struct HeadField {
    int index;
    const char* label;
    int row;
    int column;
  };
  static const HeadField kFields[] = {
      {kHeadObjectRow1, "Objekt", 0, 0},
      {kHeadObjectRow2, "", 1, 0},
      {kHeadObjectRow3, "", 2, 0},
      {kHeadObjectRow4, "", 3, 0},
      {kHeadDate, "Datum", 0, 1},
      {kHeadDateRev, "Rev dat", 1, 1},
      {kHeadProjectNo, "Uppdr nr", 2, 1},
      {kHeadDesignedBy, "Utförd av", 3, 1},
      {kHeadCheckedBy, "Granskad av", 0, 2},
      {kHeadTypePage, "Tillh typblad", 1, 2},
      {kHeadDrawing, "Tillh ritn", 2, 2},
      {kHeadFortNo, "Förteckn nr", 3, 2},
      {kHeadPageRevision, "Rev", 0, 3},
  };
  auto* box = new QWidget(this);
  auto* grid = new QGridLayout(box);
  for (const HeadField& field : kFields) {
    auto* edit = new QLineEdit(box);
    headEdits_[static_cast<std::size_t>(field.index)] = edit;
    grid->addWidget(new QLabel(QString::fromUtf8(field.label), box), field.row, field.column * 3);
    grid->addWidget(edit, field.row, field.column * 3 + 1);
    if (field.index == kHeadFortNo) {
      // The schedule number changes only through its own command.
      edit->setMaxLength(15);
      edit->setReadOnly(true);
      edit->setStyleSheet(QStringLiteral("background: yellow"));
      auto* ask = new QPushButton(QStringLiteral("..."), box);
      ask->setFixedWidth(24);
      connect(ask, &QPushButton::clicked, this, &DocumentWindow::AskFortNo);
      grid->addWidget(ask, field.row, field.column * 3 + 2);
      continue;
    }
    edit->setMaxLength(HeadTypingWidth(field.index));
    const int index = field.index;
    connect(edit, &QLineEdit::textEdited, this, [this, index] { HeadEdited(index, false); });
    connect(edit, &QLineEdit::editingFinished, this, [this, index] { HeadEdited(index, true); });
  }
  static const char* const kColours[] = {"",    "Vit", "Röd",  "Grön",    "Gul",
                                         "Blå", "Grå", "Brun", "Violett", "Orange"};
  for (int i = 0; i < 2; ++i) {
    auto* colours = new QComboBox(box);
    for (const char* colour : kColours) colours->addItem(QString::fromUtf8(colour));
    colourBoxes_[static_cast<std::size_t>(i)] = colours;
    const int index = i == 0 ? kHeadColour1 : kHeadColour2;
    grid->addWidget(new QLabel(i == 0 ? QStringLiteral("Färg 1") : QStringLiteral("Färg 2"), box),
                    1 + i, 9);
    grid->addWidget(colours, 1 + i, 10);
    connect(colours, &QComboBox::activated, this, [this, index, colours] {
      if (editor_.Loading) return;
      editor_.ChangeHeadField(index, ToCp1252(colours->currentText()));
      UpdateStatus();
    });
  }
  // "Företag": the company rows of the settings, or the logo when its file exists.
  grid->addWidget(new QLabel(QStringLiteral("Företag"), box), 0, 12);
  for (std::size_t i = 0; i < company_.size(); ++i) {
    company_[i] = new QLabel(box);
    grid->addWidget(company_[i], static_cast<int>(i), 13);
  }
  logo_ = new QLabel(box);
  grid->addWidget(logo_, 0, 13, 4, 1);
  FillCompany();
  // Every head field is wide enough for what may be typed into it.
  for (QLineEdit* edit : headEdits_)
    if (edit)
      edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * (edit->maxLength() + 2));
  // The head keeps its lines together at the top; the grid takes the height.
  grid->setRowStretch(4, 1);
  return box;
}

QWidget* DocumentWindow::BuildTabs() {
  auto* tabs = new QTabWidget(this);
  tabs->setTabPosition(QTabWidget::South);

  pageList_ = new QListWidget(tabs);
  connect(pageList_, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* item) { GotoPage(pageList_->row(item) + 1); });
  connect(pageList_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { GotoPage(pageList_->row(item) + 1); });
  pageList_->installEventFilter(this);
  // The schedule numbers run down two columns.
  pageList_->setFlow(QListView::TopToBottom);
  pageList_->setWrapping(true);
  pageList_->setResizeMode(QListView::Adjust);
  ownTypeList_ = new QListWidget(tabs);
  meshList_ = new QListWidget(tabs);
  auto* lists = new QWidget(tabs);
  auto* listsLayout = new QGridLayout(lists);
  const std::pair<const char*, QListWidget*> listColumns[] = {
      {"Förteckningssidor ILF", pageList_}, {"Typer", ownTypeList_}, {"Nät", meshList_}};
  for (int column = 0; column < 3; ++column) {
    listsLayout->addWidget(new QLabel(QString::fromUtf8(listColumns[column].first), lists), 0,
                           column);
    listsLayout->addWidget(listColumns[column].second, 1, column);
  }
  listsLayout->setColumnStretch(0, 2);
  for (QListWidget* names : {ownTypeList_, meshList_}) names->setMaximumWidth(90);
  connect(meshList_, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { emit MeshEditorRequested(meshList_->row(item)); });
  connect(ownTypeList_, &QListWidget::itemDoubleClicked, this,
          [this] { emit OwnTypeEditorRequested(); });
  tabs->addTab(lists, QStringLiteral("Listor"));

  auto* sum = new QWidget(tabs);
  auto* sumLayout = new QGridLayout(sum);
  pageSum_ = new QTableWidget(PageSumView::kShownRows, 6, sum);
  QStringList headings;
  for (std::string_view heading : kPageSumFrameHeadings)
    headings << QString::fromUtf8(heading.data(), static_cast<qsizetype>(heading.size()));
  pageSum_->setHorizontalHeaderLabels(headings);
  pageSum_->verticalHeader()->hide();
  pageSum_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  pageSum_->setFont(QFont(
      QString::fromUtf8(kPageSumGridFont.data(), static_cast<qsizetype>(kPageSumGridFont.size()))));
  productsSum_ = new QLabel(sum);
  totalSum_ = new QLabel(sum);
  sumLayout->addWidget(pageSum_, 0, 0, 1, 4);
  sumLayout->addWidget(
      new QLabel(QString::fromUtf8(kPageSumProductsLabel.data(),
                                   static_cast<qsizetype>(kPageSumProductsLabel.size())),
                 sum),
      1, 0);
  sumLayout->addWidget(productsSum_, 1, 1);
  sumLayout->addWidget(
      new QLabel(QString::fromUtf8(kPageSumTotalLabel.data(),
                                   static_cast<qsizetype>(kPageSumTotalLabel.size())),
                 sum),
      1, 2);
  sumLayout->addWidget(totalSum_, 1, 3);
  tabs->addTab(sum, QStringLiteral("Sidsumma"));

  auto* detail = new QWidget(tabs);
  auto* detailLayout = new QGridLayout(detail);
  static const char* const kDetailLabels[4] = {"Typ/Littera", "Vikt/st", "Lastbredd/-längd",
                                               "Bockningsradie"};
  for (std::size_t i = 0; i < details_.size(); ++i) {
    details_[i] = new QLabel(detail);
    detailLayout->addWidget(new QLabel(QString::fromUtf8(kDetailLabels[i]), detail),
                            static_cast<int>(i), 0);
    detailLayout->addWidget(details_[i], static_cast<int>(i), 1);
  }
  // The bar of the active row; a click opens it in the drawing window.
  rowPicture_ = new RowPicture(detail);
  rowPicture_->setMinimumSize(220, 120);
  detailLayout->addWidget(rowPicture_, 0, 2, 4, 1);
  detailLayout->setColumnStretch(2, 1);
  connect(rowPicture_, &RowPicture::Clicked, this, [this] {
    if (rowPicture_->HasDrawing())
      emit DrawingRequested(rowPicture_->Row(), rowPicture_->BarCount());
  });
  tabs->addTab(detail, QStringLiteral("Detaljdata"));
  connect(tabs, &QTabWidget::currentChanged, this, [this] { FillDetail(); });

  auto* concrete = new QWidget(tabs);
  auto* concreteLayout = new QGridLayout(concrete);
  fctk_ = new QSpinBox(concrete);
  fctk_->setRange(2, 100);
  cover_ = new QSpinBox(concrete);
  cover_->setRange(15, 35);
  // The page is computed once a value is complete, not at every digit.
  fctk_->setKeyboardTracking(false);
  cover_->setKeyboardTracking(false);
  concreteLayout->addWidget(
      new QLabel(QStringLiteral("Betongens kar draghållf. f ctk x 10"), concrete), 0, 0);
  concreteLayout->addWidget(fctk_, 0, 1);
  concreteLayout->addWidget(new QLabel(QStringLiteral("Täckskiktsfaktor (c/Ø) x 10"), concrete), 1,
                            0);
  concreteLayout->addWidget(cover_, 1, 1);
  auto* note =
      new QLabel(QStringLiteral("Värdena används vid beräkning av bockningsradier enl BBK. "
                                "Kan varieras mellan förteckningssidor."),
                 concrete);
  note->setWordWrap(true);
  concreteLayout->addWidget(note, 2, 0, 1, 2);
  const auto concreteChanged = [this] {
    if (editor_.Loading) return;
    SetConcreteValues(fctk_->value(), cover_->value());
  };
  connect(fctk_, &QSpinBox::valueChanged, this, concreteChanged);
  connect(cover_, &QSpinBox::valueChanged, this, concreteChanged);
  tabs->addTab(concrete, QStringLiteral("Betong"));
  tabs->setMinimumWidth(tabs->tabBar()->sizeHint().width() + 8);
  tabs->setMaximumHeight(kTabsHeight);
  return tabs;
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

// A window that goes without being closed (the program ends) still gives up its lock.
DocumentWindow::~DocumentWindow() {
  if (!lockedFile_.isEmpty()) RemoveLock(lockedFile_);
}

bool DocumentWindow::OpenDocument(const QString& name, bool newDocument) {
  const std::string fileName = name.toStdString();
  if (!newDocument && IsLocked(name, true, messages_)) return false;
  try {
    bool ok = true;
    if (newDocument) {
      SchedulePage page;
      page.FortNo = "A-01";
      page.ConcreteFctk10 = 17;
      page.ConcreteCoverFactor10 = 15;
      ok = pages_.AddPage(page, true, false);
      pages_.FileName = fileName;
      if (ok) editor_.ShowPage(1);
    } else {
      ok = pages_.LoadFromFile(fileName, &ownTypes_, &meshPages_);
      UseOwnShapes();
      if (ok && pages_.Count == 0) {
        // A file without schedule pages (only mesh pages, say) gets one to type on;
        // without it nothing typed could be stored.
        SchedulePage page;
        page.FortNo = "A-01";
        page.ConcreteFctk10 = 17;
        page.ConcreteCoverFactor10 = 15;
        ok = pages_.AddPage(page, true, false);
      }
      if (ok) {
        // Every page is computed as after opening, then the current one is shown.
        pages_.RecalcAllPages(false);
        editor_.TakeCurrentPage();
      }
    }
    if (!ok) {
      messages_.Show("Lyckades ej öppna angivet objekt!");
      return false;
    }
  } catch (const std::exception&) {
    messages_.Show("Lyckades ej öppna angiven fil!");
    return false;
  }
  editor_.Modified = false;
  editor_.AutoMarkUpdate = Settings().AutoLittUpDate;
  undo_.DropHistory();
  SetCaption(name);
  PageShown();
  // A document without a file of its own yet has nothing to lock.
  if (!name.startsWith(kUnnamed) && CreateLock(name)) lockedFile_ = name;
  headEdits_[kHeadFortNo]->setFocus();
  return true;
}

bool DocumentWindow::SaveDocument(const QString& name, bool markSaved) {
  const QString ownName = QString::fromStdString(pages_.FileName);
  if (!name.isEmpty() && name != ownName && IsLocked(name, true, messages_)) return false;
  if (editor_.Page.FortNo.view().empty() ||
      editor_.Page.FortNo.view().find_first_not_of(' ') == std::string_view::npos) {
    messages_.Show("Felaktigt förteckningsnummer - förteckningen EJ sparad!");
    return false;
  }
  EndCellEdit();
  editor_.StorePage();
  const std::string previousName = pages_.FileName;
  const std::string target = name.isEmpty() ? previousName : name.toStdString();
  bool ok = false;
  try {
    ok = pages_.SaveToFile(target, &ownTypes_, &meshPages_);
  } catch (const std::exception&) {
    ok = false;
  }
  if (!markSaved) pages_.FileName = previousName;
  pages_.SaveSelection.clear();
  if (!ok) {
    messages_.Show("Lyckades ej spara dokumentet!");
    return false;
  }
  if (markSaved) {
    editor_.Modified = false;
    undo_.DropHistory();
    pages_.FileName = target;
    if (!name.isEmpty()) SetCaption(name);
    if (!lockedFile_.isEmpty()) RemoveLock(lockedFile_);
    lockedFile_.clear();
    const QString savedName = QString::fromStdString(target);
    if (CreateLock(savedName)) lockedFile_ = savedName;
  }
  UpdateStatus();
  emit StateChanged();
  return true;
}

void DocumentWindow::TakeAsNewDocument(const QString& caption) {
  if (!lockedFile_.isEmpty()) RemoveLock(lockedFile_);
  lockedFile_.clear();
  pages_.FileName = caption.toStdString();
  SetCaption(caption);
  editor_.Modified = true;
  UpdateStatus();
  emit StateChanged();
}

bool DocumentWindow::SaveQuery() {
  if (!editor_.Modified) return true;
  const std::string question = "Spara dokumentet [" + caption_.toStdString() + "] först?";
  switch (messages_.Ask(question, true, Answer::Yes)) {
    case Answer::Yes:
      if (SaveCommand) return SaveCommand();
      return SaveDocument(QString(), true);
    case Answer::No:
      return true;
    case Answer::Cancel:
      break;
  }
  return false;
}

void DocumentWindow::GotoPage(int index) {
  EndCellEdit();
  if (index < 1) {
    GotoPageDialog chooser(this);
    index = chooser.ChoosePage(pages_);
    if (index < 1) return;
  }
  if (!editor_.GotoPage(index)) return;
  // The whole page is on screen (grid, head, page sum) before anything is said about it.
  PageShown();
  ShowReport(editor_.Report, true);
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

bool DocumentWindow::ChangeFortNo(const QString& fortNo) {
  if (!editor_.ChangeFortNo(ToCp1252(fortNo.simplified().remove(QLatin1Char(' '))))) return false;
  // The page goes to its sorted place now, so that the page indexes of browsing and
  // deleting are those of the document.
  editor_.StorePage();
  FillHead();
  FillPageList();
  UpdateStatus();
  emit StateChanged();
  return true;
}

void DocumentWindow::SetConcreteValues(int fctk10, int coverFactor10) {
  editor_.Page.ConcreteFctk10 = fctk10;
  editor_.Page.ConcreteCoverFactor10 = coverFactor10;
  editor_.Modified = true;
  RefreshRows(99);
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

RowCommands DocumentWindow::Commands() {
  EndCellEdit();
  SyncActiveCell();
  RowCommands commands(editor_.Page, undo_, pages_, messages_);
  commands.ActiveRow = editor_.Active.row >= 1 ? editor_.Active.row : 1;
  commands.ActiveCol = editor_.Active.col >= 1 ? editor_.Active.col : 1;
  return commands;
}

void DocumentWindow::AfterRowCommand(const RowCommands& commands) {
  if (commands.Modified) editor_.Modified = true;
  model_->PageChanged();
  FillPageSum();
  FillDetail();
  UpdateStatus();
  emit StateChanged();
  ShowReport(commands.Report);
}

void DocumentWindow::ShowReport(const EditReport& report, bool newPage) {
  if (newPage) messagePanel_->Clear();
  messagePanel_->Take(report);
}

void DocumentWindow::EraseActiveRow() {
  RowCommands commands = Commands();
  commands.EraseRow(commands.ActiveRow);
  AfterRowCommand(commands);
}

bool DocumentWindow::InsertActiveRow() {
  RowCommands commands = Commands();
  const bool inserted = commands.InsertRow();
  AfterRowCommand(commands);
  return inserted;
}

QLineEdit& DocumentWindow::HeadEdit(int headIndex) {
  return *headEdits_.at(static_cast<std::size_t>(headIndex));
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

void DocumentWindow::HeadEdited(int headIndex, bool finished) {
  if (editor_.Loading) return;
  QLineEdit* edit = headEdits_[static_cast<std::size_t>(headIndex)];
  // Dates are kept as typed and tidied when the field is left.
  if (IsHeadDateField(headIndex) && !finished) {
    SetHeadField(editor_.Page, headIndex, ToCp1252(edit->text()));
    editor_.Modified = true;
    return;
  }
  const std::string stored = editor_.ChangeHeadField(headIndex, ToCp1252(edit->text()));
  const QString shown = FromCp1252(stored);
  if (shown != edit->text()) edit->setText(shown);
  UpdateStatus();
}

void DocumentWindow::ToggleHead() {
  head_->setHidden(!head_->isHidden());
  headToggle_->setText(QString::fromUtf8(head_->isHidden() ? kShowHead : kHideHead));
}

void DocumentWindow::BrowseFirst() {
  GotoPage(1);
}
void DocumentWindow::BrowsePrior() {
  if (pages_.Current > 1) GotoPage(pages_.Current - 1);
}
void DocumentWindow::BrowseNext() {
  GotoPage(pages_.Current + 1);
}
void DocumentWindow::BrowseLast() {
  GotoPage(pages_.Count);
}

bool DocumentWindow::Undo() {
  int row = editor_.Active.row;
  int col = editor_.Active.col;
  if (!undo_.Undo(editor_.Page, row, col)) return false;
  editor_.Active = {row, col};
  editor_.Modified = true;
  // The lines shown were about the rows as they were before the undo.
  messagePanel_->Clear();
  PageShown();
  return true;
}

bool DocumentWindow::Redo() {
  int row = editor_.Active.row;
  int col = editor_.Active.col;
  if (!undo_.Redo(editor_.Page, row, col)) return false;
  editor_.Active = {row, col};
  editor_.Modified = true;
  messagePanel_->Clear();
  PageShown();
  return true;
}

bool DocumentWindow::eventFilter(QObject* watched, QEvent* event) {
  // Enter in the page list with no page selected asks for the page.
  if (watched == pageList_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && pageList_->selectedItems().isEmpty()) {
      GotoPage(0);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void DocumentWindow::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_F11:
      BrowseFirst();
      return;
    case Qt::Key_F12:
      BrowseLast();
      return;
    default:
      QWidget::keyPressEvent(event);
  }
}

void DocumentWindow::closeEvent(QCloseEvent* event) {
  if (!SaveQuery()) {
    event->ignore();
    return;
  }
  if (!lockedFile_.isEmpty()) RemoveLock(lockedFile_);
  lockedFile_.clear();
  event->accept();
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

void DocumentWindow::FillHead() {
  const bool wasLoading = editor_.Loading;
  editor_.Loading = true;
  for (std::size_t i = 0; i < headEdits_.size(); ++i)
    if (headEdits_[i])
      headEdits_[i]->setText(FromCp1252(HeadFieldText(editor_.Page, static_cast<int>(i))));
  const int colourFields[2] = {kHeadColour1, kHeadColour2};
  for (std::size_t i = 0; i < 2; ++i) {
    const QString colour = FromCp1252(HeadFieldText(editor_.Page, colourFields[i]));
    int item = colourBoxes_[i]->findText(colour);
    if (item < 0) {
      colourBoxes_[i]->addItem(colour);
      item = colourBoxes_[i]->count() - 1;
    }
    colourBoxes_[i]->setCurrentIndex(item);
  }
  FillConcrete();
  editor_.Loading = wasLoading;
}

void DocumentWindow::FillConcrete() {
  const QSignalBlocker blockFctk(fctk_);
  const QSignalBlocker blockCover(cover_);
  fctk_->setValue(editor_.Page.ConcreteFctk10);
  cover_->setValue(editor_.Page.ConcreteCoverFactor10);
}

void DocumentWindow::FillPageList() {
  pageList_->clear();
  for (int index = 1; index <= pages_.Count; ++index)
    pageList_->addItem(FromCp1252(index == pages_.Current ? editor_.Page.FortNo.view()
                                                          : pages_.PageAt(index).FortNo.view()));
  if (pages_.Current >= 1) pageList_->setCurrentRow(pages_.Current - 1);
}

void DocumentWindow::FillShapeAndMeshLists() {
  ownTypeList_->clear();
  for (int index = 1; index <= ownTypes_.Count(); ++index)
    ownTypeList_->addItem(FromCp1252(ownTypes_.Item(index).Name));
  meshList_->clear();
  std::vector<std::string> names;
  meshPages_.NameList(names, true);
  for (const std::string& name : names) meshList_->addItem(FromCp1252(name));
}

QString DocumentWindow::DetailText(int line) const {
  return line >= 0 && line < 4 ? details_[static_cast<std::size_t>(line)]->text() : QString();
}

void DocumentWindow::FillDetail() {
  const int row = editor_.Active.row;
  if (row < 1 || row > kRowsPerPage) return;
  const ScheduleRow& rec = editor_.Page.Row(row);
  details_[0]->setText(FromCp1252(rec.Type.view()) + QStringLiteral(" / ") +
                       FromCp1252(rec.Litt.view()));
  const double weight = std::nearbyint(rec.Weight * 100.0) / 100.0;
  details_[1]->setText(QString::number(weight, 'f', 2) + QStringLiteral(" kg"));
  details_[2]->setText(QStringLiteral("%1 / %2 mm").arg(rec.LoadWidth).arg(rec.LoadLength));
  details_[3]->setText(FromCp1252(rec.RadiusControl));
  // Drawn only while the tab is in view: it computes the row again.
  if (rowPicture_->isVisible()) rowPicture_->ShowRow(pages_, editor_.Page, row);
}

void DocumentWindow::FillPageSum() {
  PageSumView view(PageSumView::Display::Frame);
  view.ShowPage(editor_.Page);
  pageSum_->clearContents();
  for (std::size_t row = 0; row < view.Rows.size(); ++row)
    for (std::size_t col = 0; col < 6; ++col)
      pageSum_->setItem(static_cast<int>(row), static_cast<int>(col),
                        new QTableWidgetItem(FromCp1252(view.Rows[row][col])));
  productsSum_->setText(FromCp1252(view.ProductsText));
  totalSum_->setText(FromCp1252(view.TotalWeightText));
  if (PageSumShown) PageSumShown(editor_.Page);
}

void DocumentWindow::UpdateStatus() {
  pageStatus_->setText(QStringLiteral("%1 (%2)").arg(pages_.Current).arg(pages_.Count));
  modifiedStatus_->setText(editor_.Modified ? QStringLiteral("Ändrad") : QString());
}

void DocumentWindow::SetCaption(const QString& caption) {
  caption_ = caption;
  setWindowTitle(caption);
}

// --- run options, shapes and whole-document work ---

void DocumentWindow::SetMinimumLengthCheck(bool on) {
  pages_.MinimumLengthCheck = on;
}

void DocumentWindow::UseOwnShapes() {
  if (ActiveOwnTypes() != &ownTypes_) RefreshRequirements(&ownTypes_);
}

void DocumentWindow::RecomputeAllPages() {
  EndCellEdit();
  UseOwnShapes();
  editor_.StorePage();
  editor_.Loading = true;
  pages_.RecalcAllPages(false);
  editor_.TakeCurrentPage();
  editor_.Modified = true;
  editor_.Loading = false;
  messagePanel_->Clear();
  PageShown();
}

void DocumentWindow::StoreWorkingPage() {
  EndCellEdit();
  editor_.StorePage();
}

// --- pages ---

namespace {

// The page and mesh page numbers of a document, for the new-number dialog.
std::vector<std::string> UsedNumbers(const PageHandler& pages, const MeshPageHandler& meshPages) {
  std::vector<std::string> numbers;
  pages.FortNoList(numbers);
  std::vector<std::string> meshNames;
  meshPages.NameList(meshNames, true);
  numbers.insert(numbers.end(), meshNames.begin(), meshNames.end());
  return numbers;
}

}  // namespace

bool DocumentWindow::NewPage(const QString& fortNo) {
  EndCellEdit();
  std::string number = ToCp1252(fortNo);
  if (fortNo.isEmpty()) {
    NewPageNumberDialog dialog(this);
    if (!dialog.Ask(UsedNumbers(pages_, meshPages_), number)) return false;
  }
  number.erase(std::remove(number.begin(), number.end(), ' '), number.end());
  std::string current(editor_.Page.FortNo.view());
  current.erase(std::remove(current.begin(), current.end(), ' '), current.end());
  if (number.empty() || number == current) {
    messages_.Show("Ny sida måste ha unikt förteckningsnr!!");
    return false;
  }
  SchedulePage page;
  PageHandler::ClearPage(page);
  defaults_.CopyHead(editor_.Page, page, false);
  page.FortNo = number;
  if (editor_.Modified) editor_.StorePage();
  if (!pages_.AddPage(page, true, false)) return false;
  int index = 0;
  pages_.FindPage(number, index, true);
  // The page on screen is stored already; showing the new one must not store it again,
  // now that the new page is the current slot.
  editor_.Modified = false;
  editor_.ShowPage(index);
  editor_.Modified = true;
  undo_.DropHistory();
  PageShown();
  ShowReport(editor_.Report, true);
  return true;
}

void DocumentWindow::DeleteCurrentPage() {
  EndCellEdit();
  if (messages_.Ask("Är du säker på att du vill radera denna sida?", false, Answer::No) !=
      Answer::Yes)
    return;
  if (pages_.Count <= 1) {
    undo_.Snapshot(editor_.Page, editor_.Active.row, editor_.Active.col);
    const auto fortNo = editor_.Page.FortNo;
    PageHandler::ClearPage(editor_.Page);
    editor_.Page.FortNo = fortNo;
    editor_.StorePage();
    editor_.RefreshRows(99);
  } else {
    if (editor_.Modified) editor_.StorePage();
    editor_.Modified = false;  // stored: showing the neighbour must not store it again
    const std::string fortNo(editor_.Page.FortNo.view());
    const int deleted = pages_.Current;
    // The previous page is shown, or the next one when the first page goes.
    editor_.ShowPage(deleted > 1 ? deleted - 1 : deleted + 1);
    pages_.DeletePage(fortNo);
    int index = 0;
    if (pages_.FindPage(std::string(editor_.Page.FortNo.view()), index, true))
      pages_.Current = index;
  }
  editor_.Modified = true;
  PageShown();
  ShowReport(editor_.Report, true);
}

bool DocumentWindow::AskFortNo() {
  NewPageNumberDialog dialog(this);
  std::string number(editor_.Page.FortNo.view());
  if (!dialog.Ask(UsedNumbers(pages_, meshPages_), number)) return false;
  return ChangeFortNo(FromCp1252(number));
}

// --- cell blocks and pasted text ---

void DocumentWindow::CopyBlock(SchedulePage& clipPage, bool cut) {
  RowCommands commands = Commands();
  const QModelIndexList selected = grid_->selectionModel()->selectedIndexes();
  CellRange range;
  bool any = false;
  for (const QModelIndex& index : selected) {
    const int row = index.row() + 1;
    const int col = PageGridModel::FieldOfColumn(index.column());
    if (row < 1 || row > kRowsPerPage || col < 1 || col > kRowFieldCount) continue;
    if (!any) range = {row, row, col, col};
    range.FirstRow = std::min(range.FirstRow, row);
    range.LastRow = std::max(range.LastRow, row);
    range.FirstCol = std::min(range.FirstCol, col);
    range.LastCol = std::max(range.LastCol, col);
    any = true;
  }
  commands.CopyBlock(clipPage, cut, any ? &range : nullptr);
  AfterRowCommand(commands);
}

void DocumentWindow::PasteBlock(const SchedulePage& clipPage) {
  RowCommands commands = Commands();
  commands.PasteBlock(clipPage, false, true);
  AfterRowCommand(commands);
}

bool DocumentWindow::PasteText(const QString& text, SchedulePage& clip) {
  RowCommands commands = Commands();
  PageHandler::ClearPage(clip);
  clip.SelFirstRow = commands.ActiveRow;
  clip.SelFirstCol = commands.ActiveCol;
  PasteLeftOut leftOut;
  if (!defaults_.PasteFromClipboard(clip, ToCp1252(text), &leftOut)) return false;
  if (text.isEmpty()) return true;
  commands.PasteBlock(clip, false, true);
  // What found no place in the page is said, not dropped without a word.
  for (const std::string& note : ColumnDefaults::LeftOutNotes(leftOut))
    commands.Report.AddNote(note);
  AfterRowCommand(commands);
  return true;
}

bool DocumentWindow::AddVBBPage(const QString& text, SchedulePage& clip) {
  PageHandler::ClearPage(clip);
  if (!defaults_.PasteVBBPage(clip, ToCp1252(text))) return false;
  // A "+" mark continues the marks above it.
  for (int row = 3; row <= kRowsPerPage; ++row)
    if (clip.Row(row).Litt.view() == "+") clip.Row(row).Litt = pages_.NextMark(clip, row, true);
  if (!NewPage(FromCp1252(clip.FortNo.view()))) return false;
  RowCommands commands = Commands();
  commands.PasteBlock(clip, false, false);
  commands.PasteHead(clip);
  AfterRowCommand(commands);
  FillHead();
  return true;
}

bool DocumentWindow::InsertFromFile(const QString& name, InsertPagesDialogs* dialogs) {
  if (IsLocked(name, true, messages_)) return false;
  EndCellEdit();
  if (editor_.Modified) editor_.StorePage();
  try {
    if (!InsertPagesFromFile(pages_, name.toStdString(), &ownTypes_, &meshPages_,
                             dialogs ? *dialogs : HeadlessInsertPagesDialogs()))
      return false;
    UseOwnShapes();
    editor_.TakeCurrentPage();
    RecomputeAllPages();
  } catch (const std::exception&) {
    messages_.Show("Misslyckades med inläsning!");
    return false;
  }
  return true;
}

// --- row tools ---

bool DocumentWindow::PutFreeText(int row, const QString* text) {
  RowCommands commands = Commands();
  const int target = row == 0 ? commands.ActiveRow : row;
  if (target < 1 || target > kRowsPerPage) return false;
  std::string chosen;
  if (text) {
    chosen = ToCp1252(*text);
  } else {
    std::string shown = Cp1252ToUtf8(RowCommands::FreeTextOf(editor_.Page.Row(target)));
    FreeTextDialog dialog(this);
    if (!dialog.Ask("Fritext", "Text:", shown, 50)) return false;
    chosen = Utf8ToCp1252(shown);
  }
  const bool put = commands.PutFreeText(target, chosen, true);
  AfterRowCommand(commands);
  return put;
}

bool DocumentWindow::AskBendRadius() {
  RowCommands commands = Commands();
  if (!commands.CanAskBendRadius()) return false;
  const ScheduleRow& row = editor_.Page.Row(commands.ActiveRow);
  BendRadiusQuestion question;
  question.Grade = std::string(row.StlSort.view());
  question.Diameter = StrToIntDefault(row.Dim.view(), 0);
  question.Fctk = editor_.Page.ConcreteFctk10 / 10.0;
  question.Fyk = RowCommands::BendRadiusFyk(row.StlSort.view());
  question.CoverX10 = editor_.Page.ConcreteCoverFactor10;
  int radius = 0;
  if (!calls_.AskBendRadius(commands.ActiveRow, question, radius)) return false;
  const bool put = commands.PutBendRadius(radius);
  AfterRowCommand(commands);
  return put;
}

bool DocumentWindow::PutStdProduct() {
  RowCommands commands = Commands();
  if (!commands.CanPutStdProduct()) return false;
  StdProductDialog dialog(messages_, this);
  if (!dialog.Pick() || !dialog.Article()) return false;
  const bool put = commands.PutStdProduct(dialog.Catalogue(), *dialog.Article(), dialog.Nr1());
  AfterRowCommand(commands);
  return put;
}

bool DocumentWindow::PutElementHeading() {
  RowCommands commands = Commands();
  if (!commands.CanPutElementHeading()) return false;
  ElementDialog dialog(this);
  if (!dialog.EditHeading(editor_.Page.Row(1))) return false;
  const bool put = commands.PutElementHeading(dialog.HeadingText());
  AfterRowCommand(commands);
  return put;
}

bool DocumentWindow::PutBendListRow(BendListWindow& list) {
  ScheduleRow row;
  if (!list.TakeChosenRow(row)) return false;
  RowCommands commands = Commands();
  const bool put = commands.PutBendListRow(row);
  AfterRowCommand(commands);
  return put;
}

bool DocumentWindow::EditInterval() {
  RowCommands commands = Commands();
  SchedulePage copy = editor_.Page;
  IntervalDialog dialog(&defaults_, this);
  if (!dialog.Edit(copy, commands.ActiveRow, &ownTypes_, pages_)) return false;
  commands.PutIntervalPage(copy);
  AfterRowCommand(commands);
  return true;
}

bool DocumentWindow::EditOwnTypes(OwnTypeEditor& ownTypeEditor) {
  EndCellEdit();
  const bool changed = ownTypeEditor.Edit(ownTypes_, ownTypeList_->currentRow());
  UseOwnShapes();
  FillShapeAndMeshLists();
  if (!changed) return false;
  editor_.Modified = true;
  RefreshRows(99);
  return true;
}

bool DocumentWindow::EditMeshes(MeshEditor& meshEditor, int index) {
  EndCellEdit();
  // The editor works on a copy; the document takes it only on OK.
  MeshPageHandler copy(messages_);
  copy.Assign(meshPages_);
  std::vector<std::string> numbers;
  pages_.FortNoList(numbers);
  if (!meshEditor.Edit(copy, numbers, editor_.Page, defaults_, index)) return false;
  meshPages_.Assign(copy);
  editor_.Modified = true;
  FillShapeAndMeshLists();
  UpdateStatus();
  emit StateChanged();
  return true;
}

bool DocumentWindow::PutSparSupport() {
  RowCommands commands = Commands();
  if (!commands.CanPutSparSupport()) return false;
  if (!sparSupport_) sparSupport_ = new SparSupportDialog(messages_, this);
  if (!sparSupport_->Run()) return false;
  ScheduleRow row1;
  ScheduleRow row2;
  std::string mark;
  int count = 0;
  sparSupport_->Result(row1, row2, mark, count);
  const bool put = commands.PutSparSupport(row1, row2, mark, count);
  AfterRowCommand(commands);
  return put;
}

// --- what the page editor asks ---

bool DocumentWindow::WindowCalls::AskThreadedEnds(int row, const ScheduleRow& current,
                                                  ThreadedEnds& ends) {
  if (!window_.threadedBar_)
    window_.threadedBar_ = new ThreadedBarStrip(window_.messages_, &window_);
  return window_.threadedBar_->Ask(window_.StripPlace(row), current, ends);
}

bool DocumentWindow::WindowCalls::AskBendRadius(int, const BendRadiusQuestion& question,
                                                int& radius) {
  if (!window_.bendRadius_) window_.bendRadius_ = new BendRadiusDialog(&window_);
  BendRadiusDialog& dialog = *window_.bendRadius_;
  if (!dialog.Ask(question.Grade, question.Diameter, question.UseStandard, question.Fctk,
                  question.Fyk, question.Angle, question.CoverX10) ||
      dialog.Result() <= 0)
    return false;
  radius = dialog.Result();
  return true;
}

bool DocumentWindow::WindowCalls::OfferPickUp(int row, const ScheduleRow& found) {
  if (!window_.pickUp_) window_.pickUp_ = new PickUpStrip(&window_);
  return window_.pickUp_->Ask(found, window_.StripPlace(row));
}

QPoint DocumentWindow::StripPlace(int row) const {
  // Just below the row, from 20 pixels left of the mark column: the strip's cells then
  // stand under the row's own cells.
  const int markColumn = PageGridModel::ColumnOfField(kFieldLitt);
  const int rowIndex = std::clamp(row, 1, kRowsPerPage) - 1;
  const QPoint inViewport(grid_->columnViewportPosition(markColumn) - 20,
                          grid_->rowViewportPosition(rowIndex) + grid_->rowHeight(rowIndex));
  return grid_->viewport()->mapToGlobal(inViewport);
}

}  // namespace koltra
