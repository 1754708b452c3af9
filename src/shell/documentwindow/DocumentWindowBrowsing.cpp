// Browsing the document window's pages: going to a page, the keys and the page list that
// do it, and storing the working page back into the document.
#include "shell/documentwindow/DocumentWindow.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QMetaObject>

#include "shell/documentwindow/GotoPageDialog.h"

namespace koltra {

void DocumentWindow::GotoPage(int index) {
  EndCellEdit();
  if (index < 1) {
    GotoPageDialog chooser(this);
    index = chooser.ChoosePage(pages_);
    if (index < 1) return;
  }
  if (index == pages_.CurrentIndex()) return;
  DropChangeMarks();
  if (!editor_.GotoPage(index)) return;
  // The whole page is on screen (grid, head, page sum) before anything is said about it.
  PageShown();
  ShowReport(editor_.Report, true);
}

void DocumentWindow::BrowseFirst() {
  GotoPage(1);
}
void DocumentWindow::BrowsePrior() {
  if (pages_.CurrentIndex() > 1) GotoPage(pages_.CurrentIndex() - 1);
}
void DocumentWindow::BrowseNext() {
  GotoPage(pages_.CurrentIndex() + 1);
}
void DocumentWindow::BrowseLast() {
  GotoPage(pages_.PageCount());
}

void DocumentWindow::StoreWorkingPage() {
  EndCellEdit();
  editor_.StorePage();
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
  // A page list that takes a new size lays its numbers out anew, and the scroll
  // position it had is then as good as any: the current page is brought back into view
  // once the list has settled.
  if (watched == pageList_ && event->type() == QEvent::Resize) {
    QMetaObject::invokeMethod(
        pageList_,
        [list = pageList_] {
          if (QListWidgetItem* current = list->currentItem()) list->scrollToItem(current);
        },
        Qt::QueuedConnection);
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

}  // namespace koltra
