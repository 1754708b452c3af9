// The main window's actions, shared by the six menus and the three tool bars, what each
// triggers, and the file that keeps the tool bar layout.
#include "shell/main/MainWindow.h"

#include <QAction>
#include <QFile>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include "core/SteelCatalogue.h"
#include "shell/common/GradeListWindow.h"
#include "shell/documentwindow/DocumentWindow.h"
#include "shell/main/CustomizeDialog.h"
#include "shell/main/WindowStacking.h"
#include "shell/printing/DocumentPreview.h"
#include "shell/printing/TypeSheetWindow.h"

namespace koltra {

// Makes an action owned by the main window, so it lives as long as the window. The hint is both
// the status tip and the tool tip. With an empty hint, the tool tip falls back to the caption with
// every '&' removed, so "S&para som..." shows as "Spara som...".
QAction* MainWindow::MakeAction(const QString& caption, const QKeySequence& shortcut,
                                const QString& hint) {
  auto* action = new QAction(caption, this);
  // An empty sequence, passed as {}, leaves the action without a shortcut.
  if (!shortcut.isEmpty()) action->setShortcut(shortcut);
  action->setStatusTip(hint);
  // remove() works in place, so it runs on a copy of the const caption.
  action->setToolTip(hint.isEmpty() ? QString(caption).remove(QLatin1Char('&')) : hint);
  return action;
}

// Creates each action once; menus, tool bars and connections then share these same objects. It has
// to run before ConnectActions, BuildMenus and BuildToolBars, because AddEntry reads an action's
// text and would dereference a null pointer.
void MainWindow::BuildActions() {
  // Turns a modifier-plus-key combination into a one-key sequence; for example, Qt::CTRL |
  // Qt::Key_N gives Ctrl+N.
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
  // The action is checkable and starts checked. Its toggled handler is connected later, in
  // ConnectActions, so setting this first state reaches no document window.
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
  // The browse keys are Ctrl+PageUp and Ctrl+PageDown for the first and last page, and plain
  // PageUp and PageDown for the page before and after.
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
}

// Connects each action's triggered signal to a window method, to an area slot or to a command of
// the active document; the minimum-length action uses toggled instead. area_ must already exist,
// since Close, Overlap and the toggled handler use it.
void MainWindow::ConnectActions() {
  connect(ActionNew, &QAction::triggered, this, [this] { NewDocument(); });
  connect(ActionOpen, &QAction::triggered, this, &MainWindow::Open);
  connect(ActionSave, &QAction::triggered, this, &MainWindow::SaveActive);
  connect(ActionSaveAs, &QAction::triggered, this, &MainWindow::SaveAs);
  // Closes whichever sub window is active in the area; QMdiArea does nothing when none is active.
  connect(ActionClose, &QAction::triggered, area_, &QMdiArea::closeActiveSubWindow);
  // Goes through QWidget::close, so quitting passes through closeEvent just as closing the frame
  // window does.
  connect(ActionQuit, &QAction::triggered, this, &QWidget::close);
  connect(ActionWindowSide, &QAction::triggered, this, [this] { StackSubWindows(*area_); });
  connect(ActionWindowOverlap, &QAction::triggered, area_, &QMdiArea::cascadeSubWindows);
  connect(ActionHelpHelp, &QAction::triggered, this, [this] { ShowHelp(0); });
  connect(ActionHelpAbout, &QAction::triggered, this, &MainWindow::ShowAbout);
  // Each document command acts on the active document, and not at all without one.
  auto onDocument = [this](QAction* action, auto command) {
    // The member pointer is captured by value, so each action gets its own lambda that resolves
    // the active document at trigger time. UpdateActions runs even when no document is open, so
    // the enabled states catch up after every command, for example after an undo.
    connect(action, &QAction::triggered, this, [this, command] {
      if (DocumentWindow* document = ActiveDocument()) (document->*command)();
      UpdateActions();
    });
  };
  // Connects MinLengthOn before the page command. Qt calls slots in the order they were connected,
  // so the option is back on before the document browses.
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
  // The grade list window is made on first use as a child of the main window; later triggers reuse
  // the same window.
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
  connect(ActionAutoSpec, &QAction::triggered, this, &MainWindow::AddBeamPage);
  connect(ActionCarpets, &QAction::triggered, this, &MainWindow::ImportCarpets);
  connect(ActionLatticeGirder, &QAction::triggered, this, &MainWindow::EditGirder);
  // Made lazily, like the grade list, with the window's message sink and settings store (which may
  // be null).
  connect(ActionToolsShowB2A, &QAction::triggered, this, [this] {
    if (!typeSheet_) typeSheet_ = new TypeSheetWindow(messages_, store_, this);
    typeSheet_->ShowSheet();
  });
  onDocument(ActionToolsInsertStdProd, &DocumentWindow::PutStdProduct);
  onDocument(ActionElement, &DocumentWindow::PutElementHeading);
  connect(ActionToolsBendList, &QAction::triggered, this, &MainWindow::ShowBendList);
  connect(ActionSavePartOfFort, &QAction::triggered, this, &MainWindow::SaveSelection);
  // Only tool bars that are direct children of the main window are handed over, so tool bars
  // inside document windows stay out. The dialog runs modally and is destroyed when exec returns.
  connect(CustomizeActionBars1, &QAction::triggered, this, [this] {
    CustomizeDialog dialog(findChildren<QToolBar*>(Qt::FindDirectChildrenOnly), this);
    dialog.exec();
  });
  connect(ActionFileContent, &QAction::triggered, this, &MainWindow::ShowContentsOverview);
  // Without an active document nothing happens; otherwise PutFreeText is called with 0.
  connect(ActionToolsFreeText, &QAction::triggered, this, [this] {
    if (DocumentWindow* document = ActiveDocument()) document->PutFreeText(0);
  });
  // Inserting or deleting a page switches the minimum-length option on first, like the browse
  // commands, even when no document is open.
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
  // toggled fires on every change of the check mark, whether it comes from the menu or the tool
  // bar. The new state is pushed to each document window open in the area; sub windows holding
  // another kind of widget fail the cast and are skipped.
  connect(ActionEditMinLength, &QAction::toggled, this, [this](bool on) {
    for (QMdiSubWindow* sub : area_->subWindowList())
      if (auto* document = qobject_cast<DocumentWindow*>(sub->widget()))
        document->SetMinimumLengthCheck(on);
  });
}

// A menu entry of `action`. Where the menu gives the entry a caption of its own (an
// access letter of its own), the entry is a stand-in that follows the action's state
// and triggers it.
static void AddEntry(QMenu* menu, QAction* action, const QString& caption = {}) {
  // With no caption of its own, or the same text, the action itself goes into the menu and shares
  // every state with the tool bars.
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

// Builds the six menus. Entries that need a different access letter go through AddEntry; for
// example, the close action "S&täng" appears in the file menu as "Stän&g". Must run after
// BuildActions.
void MainWindow::BuildMenus() {
  QMenu* file = menuBar()->addMenu("&Arkiv");
  file->addActions({ActionNew, ActionOpen});
  // The recent-files submenu starts empty; RecentMenu hands it out to whatever lists the names.
  recentMenu_ = file->addMenu("&Tidigare filer");
  file->addActions({ActionSave, ActionSaveAs});
  AddEntry(file, ActionSavePartOfFort, "Spa&ra urval till fil...");
  AddEntry(file, ActionClose, "Stän&g");
  file->addSeparator();
  file->addAction(ActionFileContent);
  // "Förhandsgranska…": the active document's schedule sheets as they would print. It
  // needs a document as the contents overview does, and follows that action's state.
  QAction* preview = MakeAction("&Förhandsgranska…", {}, "Visa dokumentets sidor som de skrivs ut");
  // Its enabled state is copied once now and again on every changed signal of ActionFileContent,
  // so it follows the contents overview action.
  preview->setEnabled(ActionFileContent->isEnabled());
  connect(ActionFileContent, &QAction::changed, preview,
          [this, preview] { preview->setEnabled(ActionFileContent->isEnabled()); });
  connect(preview, &QAction::triggered, this, [this] {
    if (DocumentWindow* document = ActiveDocument()) {
      // Called before Pages() is read, so the preview sees the document after its working page has
      // been stored.
      document->StoreWorkingPage();
      PreviewDocumentPages(document->Pages(), this);
    }
  });
  file->addAction(preview);
  AddExportEntries(file);
  file->addSeparator();
  AddComparisonEntries(file);
  file->addSeparator();
  file->addAction(ActionQuit);

  // Undo, redo, insert row, the minimum-length option, element and carpets go in directly. The
  // minimum-length entry is therefore the checkable action itself and shares its check mark with
  // the tool bar.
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

  // The menu lists delete before insert, while the browse tool bar lists insert before delete.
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

// Each tool bar gets an object name because saveState and restoreState in SaveLayout and
// RestoreLayout match tool bars by that name. Renaming one means a layout file written before the
// rename no longer places that bar.
void MainWindow::BuildToolBars() {
  QToolBar* fileBar = addToolBar("Arkiv-Toolbar");
  fileBar->setObjectName(QStringLiteral("Arkiv-Toolbar"));
  fileBar->addActions({ActionNew, ActionOpen});
  // The same recent-file list as in the menu, behind a button of its own.
  recentToolMenu_ = new QMenu("&Tidigare filer", this);
  fileBar->addAction(recentToolMenu_->menuAction());
  // The cast guards the case where the tool bar gives no tool button for that action. InstantPopup
  // opens the list on a single click, because the menu action runs no command of its own.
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

// Writes the bytes of QMainWindow::saveState. Returns false for an empty name, a file that cannot
// be opened, or a short write. Truncate removes the tail of a longer older layout.
bool MainWindow::SaveLayout(const QString& file) const {
  if (file.isEmpty()) return false;
  QFile out(file);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  const QByteArray state = saveState();
  return out.write(state) == state.size();
}

// Reads the whole file into restoreState, which returns false for data it does not recognise. An
// empty name fails before anything is opened.
bool MainWindow::RestoreLayout(const QString& file) {
  QFile in(file);
  if (file.isEmpty() || !in.open(QIODevice::ReadOnly)) return false;
  return restoreState(in.readAll());
}

}  // namespace koltra
