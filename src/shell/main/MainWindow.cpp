// The main window: how it is made and ends, the document area with its windows, the
// actions enabled by the document in front, the start with a file, and its placement.
// Its other parts are in MainWindow*.cpp: actions, menus and tool bars; the file
// commands; the clipboard; the windows made once per run; the recovery copies.
#include "shell/main/MainWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>

#include "core/Settings.h"
#include "document/ColumnDefaults.h"
#include "qt/SettingsStore.h"
#include "shell/common/MessageBoxMessages.h"
#include "shell/documentwindow/DocumentWindow.h"
#include "shell/main/HelpKey.h"
#include "shell/main/HelpWindow.h"
#include "shell/main/RecoveryCopies.h"
#include "shell/printing/BendListWindow.h"
#include "shell/printing/DrawingWindow.h"
#include "shell/printing/PageSumWindow.h"

namespace koltra {

namespace {

constexpr int kStartTickMs = 100;
constexpr int kStartTicks = 13;
constexpr int kIdleMs = 100;
const char* const kPlacementName = "MainForm";

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

}  // namespace

MainWindow::MainWindow(UserMessages* messages, SettingsStore* store, QWidget* parent)
    : QMainWindow(parent),
      ownMessages_(messages ? nullptr : std::make_unique<MessageBoxMessages>(this)),
      messages_(messages ? *messages : *ownMessages_),
      defaults_(std::make_unique<ColumnDefaults>(Settings().SettingsFileName, messages_)),
      store_(store) {
  setObjectName(QString::fromLatin1(kPlacementName));
  setWindowTitle(QStringLiteral("Koltra"));
  area_ = new QMdiArea(this);
  // Windows larger than the area make it scroll; without scroll bars the area would ask
  // for their size and push the main window past the screen.
  area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  area_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setCentralWidget(area_);
  BuildActions();
  ConnectActions();
  BuildMenus();
  BuildToolBars();
  statusBar();
  new HelpKey([this](const QString& page) { ShowHelpPage(page); }, this);

  // The recent files start from the history; the last one used is its first entry.
  for (const std::string& entry : Settings().History)
    if (!entry.empty() && recentFiles_.size() < kRecentPlaces) recentFiles_.append(Q(entry));
  if (!recentFiles_.isEmpty()) lastFile_ = recentFiles_.first();
  RebuildRecentMenus();

  if (store_) {
    RestoreLayout(Q(Settings().ToolbarFileName));
    RestorePlacement();
    const QFileInfo settingsFile(store_->FileName());
    UseRecoveryFolder(
        settingsFile.dir().filePath(settingsFile.completeBaseName() + QStringLiteral("-recovery")),
        RecoveryCopies::kDefaultIntervalMs);
  }

  connect(area_, &QMdiArea::subWindowActivated, this, [this] {
    // The engine computes with the shapes of the document in front.
    if (DocumentWindow* document = ActiveDocument()) document->UseOwnShapes();
    FollowPageSum();
    UpdateActions();
  });
  idleTimer_ = new QTimer(this);
  idleTimer_->setInterval(kIdleMs);
  connect(idleTimer_, &QTimer::timeout, this, [this] {
    DocumentWindow* document = ActiveDocument();
    EditUndo1->setEnabled(document && document->CanUndo());
    EditRedo->setEnabled(document && document->CanRedo());
  });
  idleTimer_->start();
  UpdateActions();
}

MainWindow::~MainWindow() {
  // The document windows use this window's members (the column defaults among them) until
  // they are gone, and what they say on their way out must not reach members that are
  // gone: they are deleted here, before the members, with their signals to this window cut.
  // Every document window counts, also one that is no longer in the area's list.
  disconnect(area_, nullptr, this, nullptr);
  const QList<DocumentWindow*> documents = findChildren<DocumentWindow*>();
  for (DocumentWindow* document : documents) disconnect(document, nullptr, this, nullptr);
  const QList<QMdiSubWindow*> subs = area_->subWindowList();
  for (QMdiSubWindow* sub : subs) delete sub;
  qDeleteAll(findChildren<DocumentWindow*>());
}

DocumentWindow* MainWindow::ActiveDocument() const {
  QMdiSubWindow* sub = area_->activeSubWindow();
  if (!sub) {
    // Without focus (a window in the background) the last window counts as active.
    const auto list = area_->subWindowList(QMdiArea::ActivationHistoryOrder);
    if (list.isEmpty()) return nullptr;
    sub = list.last();
  }
  return qobject_cast<DocumentWindow*>(sub->widget());
}

DocumentWindow* MainWindow::AddDocumentWindow() {
  auto* document = new DocumentWindow(messages_, defaults_.get());
  document->SetMinimumLengthCheck(MinLengthCheck());
  document->PageSumShown = [this, document](const SchedulePage& page) {
    ShowPageSum(document, page);
  };
  // "Yes" to the save question on closing saves as the Spara command does.
  document->SaveCommand = [this, document] {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(document->parentWidget()))
      area_->setActiveSubWindow(sub);
    return ActiveDocument() == document && SaveActive();
  };
  QMdiSubWindow* sub = area_->addSubWindow(document);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  if (recovery_) recovery_->Watch(document);
  connect(document, &DocumentWindow::StateChanged, this, [this] { UpdateActions(); });
  connect(document, &DocumentWindow::GridOptionsChanged, this, [this] {
    ApplySettingsToDocuments();
    if (store_) store_->WriteSettingsValues(Settings());
  });
  connect(document, &DocumentWindow::MeshEditorRequested, this, [this, document](int index) {
    if (ActiveDocument() == document) EditMeshes(index);
  });
  connect(document, &DocumentWindow::DrawingRequested, this,
          [this](const EngineRow& row, int barCount) {
            if (!drawingWindow_) drawingWindow_ = new DrawingWindow(messages_, store_, this);
            drawingWindow_->ShowRow(row, barCount);
          });
  connect(document, &DocumentWindow::OwnTypeEditorRequested, this, [this, document] {
    if (ActiveDocument() == document) EditOwnTypes();
  });
  connect(document, &QObject::destroyed, this, [this](QObject* gone) {
    suggestedNames_.remove(gone);
    UpdateActions();
    FollowPageSum();
  });
  return document;
}

