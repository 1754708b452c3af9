// The main window's recovery copies: the copies of changed documents it keeps, and the
// offer, once after start, to open what a crashed editor left.
#include "shell/main/MainWindow.h"

#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QShowEvent>
#include <QTimer>

#include "shell/documentwindow/DocumentWindow.h"
#include "shell/main/RecoveryCopies.h"

namespace koltra {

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

}  // namespace koltra
