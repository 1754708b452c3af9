// How far a long print run has come, on a terminal: "sheet 12 of 1000" on standard
// error (only when it is a terminal, so that scripts and logs get no noise), and
// Ctrl+C stops the run after the sheet being drawn instead of killing the program
// halfway through its file.
#pragma once

#include <csignal>

#include "output/SchedulePrint.h"

namespace koltra::cli {

class TerminalProgress : public PrintProgress {
 public:
  // Takes over Ctrl+C (SIGINT) until destroyed.
  TerminalProgress();
  ~TerminalProgress() override;
  TerminalProgress(const TerminalProgress&) = delete;
  TerminalProgress& operator=(const TerminalProgress&) = delete;

  void SheetStarting(int sheet, int sheetCount) override;
  bool CancelRequested() override;

  // Whether Ctrl+C ended the run, and the sheets drawn by then.
  bool Cancelled() const { return cancelled_; }
  int SheetsStarted() const { return sheet_; }
  int SheetCount() const { return sheetCount_; }

 private:
  bool terminal_ = false;
  bool cancelled_ = false;
  int sheet_ = 0;
  int sheetCount_ = 0;
  void (*previousHandler_)(int) = SIG_DFL;
};

}  // namespace koltra::cli
