// What the windows that print have in common: the system print dialog, the save dialog
// of a PDF file, and a run of sheets shown on a progress bar while "Avbryt" can be
// pressed between sheets.
#pragma once

#include <QDialog>
#include <QString>

#include "output/SchedulePrint.h"

class QPrinter;
class QProgressBar;
class QWidget;

namespace koltra {

// A window that runs sheets to a printer or a PDF file. While a run goes on, "Avbryt",
// Escape and closing the window only ask the run to stop before its next sheet.
class PrintRunDialog : public QDialog {
  Q_OBJECT

 public:
  using QDialog::QDialog;
  bool IsRunning() const { return running_; }
  void reject() override;

 protected:
  void closeEvent(QCloseEvent* event) override;

  bool running_ = false;
  bool cancelRequested_ = false;
};

// The system print dialog for `printer`, without page ranges or a selection; true to print.
bool AskSystemPrinter(QPrinter& printer, QWidget* parent);
// The save dialog of a PDF file ("PDF-fil (*.pdf)", asking before a file is written over),
// starting in `folder`; empty when cancelled.
QString AskPdfFileName(QWidget* parent, const QString& folder);

// The folder of the file used last; empty when there is none.
QString LastUsedFolder();

// Shows "Sida k av n" on `bar` before each sheet and answers, after letting the window
// take its clicks, whether `cancelRequested` has been set.
class ProgressBarRun : public PrintProgress {
 public:
  ProgressBarRun(QProgressBar& bar, const bool& cancelRequested)
      : bar_(bar), cancelRequested_(cancelRequested) {}
  void SheetStarting(int sheet, int sheetCount) override;
  bool CancelRequested() override;

 private:
  QProgressBar& bar_;
  const bool& cancelRequested_;
};

}  // namespace koltra
