/*
 * Reports how far a print run has come and turns Ctrl+C into a cancel request. The constructor
 * checks whether standard error is a terminal, clears the shared interrupt flag and installs its
 * handler, keeping the previous one. SheetStarting records each sheet and redraws the count line.
 * The run polls CancelRequested, and the destructor puts the old handler back.
 */
#include "TerminalProgress.h"

#include <unistd.h>

#include <cstdio>

namespace koltra::cli {
namespace {

// The signal handler only sets this flag; the object reads it later in CancelRequested.
volatile std::sig_atomic_t interrupted = 0;

extern "C" void NoteInterrupt(int) {
  interrupted = 1;
}

}  // namespace

TerminalProgress::TerminalProgress() : terminal_(::isatty(STDERR_FILENO) == 1) {
  // Cleared so that a Ctrl+C from an earlier run does not cancel this one.
  interrupted = 0;
  previousHandler_ = std::signal(SIGINT, NoteInterrupt);
}

TerminalProgress::~TerminalProgress() {
  // std::signal returns SIG_ERR when installing failed, and that is no handler to restore, so the
  // default is set instead.
  std::signal(SIGINT, previousHandler_ == SIG_ERR ? SIG_DFL : previousHandler_);
  // The line of the count gives way to what is written next.
  if (terminal_ && sheet_ > 0) std::fputs("\n", stderr);
}

void TerminalProgress::SheetStarting(int sheet, int sheetCount) {
  sheet_ = sheet;
  sheetCount_ = sheetCount;
  // "\r" returns to the start of the line, so each sheet's count overwrites the last.
  if (terminal_) std::fprintf(stderr, "\rkoltra-cli: blad %d av %d", sheet, sheetCount);
}

bool TerminalProgress::CancelRequested() {
  // Latched: once an interrupt is seen, every later call returns true.
  if (interrupted != 0) cancelled_ = true;
  return cancelled_;
}

}  // namespace koltra::cli
