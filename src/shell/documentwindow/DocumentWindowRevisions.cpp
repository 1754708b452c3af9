// The document window's part in comparing versions: the page of a change shown with its
// cells marked, and the revision letters set on many pages as one undo step.
//
// The page undo history holds one page at a time, so the marking is a step of its own
// beside it: what it set on each page (RevisionMarks) is set or taken back field by
// field. Marking and undoing it drop the page history; a page step is therefore always
// newer than the marking and is undone first.
#include <QTableView>

#include "shell/common/MessageWindow.h"
#include "shell/documentwindow/DocumentWindow.h"
#include "shell/documentwindow/PageGridModel.h"

namespace koltra {

bool DocumentWindow::CanUndo() const {
  return undo_.CanUndo() || revisionStep_ == RevisionStep::Done;
}

bool DocumentWindow::CanRedo() const {
  return undo_.CanRedo() || (revisionStep_ == RevisionStep::Undone && !undo_.CanUndo());
}

bool DocumentWindow::ShowChanges(const PageComparison& page) {
  EndCellEdit();
  int index = 0;
  if (!pages_.FindPage(page.FortNo, index, true)) return false;
  GotoPage(index);
  if (pages_.CurrentIndex() != index) return false;
  model_->MarkChanges(page);
  for (const RowChange& row : page.Rows) {
    if (row.Status == ChangeStatus::Removed) continue;
    grid_->scrollTo(model_->index(row.Row - 1, 0));
    break;
  }
  return true;
}

void DocumentWindow::DropChangeMarks() {
  if (!model_->KeepChangeMarks) model_->ClearChangeMarks();
}

bool DocumentWindow::MarkRevisions(const RevisionMarks& marks) {
  EndCellEdit();
  SyncActiveCell();
  editor_.StorePage();
  if (ApplyRevisionMarks(marks, pages_, true) == 0) return false;
  revisionMarks_ = marks;
  revisionStep_ = RevisionStep::Done;
  ShowRevisionStep();
  return true;
}

bool DocumentWindow::StepRevisionMarks(bool forward) {
  if (revisionStep_ != (forward ? RevisionStep::Undone : RevisionStep::Done)) return false;
  // Redo is gone once the user has changed a page since the undo.
  if (forward && undo_.CanUndo()) return false;
  editor_.StorePage();
  ApplyRevisionMarks(revisionMarks_, pages_, forward);
  revisionStep_ = forward ? RevisionStep::Done : RevisionStep::Undone;
  ShowRevisionStep();
  return true;
}

void DocumentWindow::ShowRevisionStep() {
  // The page on screen takes its letters; its older snapshots would take them back.
  const GridCell active = editor_.Active;
  editor_.TakeCurrentPage();
  editor_.Active = active;
  editor_.Modified = true;
  undo_.DropHistory();
  messagePanel_->Clear();
  PageShown();
}

}  // namespace koltra
