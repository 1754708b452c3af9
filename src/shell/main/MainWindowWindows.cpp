// The windows the main window makes once per run and shows for the document in front:
// the page sum, the bend list, the mesh and shape editors, the contents overview, the
// options, the page choice, help and "Om...".
#include "shell/main/MainWindow.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <string_view>

#include "core/Settings.h"
#include "document/PageEditor.h"
#include "girders/GirderRowPlacement.h"
#include "qt/ProgramIcon.h"
#include "qt/SettingsStore.h"
#include "shell/autospec/BeamPageDialog.h"
#include "shell/carpets/CarpetImportDialog.h"
#include "shell/documentwindow/DocumentWindow.h"
#include "shell/girders/LatticeGirderDialog.h"
#include "shell/main/AboutText.h"
#include "shell/main/HelpWindow.h"
#include "shell/mesh/MeshEditor.h"
#include "shell/options/OptionsDialog.h"
#include "shell/printing/BendListWindow.h"
#include "shell/printing/ContentsOverview.h"
#include "shell/printing/PageSumWindow.h"
#include "shell/printing/PrintChoiceDialog.h"
#include "shell/rowtools/OwnTypeEditor.h"

namespace koltra {
namespace {

constexpr std::string_view kGirderNeedsItsRow =
    "SB Balken kan bara läggas in på en tom rad eller ändras på en rad med en SB-balk "
    "(typ SB eller SBE).";

// Places `sum` where it hides none of the grid of `document` in the main window `main`.
// The whole of the grid counts: its rows grow as their cells are fitted to the page.
void PlacePageSumBeside(PageSumWindow& sum, const QWidget& main, DocumentWindow& document) {
  QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  const QTableView& grid = document.Grid();
  const QScreen* screen = main.screen();
  sum.PlaceBeside(main.frameGeometry(), QRect(grid.mapToGlobal(QPoint(0, 0)), grid.size()),
                  screen ? screen->availableGeometry() : main.frameGeometry());
}

}  // namespace

void MainWindow::ShowPageSum(DocumentWindow* document, const SchedulePage& page) {
  if (document != ActiveDocument() || !Settings().ShowPageSum) return;
  if (!pageSumWindow_) {
    pageSumWindow_ = new PageSumWindow(store_, this);
    // It shows figures only; the keys stay with the window being worked in.
    pageSumWindow_->setAttribute(Qt::WA_ShowWithoutActivating);
  }
  pageSumWindow_->ShowPage(page);
  if (isVisible() && !pageSumWindow_->isVisible()) {
    // Without a stored place it goes where it hides none of the grid: placed at once and
    // again when a document window just opened has been laid out.
    if (!pageSumWindow_->HasPlace()) {
      PlacePageSumBeside(*pageSumWindow_, *this, *document);
      QTimer::singleShot(0, pageSumWindow_, [this, shown = QPointer<DocumentWindow>(document)] {
        if (shown) PlacePageSumBeside(*pageSumWindow_, *this, *shown);
      });
    }
    pageSumWindow_->show();
  }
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

void MainWindow::AddBeamPage() {
  DocumentWindow* document = ActiveDocument();
  if (!document) return;
  if (!beamPage_) beamPage_ = new BeamPageDialog(this);
  document->AddBeamPage(*beamPage_);
  // The template file the dialog remembers is kept at once, as every setting is.
  if (store_) store_->WriteSettingsValues(Settings());
  UpdateActions();
}

void MainWindow::ImportCarpets() {
  DocumentWindow* document = ActiveDocument();
  if (!document) return;
  if (!carpetImport_) carpetImport_ = new CarpetImportDialog(messages_, this);
  document->ImportCarpets(*carpetImport_);
  UpdateActions();
}

void MainWindow::EditGirder() {
  DocumentWindow* document = ActiveDocument();
  if (!document) return;
  if (!girderDialog_) girderDialog_ = new LatticeGirderDialog(this);
  if (!document->EditGirder(*girderDialog_)) {
    // The window opened on no other row: a command that does nothing says why.
    const PageEditor& editor = document->Editor();
    const int row = editor.Active.row >= 1 ? editor.Active.row : 1;
    if (!OpensGirderWindow(editor.Page.Row(row))) messages_.Show(kGirderNeedsItsRow);
  }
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

PrintChoiceDialog& MainWindow::PrintChoice() {
  if (!printChoice_) printChoice_ = new PrintChoiceDialog(messages_, store_, this);
  return *printChoice_;
}

HelpWindow* MainWindow::ShowHelp(int topic) {
  HelpWindow* help = HelpOwnedBy(HelpOwner());
  help->ShowTopic(topic);
  return help;
}

HelpWindow* MainWindow::ShowHelpPage(const QString& page) {
  HelpWindow* help = HelpOwnedBy(HelpOwner());
  help->ShowPage(page);
  return help;
}

QWidget* MainWindow::HelpOwner() {
  // A modal window takes all input but that of its own windows: the help must be one
  // of them to be scrolled and closed while the modal one is open.
  QWidget* modal = QApplication::activeModalWidget();
  return modal && modal != help_ ? modal : this;
}

HelpWindow* MainWindow::HelpOwnedBy(QWidget* owner) {
  if (!help_) {
    help_ = new HelpWindow(owner);
  } else if (help_->parentWidget() != owner) {
    help_->setParent(owner, Qt::Window);
  }
  help_->show();
  help_->raise();
  help_->activateWindow();
  return help_;
}

void MainWindow::ShowAbout() {
  QDialog about(this);
  about.setWindowTitle(QStringLiteral("Om"));
  auto* layout = new QVBoxLayout(&about);
  auto* icon = new QLabel(&about);
  icon->setPixmap(QPixmap::fromImage(DrawProgramIcon(64)));
  layout->addWidget(icon);
  auto* text = new QLabel(AboutText(), &about);
  text->setObjectName(QStringLiteral("AboutText"));
  text->setTextFormat(Qt::RichText);
  layout->addWidget(text);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &about);
  connect(buttons, &QDialogButtonBox::accepted, &about, &QDialog::accept);
  layout->addWidget(buttons);
  about.exec();
}

}  // namespace koltra
