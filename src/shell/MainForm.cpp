// The main window: actions, menus, the document area and the file commands.
#include "shell/MainForm.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include "shell/DocumentWindow.h"
#include "shell/MessageBoxMessages.h"

namespace koltra {

namespace {

const QString kFileFilter = QStringLiteral("Koltra XML-fil (*.XML);;Koltra textfil (*.KTX)");

// Dialogs start in the last file's folder; with no last file the empty folder leaves the choice to
// the dialog.
QString FolderOf(const QString& file) {
  return file.isEmpty() ? QString() : QFileInfo(file).absolutePath();
}

}  // namespace

// ownMessages_ is declared before messages_, so it is built first and messages_ can bind to it
// when no sink is given; reversing the declarations would bind to an empty pointer.
TMainForm::TMainForm(UserMessages* messages, QWidget* parent)
    : QMainWindow(parent),
      ownMessages_(messages ? nullptr : std::make_unique<TMessageBoxMessages>(this)),
      messages_(messages ? *messages : *ownMessages_) {
  setWindowTitle(QStringLiteral("Koltra"));
  // area_ must exist before BuildActions, which connects ActionClose to it.
  area_ = new QMdiArea(this);
  setCentralWidget(area_);
  BuildActions();
  BuildMenus();
  // Creates the status bar, where the actions' status tips appear.
  statusBar();
  connect(area_, &QMdiArea::subWindowActivated, this, [this] { UpdateActions(); });
  UpdateActions();
}

TMainForm::~TMainForm() = default;

QAction* TMainForm::MakeAction(const QString& caption, const QKeySequence& shortcut,
                               const QString& hint) {
  auto* action = new QAction(caption, this);
  if (!shortcut.isEmpty()) action->setShortcut(shortcut);
  action->setStatusTip(hint);
  action->setToolTip(hint);
  return action;
}

void TMainForm::BuildActions() {
  ActionNew = MakeAction("&Nytt", QKeySequence(Qt::CTRL | Qt::Key_N), "Skapa nytt Koltradokument");
  ActionOpen =
      MakeAction("&Öppna", QKeySequence(Qt::CTRL | Qt::Key_O), "Öppna befintligt Koltradokument");
  ActionSave = MakeAction("&Spara", QKeySequence(Qt::CTRL | Qt::Key_S), "Spara till fil");
  ActionSaveAs = MakeAction("S&para som...", {}, "Spara aktuellt dokument till annat namn");
  ActionClose = MakeAction("S&täng", {}, "Stäng aktuellt dokument");
  ActionQuit = MakeAction("&Avsluta", {}, "Avsluta programmet");
  EditUndo1 = MakeAction("&Ångra", QKeySequence(Qt::CTRL | Qt::Key_Z), "Ångra senaste redigering");
  EditRedo = MakeAction("&Upprepa", QKeySequence(Qt::CTRL | Qt::Key_Y),
                        "Återställ senaste \"ångra\"");
  ActionBrowseFirst = MakeAction("&Första sida", QKeySequence(Qt::CTRL | Qt::Key_PageUp),
                                 "Visa första sida i förteckningen");
  ActionBrowsePrior = MakeAction("Före&gående sida", QKeySequence(Qt::Key_PageUp),
                                 "Visa föregående sida i förteckningen");
  ActionBrowseNext =
      MakeAction("&Nästa sida", QKeySequence(Qt::Key_PageDown), "Visa nästa sida i förteckningen");
  ActionBrowseLast = MakeAction("&Sista sida", QKeySequence(Qt::CTRL | Qt::Key_PageDown),
                                "Visa sista sida i förteckningen");

  connect(ActionNew, &QAction::triggered, this, [this] { NewDocument(); });
  connect(ActionOpen, &QAction::triggered, this, &TMainForm::Open);
  connect(ActionSave, &QAction::triggered, this, &TMainForm::Save);
  connect(ActionSaveAs, &QAction::triggered, this, &TMainForm::SaveAs);
  // Closing the active subwindow sends its document a close event, which asks the save question.
  connect(ActionClose, &QAction::triggered, area_, &QMdiArea::closeActiveSubWindow);
  connect(ActionQuit, &QAction::triggered, this, &QWidget::close);
  // Each document command acts on the active document, and not at all without one.
  auto onDocument = [this](QAction* action, void (TDocumentWindow::*command)()) {
    connect(action, &QAction::triggered, this, [this, command] {
      if (TDocumentWindow* document = ActiveDocument()) (document->*command)();
      UpdateActions();
    });
  };
  onDocument(ActionBrowseFirst, &TDocumentWindow::BrowseFirst);
  onDocument(ActionBrowsePrior, &TDocumentWindow::BrowsePrior);
  onDocument(ActionBrowseNext, &TDocumentWindow::BrowseNext);
  onDocument(ActionBrowseLast, &TDocumentWindow::BrowseLast);
  // Undo and Redo return bool, so they do not fit onDocument's member type and get their own
  // lambdas.
  connect(EditUndo1, &QAction::triggered, this, [this] {
    if (TDocumentWindow* document = ActiveDocument()) document->Undo();
    UpdateActions();
  });
  connect(EditRedo, &QAction::triggered, this, [this] {
    if (TDocumentWindow* document = ActiveDocument()) document->Redo();
    UpdateActions();
  });
}

void TMainForm::BuildMenus() {
  QMenu* file = menuBar()->addMenu("&Arkiv");
  file->addActions({ActionNew, ActionOpen, ActionSave, ActionSaveAs, ActionClose});
  file->addSeparator();
  file->addAction(ActionQuit);
  QMenu* edit = menuBar()->addMenu("&Redigera");
  edit->addActions({EditUndo1, EditRedo});
  QMenu* browse = menuBar()->addMenu("&Bläddra");
  browse->addActions({ActionBrowseFirst, ActionBrowsePrior, ActionBrowseNext, ActionBrowseLast});

  // Tool bars share the menu actions, so enabling an action affects both places.
  QToolBar* fileBar = addToolBar("Arkiv-Toolbar");
  fileBar->addActions({ActionNew, ActionOpen, ActionSave, ActionClose});
  fileBar->addSeparator();
  fileBar->addActions({EditUndo1, EditRedo});
  QToolBar* browseBar = addToolBar("Bläddra-Toolbar");
  browseBar->addActions({ActionBrowseFirst, ActionBrowsePrior, ActionBrowseNext, ActionBrowseLast});
}

TDocumentWindow* TMainForm::ActiveDocument() const {
  QMdiSubWindow* sub = area_->activeSubWindow();
  // activeSubWindow is null while the main window lacks focus; the last entry of the activation
  // history is the most recently active window.
  if (!sub) {
    // Without focus (a window in the background) the last window counts as active.
    const auto list = area_->subWindowList(QMdiArea::ActivationHistoryOrder);
    if (list.isEmpty()) return nullptr;
    sub = list.last();
  }
  return qobject_cast<TDocumentWindow*>(sub->widget());
}

TDocumentWindow* TMainForm::AddDocumentWindow() {
  // The document is created without a parent; addSubWindow wraps it in a QMdiSubWindow, which
  // callers reach through parentWidget(). Deleting on close frees both, and destroyed refreshes
  // the actions after the last window goes.
  auto* document = new TDocumentWindow(messages_);
  QMdiSubWindow* sub = area_->addSubWindow(document);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  connect(document, &TDocumentWindow::StateChanged, this, [this] { UpdateActions(); });
  connect(document, &QObject::destroyed, this, [this] { UpdateActions(); });
  return document;
}

TDocumentWindow* TMainForm::OpenFile(const QString& name) {
  QString fileName = name;
  const bool exists = QFileInfo::exists(fileName);
  // ".XML" is added only to a missing name without extension: a missing "PROJ" becomes new
  // "PROJ.XML", while a missing "PROJ.KTX" starts a new document under that name.
  if (!exists && QFileInfo(fileName).suffix().isEmpty()) fileName += QStringLiteral(".XML");
  TDocumentWindow* document = AddDocumentWindow();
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
  // Only a successful open moves the dialogs' start folder.
  lastFile_ = fileName;
  UpdateActions();
  return document;
}

TDocumentWindow* TMainForm::NewDocument() {
  // Counted before the window is added: with two documents open the new one is "NAMNLÖS3".
  const QString name = TDocumentWindow::kUnnamed + QString::number(area_->subWindowList().size() + 1);
  TDocumentWindow* document = AddDocumentWindow();
  auto* sub = qobject_cast<QMdiSubWindow*>(document->parentWidget());
  document->OpenDocument(name, true);
  sub->showMaximized();
  area_->setActiveSubWindow(sub);
  UpdateActions();
  return document;
}

bool TMainForm::SaveActiveAs(const QString& name, bool newDocument) {
  TDocumentWindow* document = ActiveDocument();
  if (!document || name.isEmpty()) return false;
  QString target = name;
  // The suffix is compared upper-cased, so "a.ktx" counts as KTX: accepted for Save As, refused
  // for a new document; a name without suffix gets ".XML".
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
  // An existing file is written over only on Yes, with No suggested.
  if (QFileInfo::exists(target) &&
      messages_.Ask("Dokumentet existerar redan, skriv över?", false, Answer::No) != Answer::Yes)
    return false;
  if (!document->SaveDocument(target, true)) return false;
  lastFile_ = target;
  return true;
}

void TMainForm::Open() {
  const QString name = QFileDialog::getOpenFileName(this, QString(), FolderOf(lastFile_), kFileFilter);
  if (!name.isEmpty()) OpenFile(name);
}

QString TMainForm::AskSaveName() {
  QFileDialog dialog(this);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilter(kFileFilter);
  // The dialog adds XML when the user types a name without extension.
  dialog.setDefaultSuffix(QStringLiteral("XML"));
  dialog.setDirectory(FolderOf(lastFile_));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

void TMainForm::Save() {
  TDocumentWindow* document = ActiveDocument();
  if (!document) return;
  // A document without a file goes through the dialog and may only become XML; one with a file
  // saves to it.
  if (document->Caption().startsWith(TDocumentWindow::kUnnamed)) {
    const QString name = AskSaveName();
    if (!name.isEmpty()) SaveActiveAs(name, true);
  } else if (document->SaveDocument(QString(), true)) {
    // The caption of a document with a file is its file name, as OpenFile and SaveActiveAs set it.
    lastFile_ = document->Caption();
  }
}

void TMainForm::SaveAs() {
  if (!ActiveDocument()) return;
  const QString name = AskSaveName();
  // newDocument false lets an existing document be saved as KTX.
  if (!name.isEmpty()) SaveActiveAs(name, false);
}

void TMainForm::UpdateActions() {
  TDocumentWindow* document = ActiveDocument();
  const bool open = document != nullptr;
  for (QAction* action : {ActionSave, ActionSaveAs, ActionClose, ActionBrowseFirst,
                          ActionBrowsePrior, ActionBrowseNext, ActionBrowseLast})
    action->setEnabled(open);
  // open is tested first, so document is never dereferenced when null; New, Open and Quit stay
  // enabled throughout.
  EditUndo1->setEnabled(open && document->CanUndo());
  EditRedo->setEnabled(open && document->CanRedo());
}

void TMainForm::closeEvent(QCloseEvent* event) {
  // Each document asks its own save question, the last first; one refusal keeps the
  // program open.
  const auto windows = area_->subWindowList(QMdiArea::CreationOrder);
  // Newest first; close() runs each document's closeEvent and returns false on refusal, and
  // documents closed before that refusal stay closed.
  for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
    if (!(*it)->close()) {
      event->ignore();
      return;
    }
  }
  event->accept();
}

}  // namespace koltra
