// The main window: actions, menus and tool bars, the document area, the file
// commands, the recent files and the start timer.
#include "shell/main/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QShortcut>
#include <QShowEvent>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/Settings.h"
#include "core/SteelCatalogue.h"
#include "document/ColumnDefaults.h"
#include "document/KtxLosses.h"
#include "output/PageSumView.h"
#include "qt/SettingsStore.h"
#include "shell/common/MessageBoxMessages.h"
#include "shell/common/QtText.h"
#include "shell/documentwindow/DocumentWindow.h"
#include "shell/documentwindow/InsertPagesDialogs.h"
#include "shell/main/CustomizeDialog.h"
#include "shell/main/GradeListWindow.h"
#include "shell/main/HelpWindow.h"
#include "shell/main/RecoveryCopies.h"
#include "shell/mesh/MeshEditor.h"
#include "shell/options/OptionsDialog.h"
#include "shell/printing/BendListWindow.h"
#include "shell/printing/ContentsOverview.h"
#include "shell/printing/DrawingWindow.h"
#include "shell/printing/PageSumWindow.h"
#include "shell/printing/PrintChoiceDialog.h"
#include "shell/printing/TypeSheetWindow.h"
#include "shell/rowtools/OwnTypeEditor.h"

namespace koltra {

namespace {

const QString kFileFilter = QStringLiteral("Koltra XML-fil (*.XML);;Koltra textfil (*.KTX)");
constexpr int kRecentPlaces = 7;
constexpr int kStartTickMs = 100;
constexpr int kStartTicks = 13;
constexpr int kIdleMs = 100;
constexpr int kMainWindowTopic = 1190;
const char* const kPlacementName = "MainForm";

QString FolderOf(const QString& file) {
  return file.isEmpty() ? QString() : QFileInfo(file).absolutePath();
}

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

// `file` with the extension ".XML" in place of its own.
QString AsXml(const QString& file) {
  const QFileInfo info(file);
  return info.dir().filePath(info.completeBaseName() + QStringLiteral(".XML"));
}

// The lines of what a KTX file leaves out, for the question before such a save.
QString LossLines(const KtxLosses& losses) {
  QString lines;
  if (!losses.OwnTypes.empty())
    lines += QStringLiteral(
                 "- egendefinierade typer: %1 (rader med dessa typer kan inte "
                 "beräknas när filen öppnas igen)\n")
                 .arg(FromCp1252(JoinNames(losses.OwnTypes)));
  if (!losses.MeshPages.empty())
    lines += QStringLiteral("- nätsidor: %1\n").arg(FromCp1252(JoinNames(losses.MeshPages)));
  return lines;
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
  setCentralWidget(area_);
  BuildActions();
  ConnectActions();
  BuildMenus();
  BuildToolBars();
  statusBar();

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

QAction* MainWindow::MakeAction(const QString& caption, const QKeySequence& shortcut,
                                const QString& hint) {
  auto* action = new QAction(caption, this);
  if (!shortcut.isEmpty()) action->setShortcut(shortcut);
  action->setStatusTip(hint);
  action->setToolTip(hint.isEmpty() ? QString(caption).remove(QLatin1Char('&')) : hint);
  return action;
}

void MainWindow::BuildActions() {
  const auto key = [](QKeyCombination combination) { return QKeySequence(combination); };
  ActionNew = MakeAction("&Nytt", key(Qt::CTRL | Qt::Key_N), "Skapa nytt Koltradokument");
  ActionOpen = MakeAction("&Öppna", key(Qt::CTRL | Qt::Key_O), "Öppna befintligt Koltradokument");
  ActionSave = MakeAction("&Spara", key(Qt::CTRL | Qt::Key_S), "Spara till fil");
  ActionSaveAs = MakeAction("S&para som...", {}, "Spara aktuellt dokument till annat namn");
  ActionSavePartOfFort = MakeAction("Spara urval till fil...", {}, {});
  ActionClose = MakeAction("S&täng", {}, "Stäng aktuellt dokument");
  ActionFileContent =
      MakeAction("&Innehåll/Utskrifter", {}, "Summerar och listar godtycliga sidor");
  ActionQuit = MakeAction("&Avsluta", {}, "Avsluta programmet");
  ActionRecentFiles = MakeAction("Tigare filer", {}, "Välj bland tidigare öppnade filer");
  EditUndo1 = MakeAction("&Ångra", key(Qt::CTRL | Qt::Key_Z), "Ångra senaste redigering");
  EditRedo = MakeAction("&Upprepa", key(Qt::CTRL | Qt::Key_Y), "Återställ senaste \"ångra\"");
  ActionEditCut1 = MakeAction("Klipp ut", key(Qt::CTRL | Qt::Key_X), "Klipp ut markerad text");
  ActionEditCopy1 = MakeAction("Kopiera", key(Qt::CTRL | Qt::Key_C), "Kopiera markerad text");
  ActionEditPaste1 =
      MakeAction("&Klistra in", key(Qt::CTRL | Qt::Key_V), "Klistra in senaste utklipp/kopiering");
  ActionEditAddVBB = MakeAction("Lägg till VBB-Excel-sida", {}, "Sida i specialformat från VBB");
  ActionEditPasteCB = MakeAction("Foga in från klippbord", {}, "Foga in data från annat program");
  ActionEditPasteFromFile =
      MakeAction("Infoga från fil", {}, "Komplettera aktuellt dokument med ett annat dokument");
  ActionEditInsertRow =
      MakeAction("Infoga &rad", {}, "Gör plats för en ny rad om inte alla rader upptagna");
  ActionEditEraseRow = MakeAction("Radera rad", {}, "Raderar innehållet på aktuell rad");
  ActionToolsInsertStdProd =
      MakeAction("Std-prod", {}, "Lägger till standardprodukt på aktuell rad");
  ActionToolsFreeText = MakeAction("Fritext", {}, "Skriv valfri kommentartext på aktuell rad");
  ActionEditMinLength =
      MakeAction("&Min-längdskontroll", {},
                 "Avmarkera om minlängdskontroll ej skall utföras vid nästa klippberäkning");
  ActionEditMinLength->setCheckable(true);
  ActionEditMinLength->setChecked(true);
  ActionOwnType = MakeAction("Typer", {}, "Definiera en egen typ");
  ActionMeshEdit = MakeAction("Nät", {}, "Redigera armeringsnät");
  ActionIntervalBar = MakeAction("Intervall", {}, "Redigera intervallklippning");
  ActionElement = MakeAction("Element", {}, "Infoga rubrik för sammansatt produkt");
  ActionSparStod = MakeAction("Sparstöd", {}, {});
  ActionCarpets = MakeAction("Mattor", {}, {});
  ActionLatticeGirder = MakeAction("SB Balken", {}, {});
  ActionAutoSpec = MakeAction("AutoFörteckning", {}, {});
  ActionBrowseFirst = MakeAction("&Första sida", key(Qt::CTRL | Qt::Key_PageUp),
                                 "Visa första sida i förteckningen");
  ActionBrowsePrior =
      MakeAction("Före&gående sida", key(Qt::Key_PageUp), "Visa föregående sida i förteckningen");
  ActionBrowseNext =
      MakeAction("&Nästa sida", key(Qt::Key_PageDown), "Visa nästa sida i förteckningen");
  ActionBrowseLast = MakeAction("&Sista sida", key(Qt::CTRL | Qt::Key_PageDown),
                                "Visa sista sida i förteckningen");
  ActionBrowseInsert = MakeAction("Infoga N&y sida", key(Qt::CTRL | Qt::Key_Insert),
                                  "Infoga ny sida i aktuellt dokument");
  ActionBrowseDelete = MakeAction("&Radera sida", key(Qt::CTRL | Qt::Key_Delete),
                                  "Radera visad sida i aktuellt dokument");
  ActionWindowSide = MakeAction("Över/Under", {}, "Placera flera dokument över varandra");
  ActionWindowOverlap = MakeAction("Överlappa", {}, "Placera flera dokument överlappande");
  CustomizeActionBars1 =
      MakeAction("&Anpassa menyer mm...", {}, "Tag bort/lägg till knappar/menyval");
  ActionEditCalcRadius = MakeAction("Radie", {}, "Beräkning av bockningsradie");
  ActionToolsSettings = MakeAction("Alternativ...", {}, "Gör anpassningar i programmet");
  ActionToolsBendList = MakeAction("Bockningslista", {}, {});
  ActionToolsShowB2A = MakeAction("B2A typblad...", {}, "Visar bockningstyper");
  ActionHelpStlSorts = MakeAction("Visa alla tillgängliga stålsorter", {},
                                  "Listar alla stålsorter/dimensioner som är tillgängliga");
  ActionHelpHelp = MakeAction("&Hjälp", {}, "Hjälp om programmet");
  ActionHelpAbout = MakeAction("Om...", {}, "Versionsnummer med mera...");

  // Carpets, lattice girders and the standard-beam pages (AutoFörteckning) are not offered.
  for (QAction* hidden : {ActionCarpets, ActionLatticeGirder, ActionAutoSpec}) {
    hidden->setVisible(false);
    hidden->setEnabled(false);
  }
}

void MainWindow::ConnectActions() {
  connect(ActionNew, &QAction::triggered, this, [this] { NewDocument(); });
  connect(ActionOpen, &QAction::triggered, this, &MainWindow::Open);
  connect(ActionSave, &QAction::triggered, this, &MainWindow::SaveActive);
  connect(ActionSaveAs, &QAction::triggered, this, &MainWindow::SaveAs);
  connect(ActionClose, &QAction::triggered, area_, &QMdiArea::closeActiveSubWindow);
  connect(ActionQuit, &QAction::triggered, this, &QWidget::close);
  connect(ActionWindowSide, &QAction::triggered, area_, &QMdiArea::tileSubWindows);
  connect(ActionWindowOverlap, &QAction::triggered, area_, &QMdiArea::cascadeSubWindows);
  connect(ActionHelpHelp, &QAction::triggered, this, [this] { ShowHelp(0); });
  connect(ActionHelpAbout, &QAction::triggered, this, &MainWindow::ShowAbout);
  // Each document command acts on the active document, and not at all without one.
  auto onDocument = [this](QAction* action, auto command) {
    connect(action, &QAction::triggered, this, [this, command] {
      if (DocumentWindow* document = ActiveDocument()) (document->*command)();
      UpdateActions();
    });
  };
  auto browse = [this, onDocument](QAction* action, void (DocumentWindow::*command)()) {
    connect(action, &QAction::triggered, this, &MainWindow::MinLengthOn);
    onDocument(action, command);
  };
  browse(ActionBrowseFirst, &DocumentWindow::BrowseFirst);
  browse(ActionBrowsePrior, &DocumentWindow::BrowsePrior);
  browse(ActionBrowseNext, &DocumentWindow::BrowseNext);
  browse(ActionBrowseLast, &DocumentWindow::BrowseLast);
  onDocument(ActionEditInsertRow, &DocumentWindow::InsertActiveRow);
  onDocument(ActionEditEraseRow, &DocumentWindow::EraseActiveRow);
  connect(ActionHelpStlSorts, &QAction::triggered, this, [this] {
    if (!gradeList_) gradeList_ = new GradeListWindow(this);
    gradeList_->ShowGrades(kUseBars);
  });
  onDocument(EditUndo1, &DocumentWindow::Undo);
  onDocument(EditRedo, &DocumentWindow::Redo);
  onDocument(ActionEditCalcRadius, &DocumentWindow::AskBendRadius);
  onDocument(ActionSparStod, &DocumentWindow::PutSparSupport);
  onDocument(ActionIntervalBar, &DocumentWindow::EditInterval);
  connect(ActionMeshEdit, &QAction::triggered, this, [this] { EditMeshes(0); });
  connect(ActionOwnType, &QAction::triggered, this, &MainWindow::EditOwnTypes);
  connect(ActionToolsShowB2A, &QAction::triggered, this, [this] {
    if (!typeSheet_) typeSheet_ = new TypeSheetWindow(messages_, store_, this);
    typeSheet_->ShowSheet();
  });
  onDocument(ActionToolsInsertStdProd, &DocumentWindow::PutStdProduct);
  onDocument(ActionElement, &DocumentWindow::PutElementHeading);
  connect(ActionToolsBendList, &QAction::triggered, this, &MainWindow::ShowBendList);
  connect(ActionSavePartOfFort, &QAction::triggered, this, &MainWindow::SaveSelection);
  connect(CustomizeActionBars1, &QAction::triggered, this, [this] {
    CustomizeDialog dialog(findChildren<QToolBar*>(Qt::FindDirectChildrenOnly), this);
    dialog.exec();
  });
  connect(ActionFileContent, &QAction::triggered, this, &MainWindow::ShowContentsOverview);
  connect(ActionToolsFreeText, &QAction::triggered, this, [this] {
    if (DocumentWindow* document = ActiveDocument()) document->PutFreeText(0);
  });
  connect(ActionBrowseInsert, &QAction::triggered, this, [this] {
    MinLengthOn();
    if (DocumentWindow* document = ActiveDocument()) document->NewPage();
  });
  connect(ActionBrowseDelete, &QAction::triggered, this, [this] {
    MinLengthOn();
    if (DocumentWindow* document = ActiveDocument()) document->DeleteCurrentPage();
  });
  connect(ActionEditCut1, &QAction::triggered, this, [this] { CutOrCopy(true); });
  connect(ActionEditCopy1, &QAction::triggered, this, [this] { CutOrCopy(false); });
  connect(ActionEditPaste1, &QAction::triggered, this, &MainWindow::Paste);
  connect(ActionEditPasteCB, &QAction::triggered, this, &MainWindow::PasteFromSystemClipboard);
  connect(ActionEditAddVBB, &QAction::triggered, this, &MainWindow::AddVBBPage);
  connect(ActionEditPasteFromFile, &QAction::triggered, this, &MainWindow::AskInsertFromFile);
  connect(ActionToolsSettings, &QAction::triggered, this, &MainWindow::ShowSettings);
  connect(ActionEditMinLength, &QAction::toggled, this, [this](bool on) {
    for (QMdiSubWindow* sub : area_->subWindowList())
      if (auto* document = qobject_cast<DocumentWindow*>(sub->widget()))
        document->SetMinimumLengthCheck(on);
  });
}

void MainWindow::ShowPageSum(DocumentWindow* document, const SchedulePage& page) {
  if (document != ActiveDocument() || !Settings().ShowPageSum) return;
  if (!pageSumWindow_) {
    pageSumWindow_ = new PageSumWindow(store_, this);
    HelpOnF1(pageSumWindow_, kPageSumHelpContext);
    // It shows figures only; the keys stay with the window being worked in.
    pageSumWindow_->setAttribute(Qt::WA_ShowWithoutActivating);
    // Without a stored place the window stands beside the main window when the screen
    // has room, else inside its right edge.
    if (!store_ || !store_->StoredForm(PageSumWindow::kPlacementName)) {
      const QRect frame = frameGeometry();
      const QScreen* screen = this->screen();
      const int screenRight = screen ? screen->availableGeometry().right() : frame.right();
      int left = frame.right() + 4;
      if (left + pageSumWindow_->width() > screenRight)
        left = frame.right() - pageSumWindow_->width() - 40;
      pageSumWindow_->move(left, frame.top() + 120);
    }
  }
  pageSumWindow_->ShowPage(page);
  if (isVisible() && !pageSumWindow_->isVisible()) pageSumWindow_->show();
}

void MainWindow::FollowPageSum() {
  DocumentWindow* document = ActiveDocument();
  if (document) {
    document->RefreshPageSum();
  } else if (pageSumWindow_ && pageSumWindow_->isVisible()) {
    pageSumWindow_->hide();  // hiding, unlike closing, keeps the setting
  }
}

void MainWindow::ShowBendList() {
  DocumentWindow* document = ActiveDocument();
  if (!document) return;
  if (!bendList_) {
    bendList_ = new BendListWindow(store_, this);
    HelpOnF1(bendList_, BendListWindow::kHelpContext);
    // A chosen bar goes into the document in front.
    connect(bendList_, &BendListWindow::RowChosen, this, [this] {
      if (DocumentWindow* front = ActiveDocument()) front->PutBendListRow(*bendList_);
    });
  }
  if (bendList_->isVisible()) {
    bendList_->raise();
    bendList_->activateWindow();
    return;
  }
  document->StoreWorkingPage();
  bendList_->Fill(document->Pages());
}

void MainWindow::EditMeshes(int index) {
  DocumentWindow* document = ActiveDocument();
  if (!document) return;
  if (!meshEditor_) meshEditor_ = new MeshEditor(messages_, store_, this);
  document->EditMeshes(*meshEditor_, index);
  UpdateActions();
}

void MainWindow::EditOwnTypes() {
  DocumentWindow* document = ActiveDocument();
  if (!document) return;
  if (!ownTypeEditor_) ownTypeEditor_ = new OwnTypeEditor(messages_, store_, this);
  document->EditOwnTypes(*ownTypeEditor_);
  UpdateActions();
}

void MainWindow::ShowContentsOverview() {
  DocumentWindow* document = ActiveDocument();
  if (!document) return;
  document->StoreWorkingPage();
  if (!overview_) overview_ = new ContentsOverview(messages_, store_, this);
  const int bendListSort = bendList_ ? bendList_->SortChoice() : -1;
  overview_->Open(document->MeshPages(), document->Pages(), document->OwnTypes(), PrintChoice(),
                  bendListSort);
}

void MainWindow::ShowSettings() {
  if (!settingsForm_) settingsForm_ = new OptionsDialog(*defaults_, messages_, store_, this);
  if (settingsForm_->Execute()) ApplySettingsToDocuments();
}

void MainWindow::ApplySettingsToDocuments() {
  for (QMdiSubWindow* sub : area_->subWindowList())
    if (auto* document = qobject_cast<DocumentWindow*>(sub->widget())) document->ApplySettings();
}

void MainWindow::CutOrCopy(bool cut) {
  DocumentWindow* document = ActiveDocument();
  if (!document) return;
  document->CopyBlock(clipPage_, cut);
  clipFilled_ = true;
  UpdateActions();
}

void MainWindow::Paste() {
  DocumentWindow* document = ActiveDocument();
  if (!document || !clipFilled_) return;
  document->PasteBlock(clipPage_);
  UpdateActions();
}

// In the grid the other program's text is laid in as cells; in a head field it is
// ordinary text.
void MainWindow::PasteFromSystemClipboard() {
  DocumentWindow* document = ActiveDocument();
  if (!document) return;
  if (auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
    if (document->isAncestorOf(edit) && !document->Grid().isAncestorOf(edit)) {
      edit->paste();
      return;
    }
  }
  const QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard || !clipboard->mimeData() || !clipboard->mimeData()->hasText()) return;
  if (document->PasteText(clipboard->text(), clipPage_)) clipFilled_ = true;
  UpdateActions();
}

void MainWindow::AddVBBPage() {
  DocumentWindow* document = ActiveDocument();
  const QClipboard* clipboard = QGuiApplication::clipboard();
  if (!document || !clipboard || clipboard->text().trimmed().isEmpty()) return;
  if (document->AddVBBPage(clipboard->text(), clipPage_)) clipFilled_ = true;
  UpdateActions();
}

void MainWindow::AskInsertFromFile() {
  if (!ActiveDocument()) return;
  const QString name =
      QFileDialog::getOpenFileName(this, QString(), FolderOf(lastFile_), kFileFilter);
  if (!name.isEmpty() && QFileInfo(name).isFile()) InsertFromFile(name);
}

bool MainWindow::InsertFromFile(const QString& name) {
  DocumentWindow* document = ActiveDocument();
  if (!document) return false;
  const bool wasOn = ActionEditMinLength->isChecked();
  document->SetMinimumLengthCheck(false);
  InsertPagesWindows windows(messages_, document);
  const bool inserted = document->InsertFromFile(name, &windows);
  document->SetMinimumLengthCheck(wasOn);
  UpdateActions();
  return inserted;
}

// A menu entry of `action`. Where the menu gives the entry a caption of its own (an
// access letter of its own), the entry is a stand-in that follows the action's state
// and triggers it.
static void AddEntry(QMenu* menu, QAction* action, const QString& caption = {}) {
  if (caption.isEmpty() || caption == action->text()) {
    menu->addAction(action);
    return;
  }
  auto* entry = new QAction(caption, menu);
  entry->setShortcut(action->shortcut());
  entry->setShortcutContext(Qt::WidgetShortcut);  // the action itself owns the shortcut
  const auto follow = [entry, action] {
    entry->setCheckable(action->isCheckable());
    entry->setChecked(action->isChecked());
    entry->setEnabled(action->isEnabled());
    entry->setVisible(action->isVisible());
    entry->setStatusTip(action->statusTip());
    entry->setToolTip(action->toolTip());
  };
  follow();
  QObject::connect(action, &QAction::changed, entry, follow);
  QObject::connect(action, &QAction::toggled, entry, follow);
  QObject::connect(entry, &QAction::triggered, action, [action, follow] {
    action->trigger();
    follow();
  });
  menu->addAction(entry);
}

void MainWindow::BuildMenus() {
  QMenu* file = menuBar()->addMenu("&Arkiv");
  file->addActions({ActionNew, ActionOpen});
  recentMenu_ = file->addMenu("&Tidigare filer");
  file->addActions({ActionSave, ActionSaveAs});
  AddEntry(file, ActionSavePartOfFort, "Spa&ra urval till fil...");
  AddEntry(file, ActionClose, "Stän&g");
  file->addSeparator();
  file->addAction(ActionFileContent);
  file->addSeparator();
  file->addAction(ActionQuit);

  QMenu* edit = menuBar()->addMenu("&Redigera");
  edit->addActions({EditUndo1, EditRedo});
  AddEntry(edit, ActionEditCut1, "&Klipp ut");
  AddEntry(edit, ActionEditCopy1, "K&opiera");
  AddEntry(edit, ActionEditPaste1, "K&listra in");
  AddEntry(edit, ActionEditAddVBB, "Lä&gg till VBB-Excel-sida");
  AddEntry(edit, ActionEditPasteCB, "&Foga in från klippbord");
  AddEntry(edit, ActionEditPasteFromFile, "&Infoga från fil");
  edit->addAction(ActionEditInsertRow);
  AddEntry(edit, ActionEditEraseRow, "R&adera rad");
  AddEntry(edit, ActionToolsInsertStdProd, "&Std-prod");
  AddEntry(edit, ActionToolsFreeText, "Fri&text");
  edit->addAction(ActionEditMinLength);
  AddEntry(edit, ActionOwnType, "T&yper");
  AddEntry(edit, ActionMeshEdit, "&Nät");
  AddEntry(edit, ActionIntervalBar, "Int&ervall");
  edit->addAction(ActionElement);
  AddEntry(edit, ActionSparStod, "S&parstöd");
  edit->addAction(ActionCarpets);
  AddEntry(edit, ActionLatticeGirder, "S&B Balken");
  AddEntry(edit, ActionAutoSpec, "AutoFörte&ckning");

  QMenu* browse = menuBar()->addMenu("&Bläddra");
  browse->addActions({ActionBrowseFirst, ActionBrowsePrior, ActionBrowseNext, ActionBrowseLast});
  browse->addSeparator();
  browse->addActions({ActionBrowseDelete, ActionBrowseInsert});

  QMenu* window = menuBar()->addMenu("&Fönster");
  AddEntry(window, ActionWindowSide, "Ö&ver/Under");
  AddEntry(window, ActionWindowOverlap, "Öv&erlappa");

  QMenu* tools = menuBar()->addMenu("&Verktyg");
  tools->addAction(CustomizeActionBars1);
  AddEntry(tools, ActionEditCalcRadius, "&Radie");
  AddEntry(tools, ActionToolsSettings, "Al&ternativ...");
  AddEntry(tools, ActionToolsBendList, "B&ockningslista");
  AddEntry(tools, ActionToolsShowB2A, "&B2A typblad...");

  QMenu* help = menuBar()->addMenu("&Hjälp");
  AddEntry(help, ActionHelpStlSorts, "&Visa alla tillgängliga stålsorter");
  help->addAction(ActionHelpHelp);
  AddEntry(help, ActionHelpAbout, "&Om...");
}

void MainWindow::BuildToolBars() {
  QToolBar* fileBar = addToolBar("Arkiv-Toolbar");
  fileBar->setObjectName(QStringLiteral("Arkiv-Toolbar"));
  fileBar->addActions({ActionNew, ActionOpen});
  // The same recent-file list as in the menu, behind a button of its own.
  recentToolMenu_ = new QMenu("&Tidigare filer", this);
  fileBar->addAction(recentToolMenu_->menuAction());
  if (auto* button =
          qobject_cast<QToolButton*>(fileBar->widgetForAction(recentToolMenu_->menuAction())))
    button->setPopupMode(QToolButton::InstantPopup);
  fileBar->addActions({ActionSave, ActionClose, ActionSavePartOfFort});
  fileBar->addSeparator();
  fileBar->addActions({EditUndo1, EditRedo});
  fileBar->addSeparator();
  fileBar->addAction(ActionFileContent);
  fileBar->addSeparator();
  fileBar->addActions({ActionEditPasteFromFile, ActionEditPasteCB});

  QToolBar* editBar = addToolBar("Redigera-Toolbar");
  editBar->setObjectName(QStringLiteral("Redigera-Toolbar"));
  editBar->addActions({ActionMeshEdit, ActionToolsBendList, ActionToolsInsertStdProd,
                       ActionSparStod, ActionElement, ActionOwnType, ActionIntervalBar,
                       ActionToolsFreeText, ActionLatticeGirder, ActionCarpets, ActionAutoSpec});
  editBar->addSeparator();
  editBar->addAction(ActionEditMinLength);

  QToolBar* browseBar = addToolBar("Bläddra-Toolbar");
  browseBar->setObjectName(QStringLiteral("Bläddra-Toolbar"));
  browseBar->addActions({ActionBrowseFirst, ActionBrowsePrior, ActionBrowseNext, ActionBrowseLast});
  browseBar->addSeparator();
  browseBar->addActions({ActionBrowseInsert, ActionBrowseDelete});
  browseBar->addSeparator();
  browseBar->addActions({ActionEditInsertRow, ActionEditEraseRow});
  browseBar->addSeparator();
  browseBar->addActions({ActionEditCut1, ActionEditCopy1, ActionEditPaste1});
  browseBar->addSeparator();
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
  connect(document, &DocumentWindow::GridOptionsChanged, this,
          &MainWindow::ApplySettingsToDocuments);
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

DocumentWindow* MainWindow::OpenFile(const QString& name) {
  QString fileName = name;
  const bool exists = QFileInfo::exists(fileName);
  if (!exists && QFileInfo(fileName).suffix().isEmpty()) fileName += QStringLiteral(".XML");
  DocumentWindow* document = AddDocumentWindow();
  QMdiSubWindow* sub = qobject_cast<QMdiSubWindow*>(document->parentWidget());
  if (!document->OpenDocument(fileName, !exists)) {
    // The window goes without asking: nothing of it was changed.
    area_->removeSubWindow(sub);
    sub->deleteLater();
    UpdateActions();
    return nullptr;
  }
  sub->showMaximized();
  area_->setActiveSubWindow(sub);
  RememberFile(fileName);
  UpdateActions();
  return document;
}

DocumentWindow* MainWindow::NewDocument() {
  const QString name =
      DocumentWindow::kUnnamed + QString::number(area_->subWindowList().size() + 1);
  DocumentWindow* document = AddDocumentWindow();
  auto* sub = qobject_cast<QMdiSubWindow*>(document->parentWidget());
  document->OpenDocument(name, true);
  sub->showMaximized();
  area_->setActiveSubWindow(sub);
  UpdateActions();
  return document;
}

PrintChoiceDialog& MainWindow::PrintChoice() {
  if (!printChoice_) printChoice_ = new PrintChoiceDialog(messages_, store_, this);
  return *printChoice_;
}

bool MainWindow::SaveSelection() {
  DocumentWindow* document = ActiveDocument();
  if (!document) return false;
  document->StoreWorkingPage();
  bool saved = false;
  if (PrintChoice().ChoosePages(document->MeshPages(), document->Pages(),
                                QStringLiteral("Spara urval av sidor som..."))) {
    const QString name = AskSaveName();
    saved = !name.isEmpty() && SaveActiveAs(name, false, false);
  }
  document->Pages().SaveSelection.clear();
  return saved;
}

bool MainWindow::SaveActiveAs(const QString& name, bool newDocument, bool markSaved) {
  DocumentWindow* document = ActiveDocument();
  if (!document || name.isEmpty()) return false;
  QString target = name;
  const QString suffix = QFileInfo(target).suffix().toUpper();
  if (suffix.isEmpty()) {
    target += QStringLiteral(".XML");
  } else if (newDocument && suffix != QStringLiteral("XML")) {
    messages_.Show("Endast filtillägget 'XML' tillåtet på nya filer!");
    return false;
  } else if (suffix != QStringLiteral("XML") && suffix != QStringLiteral("KTX")) {
    messages_.Show("Endast filtilläggen 'KTX' och 'XML' tillåtet på nya filer!");
    return false;
  }
  target = KeepOrOfferXml(*document, target);
  if (target.isEmpty()) return false;
  if (QFileInfo::exists(target) &&
      messages_.Ask("Dokumentet existerar redan, skriv över?", false, Answer::No) != Answer::Yes)
    return false;
  if (!document->SaveDocument(target, markSaved)) return false;
  if (markSaved) RememberFile(target);
  return true;
}

void MainWindow::RememberFile(const QString& name) {
  lastFile_ = name;
  if (!recentFiles_.contains(name, Qt::CaseInsensitive)) {
    recentFiles_.prepend(name);
    while (recentFiles_.size() > kRecentPlaces) recentFiles_.removeLast();
    RebuildRecentMenus();
  }
  // The history holds the four names used last, the newest first.
  auto& history = Settings().History;
  std::vector<std::string> names{name.toStdString()};
  for (const std::string& entry : history)
    if (!entry.empty() && QString::compare(Q(entry), name, Qt::CaseInsensitive) != 0)
      names.push_back(entry);
  for (std::size_t i = 0; i < history.size(); ++i)
    history[i] = i < names.size() ? names[i] : std::string();
  Settings().LastUsedPath = history[0];
}

void MainWindow::RebuildRecentMenus() {
  for (QMenu* menu : {recentMenu_, recentToolMenu_}) {
    menu->clear();
    for (int place = 0; place < recentFiles_.size(); ++place) {
      const QString name = recentFiles_.at(place);
      QAction* entry = menu->addAction(QStringLiteral("&%1: %2").arg(place).arg(name));
      connect(entry, &QAction::triggered, this, [this, name] { OpenFile(name); });
    }
  }
}

void MainWindow::Open() {
  // A name of no existing file starts a new document, so the dialog takes any name.
  QFileDialog dialog(this);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilter(kFileFilter);
  dialog.setDirectory(FolderOf(lastFile_));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  OpenFile(dialog.selectedFiles().first());
}

QString MainWindow::AskSaveName(const QString& suggested) {
  QFileDialog dialog(this);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilter(kFileFilter);
  dialog.setDefaultSuffix(QStringLiteral("XML"));
  dialog.setDirectory(FolderOf(suggested.isEmpty() ? lastFile_ : suggested));
  if (!suggested.isEmpty()) dialog.selectFile(suggested);
  // The question about an existing file is asked by the save itself.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

bool MainWindow::SaveActive() {
  DocumentWindow* document = ActiveDocument();
  if (!document) return false;
  if (document->Caption().startsWith(DocumentWindow::kUnnamed)) {
    const QString name = AskSaveName(suggestedNames_.value(document));
    return !name.isEmpty() && SaveActiveAs(name, true);
  }
  // A KTX document that holds what KTX cannot keep may go to XML instead.
  const QString target = KeepOrOfferXml(*document, document->Caption());
  if (target.isEmpty()) return false;
  if (target != document->Caption()) return SaveActiveAs(target, false);
  if (!document->SaveDocument(QString(), true)) return false;
  lastFile_ = document->Caption();
  return true;
}

QString MainWindow::KeepOrOfferXml(DocumentWindow& document, const QString& target) {
  if (!IsKtxName(target.toStdString())) return target;
  const KtxLosses losses =
      WhatKtxDrops(document.Pages(), &document.OwnTypes(), &document.MeshPages());
  if (losses.Empty()) return target;
  const QString xml = AsXml(target);
  const QString question =
      QStringLiteral(
          "En KTX-fil sparar bara förteckningssidorna. I %1 kommer inte med:\n%2\n"
          "Spara som XML i stället (%3)?\n\n"
          "Ja: spara som XML.\nNej: spara som KTX ändå.\nAvbryt: spara inte.")
          .arg(QFileInfo(target).fileName(), LossLines(losses), QFileInfo(xml).fileName());
  switch (messages_.Ask(question.toStdString(), true, Answer::Yes)) {
    case Answer::Yes:
      return xml;
    case Answer::No:
      return target;
    case Answer::Cancel:
      break;
  }
  return {};
}

void MainWindow::SaveAs() {
  if (!ActiveDocument()) return;
  const QString name = AskSaveName();
  if (!name.isEmpty()) SaveActiveAs(name, false);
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
  for (QAction* action :
       {ActionEditMinLength,  ActionSave,         ActionClose,         ActionSaveAs,
        ActionSavePartOfFort, ActionEditCut1,     ActionEditCopy1,     ActionBrowseFirst,
        ActionBrowsePrior,    ActionBrowseNext,   ActionBrowseLast,    ActionBrowseInsert,
        ActionBrowseDelete,   ActionFileContent,  ActionEditInsertRow, ActionToolsInsertStdProd,
        ActionOwnType,        ActionMeshEdit,     ActionIntervalBar,   ActionEditCalcRadius,
        ActionToolsFreeText,  ActionEditEraseRow, ActionElement,       ActionSparStod,
        ActionToolsBendList})
    action->setEnabled(open);
  EditUndo1->setEnabled(open && document->CanUndo());
  EditRedo->setEnabled(open && document->CanRedo());
  ActionEditPaste1->setEnabled(open && clipFilled_);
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

bool MainWindow::SaveLayout(const QString& file) const {
  if (file.isEmpty()) return false;
  QFile out(file);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  const QByteArray state = saveState();
  return out.write(state) == state.size();
}

bool MainWindow::RestoreLayout(const QString& file) {
  QFile in(file);
  if (file.isEmpty() || !in.open(QIODevice::ReadOnly)) return false;
  return restoreState(in.readAll());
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

void MainWindow::HelpOnF1(QWidget* window, int topic) {
  auto* key = new QShortcut(QKeySequence(Qt::Key_F1), window);
  key->setContext(Qt::WindowShortcut);
  connect(key, &QShortcut::activated, this, [this, topic] { ShowHelp(topic); });
}

HelpWindow* MainWindow::ShowHelp(int topic) {
  if (!help_) help_ = new HelpWindow(this);
  help_->ShowTopic(topic);
  help_->show();
  help_->raise();
  return help_;
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    ShowHelp(kMainWindowTopic);
    return;
  }
  QMainWindow::keyPressEvent(event);
}

void MainWindow::ShowAbout() {
  QDialog about(this, Qt::Dialog | Qt::FramelessWindowHint);
  about.setWindowTitle(QStringLiteral("Om"));
  auto* layout = new QVBoxLayout(&about);
  auto* icon = new QLabel(&about);
  icon->setPixmap(windowIcon().pixmap(48, 48));
  layout->addWidget(icon);
  layout->addWidget(
      new QLabel(QStringLiteral("Version ") + QString::fromUtf8(ProgramVersion()), &about));
  layout->addWidget(new QLabel(QString::fromUtf8(ProgramName()), &about));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &about);
  connect(buttons, &QDialogButtonBox::accepted, &about, &QDialog::accept);
  layout->addWidget(buttons);
  about.exec();
}

void MainWindow::UseRecoveryFolder(const QString& folder, int intervalMs) {
  delete recovery_;
  recovery_ = new RecoveryCopies(folder, intervalMs, this);
  const auto windows = area_->subWindowList();
  for (QMdiSubWindow* sub : windows)
    if (auto* document = qobject_cast<DocumentWindow*>(sub->widget())) recovery_->Watch(document);
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (recoveryOffered_ || !recovery_) return;
  recoveryOffered_ = true;
  // The splash closes itself after its five ticks of 750 ms; the question comes after.
  constexpr int kAfterSplashMs = 4000;
  QTimer::singleShot(kAfterSplashMs, this, [this] { OfferRecovery(); });
}

int MainWindow::OfferRecovery() {
  if (!recovery_) return 0;
  const QList<RecoveryCopies::LeftCopy> left = recovery_->FindLeftCopies();
  if (left.isEmpty()) {
    recovery_->ReleaseLeftCopies();
    return 0;
  }
  QString names;
  for (const RecoveryCopies::LeftCopy& copy : left)
    names +=
        QStringLiteral("  %1 (kopia från %2)\n")
            .arg(copy.DocumentName.isEmpty() ? QStringLiteral("(okänt namn)") : copy.DocumentName,
                 copy.Written.toString(QStringLiteral("yyyy-MM-dd hh:mm")));
  const QString question =
      QStringLiteral(
          "Koltra avslutades inte som det skulle. Ändringar som inte hann sparas "
          "finns kvar i återställningskopior av:\n%1\n"
          "Öppna kopiorna?\n\n"
          "Ja: öppna dem som nya namnlösa dokument (filerna på disken ändras inte "
          "förrän du sparar).\nNej: radera kopiorna.\n"
          "Avbryt: behåll kopiorna till nästa start.")
          .arg(names);
  const Answer answer = messages_.Ask(question.toStdString(), true, Answer::Yes);
  int opened = 0;
  for (const RecoveryCopies::LeftCopy& copy : left) {
    if (answer == Answer::No) RecoveryCopies::RemoveLeftCopy(copy);
    if (answer != Answer::Yes) continue;
    DocumentWindow* document = OpenRecovered(copy.File, copy.DocumentName);
    if (!document) continue;  // the copy stays for the next start
    ++opened;
    // The old copy goes only once this run holds a copy of its own.
    if (recovery_->WriteCopy(document)) RecoveryCopies::RemoveLeftCopy(copy);
  }
  recovery_->ReleaseLeftCopies();
  return opened;
}

DocumentWindow* MainWindow::OpenRecovered(const QString& copy, const QString& documentName) {
  DocumentWindow* document = AddDocumentWindow();
  auto* sub = qobject_cast<QMdiSubWindow*>(document->parentWidget());
  if (!document->OpenDocument(copy, false)) {
    area_->removeSubWindow(sub);
    sub->deleteLater();
    UpdateActions();
    return nullptr;
  }
  // A new unnamed document: saving it asks for a name, so the file it came from is
  // only written over when the user says so.
  const QString caption =
      DocumentWindow::kUnnamed + QString::number(area_->subWindowList().size()) +
      QStringLiteral(" (återställd: %1)").arg(QFileInfo(documentName).fileName());
  document->TakeAsNewDocument(caption);
  if (!documentName.startsWith(DocumentWindow::kUnnamed) && !documentName.isEmpty())
    suggestedNames_.insert(document, AsXml(documentName));
  sub->showMaximized();
  area_->setActiveSubWindow(sub);
  UpdateActions();
  return document;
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
