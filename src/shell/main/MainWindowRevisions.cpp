// The file menu's comparison of the active document with another version of it: "Jämför
// med…" a chosen file, "Jämför med sparad version" its own file, the comparison window
// wired to the document compared, and "Markera ändringar".
#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <memory>

#include "document/HeadEditing.h"
#include "revisions/RevisionMarking.h"
#include "shell/documentwindow/DocumentWindow.h"
#include "shell/documentwindow/PageGridModel.h"
#include "shell/main/MainWindow.h"
#include "shell/revisions/ComparedVersions.h"
#include "shell/revisions/ComparisonWindow.h"

namespace koltra {
namespace {

// Both letter cases are listed for file systems that match case, and "Alla filer" lets any file be
// tried.
const QString kDocumentFilter =
    QStringLiteral("Koltra-dokument (*.XML *.xml *.KTX *.ktx);;Alla filer (*)");

QString Counted(int count, const char* one, const char* many) {
  // Only a count of exactly 1 takes the singular: "1 rad", "0 rader", "3 rader".
  return QStringLiteral("%1 %2").arg(count).arg(QString::fromUtf8(count == 1 ? one : many));
}

}  // namespace

void MainWindow::AddComparisonEntries(QMenu* file) {
  ActionCompareWith = MakeAction(QStringLiteral("Jämför med…"), {},
                                 QStringLiteral("Visa vad som ändrats jämfört med en annan fil"));
  // It needs a document as the contents overview does, and follows its state.
  ActionCompareWith->setEnabled(ActionFileContent->isEnabled());
  // QAction::changed fires on every property change, including enabled, so this entry follows the
  // contents overview's state from then on.
  connect(ActionFileContent, &QAction::changed, ActionCompareWith,
          [this] { ActionCompareWith->setEnabled(ActionFileContent->isEnabled()); });
  connect(ActionCompareWith, &QAction::triggered, this, &MainWindow::AskCompareWith);
  ActionCompareSaved =
      MakeAction(QStringLiteral("Jämför med sparad version"), {},
                 QStringLiteral("Visa vad som ändrats sedan dokumentet senast sparades"));
  connect(ActionCompareSaved, &QAction::triggered, this, &MainWindow::CompareWithSavedVersion);
  file->addActions({ActionCompareWith, ActionCompareSaved});
  UpdateActions();
}

void MainWindow::AskCompareWith() {
  if (!ActiveDocument()) return;
  QFileDialog dialog(this, QStringLiteral("Jämför med"));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // Unlike Open, only an existing file is accepted, since a comparison needs something to read.
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilter(kDocumentFilter);
  dialog.setDirectory(StartFolder(QString()));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  CompareActiveWith(dialog.selectedFiles().first());
}

bool MainWindow::CompareWithSavedVersion() {
  DocumentWindow* document = ActiveDocument();
  if (!document) return false;
  // The saved version is the file the pages were read from, not the caption; the check below needs
  // both a real name and a file on disk.
  const QString file = QString::fromStdString(document->Pages().FileName);
  if (document->Caption().startsWith(DocumentWindow::kUnnamed) || !QFileInfo(file).isFile()) {
    messages_.Show(
        "Dokumentet har ingen sparad version att jämföra med. Spara det först, så visar "
        "\"Jämför med sparad version\" sedan vad du ändrat.");
    return false;
  }
  return CompareActiveWith(file);
}

bool MainWindow::CompareActiveWith(const QString& name) {
  DocumentWindow* document = ActiveDocument();
  if (!document) return false;
  auto versions = std::make_unique<ComparedVersions>(messages_);
  // The old version is read before anything changes, so a failed read leaves the window and the
  // marks as they were.
  if (!versions->ReadOld(name.toStdString())) return false;
  document->StoreWorkingPage();
  versions->CompareWith(document->Pages(), &document->OwnTypes());
  // The window and its three connections are made only once; later comparisons reuse them.
  if (!comparison_) {
    comparison_ = new ComparisonWindow(messages_, store_, this);
    connect(comparison_, &ComparisonWindow::PageChosen, this, [this](int page) {
      // Both are checked so a choice made after the document or its versions are gone does
      // nothing.
      if (!comparedDocument_ || !comparison_->Versions()) return;
      ShowComparedDocument();
      comparedDocument_->ShowChanges(
          comparison_->Versions()->Comparison().Pages[static_cast<std::size_t>(page)]);
    });
    connect(comparison_, &ComparisonWindow::KeepMarksChanged, this, [this](bool keep) {
      if (comparedDocument_) comparedDocument_->GridModel().KeepChangeMarks = keep;
    });
    connect(comparison_, &ComparisonWindow::MarkRequested, this, &MainWindow::MarkChanges);
  }
  if (comparedDocument_ && comparedDocument_ != document)
    comparedDocument_->GridModel().ClearChangeMarks();
  comparedDocument_ = document;
  // The old destroyed-connection is dropped so that only the current document's closing hides the
  // window.
  disconnect(comparedClosed_);
  comparedClosed_ = connect(document, &QObject::destroyed, comparison_, &QWidget::hide);
  document->GridModel().KeepChangeMarks = comparison_->KeepMarksBox()->isChecked();
  // The window takes ownership of the versions.
  comparison_->Show(std::move(versions));
  return true;
}

void MainWindow::ShowComparedDocument() {
  if (!comparedDocument_) return;
  if (auto* sub = qobject_cast<QMdiSubWindow*>(comparedDocument_->parentWidget()))
    area_->setActiveSubWindow(sub);
  comparedDocument_->UseOwnShapes();
}

bool MainWindow::MarkChanges() {
  ComparedVersions* versions = comparison_ ? comparison_->Versions() : nullptr;
  DocumentWindow* document = comparedDocument_;
  if (!document || !versions) return false;
  // The marks are set where the user sees them, and the engine computes with the
  // compared document's shapes.
  ShowComparedDocument();
  // The marks go on the document as it stands now, which may have changed since.
  document->StoreWorkingPage();
  // The comparison is redone on the current pages, and Refill brings the window's list up to date
  // before the marks are planned from it.
  versions->CompareWith(document->Pages(), &document->OwnTypes());
  comparison_->Refill();
  const RevisionMarks marks =
      PlanRevisionMarks(versions->Comparison(), versions->NewVersion(), TodayHeadDate());
  if (marks.Empty()) {
    messages_.Show("Det finns inga ändringar att markera.");
    return false;
  }
  const QString question =
      QStringLiteral(
          "Markera ändringar: %1 på %2 får ny revisionsbokstav, och sidornas \"Rev\" och "
          "\"Rev dat\" sätts. Vill du fortsätta?")
          .arg(Counted(marks.RowCount(), "rad", "rader"),
               Counted(static_cast<int>(marks.Pages.size()), "sida", "sidor"));
  if (messages_.Ask(question.toStdString(), false, Answer::Yes) != Answer::Yes) return false;
  const bool marked = document->MarkRevisions(marks);
  UpdateActions();
  return marked;
}

}  // namespace koltra
