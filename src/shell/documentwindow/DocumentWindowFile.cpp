// The document window's document and its file: opening, saving, the question before
// closing, the lock, recomputing every page, inserting the pages of another file, the
// page of a batch of standard beams from a template document, and the pages of the
// carpets of a carpet designer file.
#include "shell/documentwindow/DocumentWindow.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <exception>
#include <string>
#include <utility>

#include "carpets/CarpetImport.h"
#include "core/Settings.h"
#include "document/HeadEditing.h"
#include "document/InsertPages.h"
#include "qt/DocumentLock.h"
#include "shapes/ShapeCatalogue.h"
#include "shell/autospec/BeamPageDialog.h"
#include "shell/carpets/CarpetImportDialog.h"
#include "shell/common/MessageWindow.h"
#include "shell/documentwindow/InsertPagesDialogs.h"

namespace koltra {

// A window that goes without being closed (the program ends) still gives up its lock:
// the lock goes with the window's member.
DocumentWindow::~DocumentWindow() = default;

bool DocumentWindow::OpenDocument(const QString& name, bool newDocument) {
  const std::string fileName = name.toStdString();
  // The file is locked before it is read: of two editors opening it at once, only one
  // reads it without a question.
  DocumentLock lock;
  if (!newDocument && !lock.Take(name, messages_)) return false;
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
      if (ok && pages_.PageCount() == 0) {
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
  if (newDocument && !name.startsWith(kUnnamed)) lock.TryTake(name);
  lock_ = std::move(lock);
  headEdits_[kHeadFortNo]->setFocus();
  return true;
}

bool DocumentWindow::SaveDocument(const QString& name, bool markSaved) {
  const QString ownName = QString::fromStdString(pages_.FileName);
  const bool otherFile = !name.isEmpty() && name != ownName;
  // The document's new name is locked before its file is written; a copy only asks.
  DocumentLock newLock;
  if (otherFile &&
      (markSaved ? !newLock.Take(name, messages_) : DocumentLock::IsLocked(name, true, messages_)))
    return false;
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
    revisionStep_ = RevisionStep::None;
    pages_.FileName = target;
    if (!name.isEmpty()) SetCaption(name);
    const QString savedName = QString::fromStdString(target);
    if (otherFile) {
      lock_ = std::move(newLock);  // the old name's lock goes
    } else if (lock_.File() != savedName) {
      lock_.TryTake(savedName);
    }
  }
  UpdateStatus();
  emit StateChanged();
  return true;
}

void DocumentWindow::TakeAsNewDocument(const QString& caption) {
  lock_.Release();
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

void DocumentWindow::closeEvent(QCloseEvent* event) {
  if (!SaveQuery()) {
    event->ignore();
    return;
  }
  lock_.Release();
  event->accept();
}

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

bool DocumentWindow::InsertFromFile(const QString& name, InsertPagesDialogs* dialogs) {
  if (DocumentLock::IsLocked(name, true, messages_)) return false;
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

bool DocumentWindow::AddBeamPage(BeamPageDialog& dialog) {
  EndCellEdit();
  if (editor_.Modified) editor_.StorePage();
  if (!dialog.AddPage(pages_, &ownTypes_)) return false;
  // The new page is the current one: it goes on screen computed as after opening.
  UseOwnShapes();
  editor_.TakeCurrentPage();
  editor_.ShowPage(pages_.CurrentIndex());
  editor_.Modified = true;
  FillShapeAndMeshLists();
  PageShown();
  ShowReport(editor_.Report, true);
  return true;
}

bool DocumentWindow::ImportCarpets(CarpetImportDialog& dialog) {
  messages_.Show("This function shall not be used in Koltra, only in Vemta!");
  EndCellEdit();
  if (editor_.Modified) editor_.StorePage();
  const bool chosen = dialog.Execute() && dialog.Project() != nullptr;
  int added = 0;
  if (chosen) {
    added =
        AddCarpetPages(pages_, *dialog.Project(), dialog.ChosenCarpets(), dialog.Choices()).added;
  }
  dialog.Release();
  // A carpet not designed yet adds no page; when none came the document stays as it was.
  if (added > 0) {
    // The document's last page goes on screen computed as after opening.
    editor_.TakeCurrentPage();
    editor_.ShowPage(pages_.CurrentIndex());
    editor_.Modified = true;
    PageShown();
    ShowReport(editor_.Report, true);
  }
  return chosen;
}

}  // namespace koltra