bool MainWindow::MinLengthCheck() const {
  return ActionEditMinLength->isChecked();
}

void MainWindow::MinLengthOn() {
  ActionEditMinLength->setChecked(true);
}

void MainWindow::UpdateActions() {
  DocumentWindow* document = ActiveDocument();
  const bool open = document != nullptr;
  // Every command that works on a document; "Foga in från klippbord" and "Infoga från fil"
  // among them, which have nothing to add to without one.
  const QList<QAction*> documentCommands = {ActionEditMinLength,  ActionSave,
                                            ActionClose,          ActionSaveAs,
                                            ActionSavePartOfFort, ActionEditCut1,
                                            ActionEditCopy1,      ActionBrowseFirst,
                                            ActionBrowsePrior,    ActionBrowseNext,
                                            ActionBrowseLast,     ActionBrowseInsert,
                                            ActionBrowseDelete,   ActionFileContent,
                                            ActionEditInsertRow,  ActionToolsInsertStdProd,
                                            ActionOwnType,        ActionMeshEdit,
                                            ActionIntervalBar,    ActionEditCalcRadius,
                                            ActionToolsFreeText,  ActionEditEraseRow,
                                            ActionElement,        ActionSparStod,
                                            ActionToolsBendList,  ActionAutoSpec,
                                            ActionCarpets,        ActionLatticeGirder,
                                            ActionEditPasteCB,    ActionEditPasteFromFile};
  for (QAction* action : documentCommands) action->setEnabled(open);
  EditUndo1->setEnabled(open && document->CanUndo());
  EditRedo->setEnabled(open && document->CanRedo());
  ActionEditPaste1->setEnabled(open && clipFilled_);
  // A document never saved has no saved version to compare with.
  if (ActionCompareSaved)
    ActionCompareSaved->setEnabled(open &&
                                   !document->Caption().startsWith(DocumentWindow::kUnnamed));
}

void MainWindow::StartWith(const QString& fileName) {
  startFile_ = fileName;
  startTicks_ = 0;
  if (!startTimer_) {
    startTimer_ = new QTimer(this);
    startTimer_->setInterval(kStartTickMs);
    connect(startTimer_, &QTimer::timeout, this, [this] {
      if (++startTicks_ < kStartTicks) return;
      startTimer_->stop();
      if (!startFile_.isEmpty() && QFileInfo(startFile_).isFile()) OpenFile(startFile_);
    });
  }
  startTimer_->start();
}

void MainWindow::RestorePlacement() {
  const QRect screen = QGuiApplication::primaryScreen()
                           ? QGuiApplication::primaryScreen()->availableGeometry()
                           : QRect(0, 0, 1280, 1024);
  const WindowPlacement designed{0, 0, 1200, 800, WindowPlacement::Normal};
  const WindowPlacement placement =
      store_->RestoreForm(kPlacementName, designed, screen.width(), screen.height(), false);
  setGeometry(placement.Left, placement.Top, placement.Width, placement.Height);
  if (placement.WindowState == WindowPlacement::Maximised) setWindowState(Qt::WindowMaximized);
}

void MainWindow::SavePlacement() {
  const QRect frame = normalGeometry().isValid() ? normalGeometry() : geometry();
  WindowPlacement placement{frame.left(), frame.top(), frame.width(), frame.height(),
                            WindowPlacement::Normal};
  if (isMaximized()) placement.WindowState = WindowPlacement::Maximised;
  if (isMinimized()) placement.WindowState = WindowPlacement::Minimised;
  store_->SaveForm(kPlacementName, placement);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // Each document asks its own save question, the last first; one refusal keeps the
  // program open.
  const auto windows = area_->subWindowList(QMdiArea::CreationOrder);
  for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
    if (!(*it)->close()) {
      event->ignore();
      return;
    }
  }
  if (pageSumWindow_ && store_) pageSumWindow_->SavePlacement();
  if (bendList_ && store_) bendList_->SavePlacement();
  if (store_) {
    SaveLayout(Q(Settings().ToolbarFileName));
    SavePlacement();
    store_->WriteSettings(Settings());
  }
  if (help_) help_->close();
  event->accept();
}

}  // namespace koltra
