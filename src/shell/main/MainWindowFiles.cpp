// The main window's file commands: open, new, save, save as, save a selection of pages,
// the question before a KTX file leaves something out, inserting another file's pages,
// and the recent files.
#include "shell/main/MainWindow.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <string>
#include <vector>

#include "core/Settings.h"
#include "document/KtxLosses.h"
#include "qt/SettingsStore.h"
#include "shell/common/QtText.h"
#include "shell/documentwindow/DocumentWindow.h"
#include "shell/documentwindow/InsertPagesDialogs.h"
#include "shell/printing/PrintChoiceDialog.h"

namespace koltra {

namespace {

// The filter texts are also compared with the dialog's chosen filter in WithChosenSuffix, so a
// change to this text must leave the two in step.
const QString kXmlFilter = QStringLiteral("Koltra XML-fil (*.XML)");
const QString kKtxFilter = QStringLiteral("Koltra textfil (*.KTX)");
// The ";;" separator makes the dialog offer both filters as separate choices, with the XML one
// listed first.
const QString kFileFilter = kXmlFilter + QStringLiteral(";;") + kKtxFilter;

// An empty name gives an empty folder instead of a folder worked out from an empty path, so
// callers can test the result with isEmpty.
QString FolderOf(const QString& file) {
  return file.isEmpty() ? QString() : QFileInfo(file).absolutePath();
}

// A bare name takes the extension of the file type chosen in the dialog.
QString WithChosenSuffix(const QString& name, const QString& chosenFilter) {
  // A name that already has any suffix is returned unchanged, even an unknown one like "plan.txt";
  // SaveActiveAs turns such names down later.
  if (!QFileInfo(name).suffix().isEmpty()) return name;
  // Any filter other than the KTX one, including an empty one, gives XML; for example "plan" with
  // the KTX filter chosen becomes "plan.KTX".
  return name + (chosenFilter == kKtxFilter ? QStringLiteral(".KTX") : QStringLiteral(".XML"));
}

// The lines of what a KTX file leaves out, for the question before such a save.
QString LossLines(const KtxLosses& losses) {
  QString lines;
  // Each kind of loss adds one line only when it has names, so an empty KtxLosses gives an empty
  // string; KeepOrOfferXml asks its question only when something is lost.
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

QString MainWindow::AsXml(const QString& file) {
  const QFileInfo info(file);
  // completeBaseName drops only the last suffix and the folder is kept, so "/a/b.v2.KTX" becomes
  // "/a/b.v2.XML".
  return info.dir().filePath(info.completeBaseName() + QStringLiteral(".XML"));
}

DocumentWindow* MainWindow::OpenFile(const QString& name) {
  QString fileName = name;
  // The new-document flag passed to OpenDocument comes from the name as typed, before the suffix
  // is added; a missing bare "plan" is opened as the new document "plan.XML".
  const bool exists = QFileInfo::exists(fileName);
  if (!exists && QFileInfo(fileName).suffix().isEmpty()) fileName += QStringLiteral(".XML");
  DocumentWindow* document = AddDocumentWindow();
  // The sub-window is found through the document's parent so that it can be taken out of the area
  // on failure or be shown on success.
  QMdiSubWindow* sub = qobject_cast<QMdiSubWindow*>(document->parentWidget());
  if (!document->OpenDocument(fileName, !exists)) {
    // The window goes without asking: nothing of it was changed.
    area_->removeSubWindow(sub);
    // deleteLater defers deletion until control returns to the event loop; this call can come from
    // a recent-files menu entry's own signal.
    sub->deleteLater();
    UpdateActions();
    return nullptr;
  }
  sub->showMaximized();
  area_->setActiveSubWindow(sub);
  // Only a name that opened goes into the recent files and the history.
  RememberFile(fileName);
  UpdateActions();
  return document;
}

DocumentWindow* MainWindow::NewDocument() {
  // The number is one more than the windows already open; with two open, the new one gets kUnnamed
  // followed by "3".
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

bool MainWindow::SaveSelection() {
  DocumentWindow* document = ActiveDocument();
  if (!document) return false;
  // The page on screen is stored first so the choice and the save both see its latest edits.
  document->StoreWorkingPage();
  bool saved = false;
  if (PrintChoice().ChoosePages(document->MeshPages(), document->Pages(),
                                QStringLiteral("Spara urval av sidor som..."))) {
    const QString name = AskSaveName();
    // markSaved false: a selection is a side copy, so the document keeps its own file and change
    // state and the name does not enter the history.
    saved = !name.isEmpty() && SaveActiveAs(name, false, false);
  }
  // The selection is cleared whether the save succeeded, failed or was cancelled, so a later
  // ordinary save writes all pages again.
  document->Pages().SaveSelection.clear();
  return saved;
}

bool MainWindow::SaveActiveAs(const QString& name, bool newDocument, bool markSaved) {
  DocumentWindow* document = ActiveDocument();
  if (!document || name.isEmpty()) return false;
  QString target = name;
  // The suffix is compared in upper case, so "a.ktx" counts as KTX. A new document may only become
  // XML; an existing one may become XML or KTX, and any other suffix is refused.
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
  // The target may come back as its XML twin, or empty when the user cancels.
  target = KeepOrOfferXml(*document, target);
  if (target.isEmpty()) return false;
  // The overwrite question comes after the XML offer so it concerns the file actually written; its
  // default answer is No.
  if (QFileInfo::exists(target) &&
      messages_.Ask("Dokumentet existerar redan, skriv över?", false, Answer::No) != Answer::Yes)
    return false;
  if (!document->SaveDocument(target, markSaved)) return false;
  if (markSaved) RememberFile(target);
  return true;
}

void MainWindow::RememberFile(const QString& name) {
  lastFile_ = name;
  // A name already in the menu list, in any letter case, keeps its place and the menus are not
  // rebuilt; only the settings history below moves it to the front.
  if (!recentFiles_.contains(name, Qt::CaseInsensitive)) {
    recentFiles_.prepend(name);
    while (recentFiles_.size() > kRecentPlaces) recentFiles_.removeLast();
    RebuildRecentMenus();
  }
  // The history holds the four names used last, the newest first.
  auto& history = Settings().History;
  // The list starts with the new name, followed by the old entries without blanks or
  // case-insensitive copies of that name. It is written back into the history's fixed size and
  // padded with empty strings, so history [B, A, "", ""] with A remembered becomes [A, B, "", ""].
  std::vector<std::string> names{name.toStdString()};
  for (const std::string& entry : history)
    if (!entry.empty() &&
        QString::compare(QString::fromStdString(entry), name, Qt::CaseInsensitive) != 0)
      names.push_back(entry);
  for (std::size_t i = 0; i < history.size(); ++i)
    history[i] = i < names.size() ? names[i] : std::string();
  Settings().LastUsedPath = history[0];
  // Kept at once: a program that is killed still offers the file next time.
  if (store_) store_->WriteHistory(Settings());
}

void MainWindow::RebuildRecentMenus() {
  // Both the menu-bar and the toolbar lists are rebuilt from the same names.
  for (QMenu* menu : {recentMenu_, recentToolMenu_}) {
    menu->clear();
    for (int place = 0; place < recentFiles_.size(); ++place) {
      const QString name = recentFiles_.at(place);
      // Places count from 0, and the "&" makes each digit the entry's keyboard shortcut.
      QAction* entry = menu->addAction(QStringLiteral("&%1: %2").arg(place).arg(name));
      // The name is captured by value, so each entry opens its own file even after recentFiles_
      // changes.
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
  // With no suggestion, the folder comes from the active document, then the last file, then the
  // home folder.
  dialog.setDirectory(StartFolder(QString()));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  OpenFile(dialog.selectedFiles().first());
}

QString MainWindow::AskSaveName(const QString& suggested) {
  QFileDialog dialog(this);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilter(kFileFilter);
  dialog.setDirectory(StartFolder(suggested));
  // A suggested name is preselected as well as its folder.
  if (!suggested.isEmpty()) dialog.selectFile(suggested);
  // The question about an existing file is asked by the save itself.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  // An empty result means cancel; every caller treats it as "do not save".
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return WithChosenSuffix(dialog.selectedFiles().first(), dialog.selectedNameFilter());
}

QString MainWindow::StartFolder(const QString& suggested) const {
  // A suggested name decides the folder even when that folder does not exist.
  if (!suggested.isEmpty()) return FolderOf(suggested);
  // The active document's own folder, when it came from a file.
  if (DocumentWindow* document = ActiveDocument()) {
    const QFileInfo file(document->Caption());
    // An unnamed caption is not an absolute path, so it falls through to the last file.
    if (file.isAbsolute() && file.dir().exists()) return file.absolutePath();
  }
  if (!lastFile_.isEmpty() && QFileInfo(FolderOf(lastFile_)).isDir()) return FolderOf(lastFile_);
  return QDir::homePath();
}

bool MainWindow::SaveActive() {
  DocumentWindow* document = ActiveDocument();
  if (!document) return false;
  if (document->Caption().startsWith(DocumentWindow::kUnnamed)) {
    // A name suggested for a recovered document is offered; with no entry, value gives an empty
    // string and the dialog starts without a name.
    const QString name = AskSaveName(suggestedNames_.value(document));
    return !name.isEmpty() && SaveActiveAs(name, true);
  }
  // A KTX document that holds what KTX cannot keep may go to XML instead.
  const QString target = KeepOrOfferXml(*document, document->Caption());
  if (target.isEmpty()) return false;
  // A switch to XML goes through SaveActiveAs, so an existing XML file is asked about before it is
  // overwritten.
  if (target != document->Caption()) return SaveActiveAs(target, false);
  if (!document->SaveDocument(QString(), true)) return false;
  // A plain save updates the last file but leaves the recent lists and the history as they are.
  lastFile_ = document->Caption();
  return true;
}

QString MainWindow::KeepOrOfferXml(DocumentWindow& document, const QString& target) {
  // A name that is not KTX, or a KTX save that loses nothing, goes through unchanged without a
  // question.
  if (!IsKtxName(target.toStdString())) return target;
  const KtxLosses losses =
      WhatKtxDrops(document.Pages(), &document.OwnTypes(), &document.MeshPages());
  if (losses.Empty()) return target;
  QString xml = AsXml(target);
  const QString question =
      QStringLiteral(
          "En KTX-fil sparar bara förteckningssidorna. I %1 kommer inte med:\n%2\n"
          "Spara som XML i stället (%3)?\n\n"
          "Ja: spara som XML.\nNej: spara som KTX ändå.\nAvbryt: spara inte.")
          .arg(QFileInfo(target).fileName(), LossLines(losses), QFileInfo(xml).fileName());
  // Yes is the default, so the safe choice is to keep everything by saving as XML.
  switch (messages_.Ask(question.toStdString(), true, Answer::Yes)) {
    case Answer::Yes:
      return xml;
    case Answer::No:
      return target;
    case Answer::Cancel:
      break;
  }
  // An empty name tells every caller to stop without saving.
  return {};
}

void MainWindow::SaveAs() {
  if (!ActiveDocument()) return;
  const QString name = AskSaveName();
  if (!name.isEmpty()) SaveActiveAs(name, false);
}

void MainWindow::AskInsertFromFile() {
  if (!ActiveDocument()) return;
  const QString name =
      QFileDialog::getOpenFileName(this, QString(), StartFolder(QString()), kFileFilter);
  // isFile also turns away folders and names that no longer exist.
  if (!name.isEmpty() && QFileInfo(name).isFile()) InsertFromFile(name);
}

bool MainWindow::InsertFromFile(const QString& name) {
  DocumentWindow* document = ActiveDocument();
  if (!document) return false;
  const bool wasOn = ActionEditMinLength->isChecked();
  // The minimum-length check is off while the pages come in. Afterwards it is set back to the menu
  // action's state, whether or not the insertion succeeded.
  document->SetMinimumLengthCheck(false);
  InsertPagesWindows windows(messages_, document);
  const bool inserted = document->InsertFromFile(name, &windows);
  document->SetMinimumLengthCheck(wasOn);
  UpdateActions();
  return inserted;
}

}  // namespace koltra
