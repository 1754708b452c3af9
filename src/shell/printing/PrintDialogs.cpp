// The print and PDF dialogs and the progress of a run.
#include "shell/printing/PrintDialogs.h"

#include "core/Settings.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>

namespace koltra {

// While a run goes on, Escape and "Avbryt" only set cancelRequested_, which ProgressBarRun reads
// between sheets. The window stays open until the run ends.
void PrintRunDialog::reject() {
  if (running_) {
    cancelRequested_ = true;
    return;
  }
  QDialog::reject();
}

// Ignoring the event keeps the window open during a run; the close counts only as a stop request.
void PrintRunDialog::closeEvent(QCloseEvent* event) {
  if (running_) {
    cancelRequested_ = true;
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

bool AskSystemPrinter(QPrinter& printer, QWidget* parent) {
  QPrintDialog dialog(&printer, parent);
  // Page ranges and selection are turned off because the pages to print are chosen before this
  // dialog.
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
  return dialog.exec() == QDialog::Accepted;
}

QString AskPdfFileName(QWidget* parent, const QString& folder) {
  QFileDialog dialog(parent, QStringLiteral("Spara PDF-fil"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(QStringLiteral("pdf"));
  dialog.setNameFilter(QStringLiteral("PDF-fil (*.pdf)"));
  // False means an existing file is not written over without asking.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
  if (!folder.isEmpty()) dialog.setDirectory(folder);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
  return dialog.selectedFiles().first();
}

QString LastUsedFolder() {
  const std::string& last = Settings().LastUsedPath;
  // absolutePath of the file gives the folder it lies in.
  return last.empty() ? QString() : QFileInfo(QString::fromStdString(last)).absolutePath();
}

void ProgressBarRun::SheetStarting(int sheet, int sheetCount) {
  // The range is set again for every sheet; sheet 2 of 5 puts the bar at 2/5 with the text "Sida 2
  // av 5".
  bar_.setRange(0, sheetCount);
  bar_.setValue(sheet);
  bar_.setFormat(QStringLiteral("Sida %1 av %2").arg(sheet).arg(sheetCount));
  // Lets the bar repaint and lets an "Avbryt" click reach reject before the sheet is drawn.
  QCoreApplication::processEvents();
}

bool ProgressBarRun::CancelRequested() {
  QCoreApplication::processEvents();
  return cancelRequested_;
}

}  // namespace koltra
