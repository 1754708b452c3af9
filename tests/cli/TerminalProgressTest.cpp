// Ctrl+C during a long print run stops the run between sheets instead of killing
// the program, and gives the signal back when the run is over.
#include <gtest/gtest.h>

#include <csignal>

#include "TerminalProgress.h"

namespace koltra::cli {
namespace {

TEST(TerminalProgressTest, CtrlCStopsTheRunBetweenSheetsAndIsGivenBackAfterIt) {
  static volatile std::sig_atomic_t seenAfter = 0;
  const auto previous = std::signal(SIGINT, [](int) { seenAfter = 1; });
  {
    TerminalProgress progress;
    progress.SheetStarting(1, 3);
    EXPECT_FALSE(progress.CancelRequested());
    std::raise(SIGINT);  // the program lives on
    EXPECT_TRUE(progress.CancelRequested());
    EXPECT_TRUE(progress.Cancelled());
    EXPECT_EQ(progress.SheetsStarted(), 1);
    EXPECT_EQ(seenAfter, 0);
  }
  std::raise(SIGINT);
  EXPECT_EQ(seenAfter, 1);
  std::signal(SIGINT, previous);
}

}  // namespace
}  // namespace koltra::cli
