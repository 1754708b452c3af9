// The main window's clipboard: cut, copy and paste of cell blocks through its clipboard
// page, and text from other programs through the system clipboard.
#include "shell/main/MainWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QTableView>

#include "shell/documentwindow/DocumentWindow.h"

namespace koltra {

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

}  // namespace koltra
