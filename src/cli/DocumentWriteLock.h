// The lock a command holds on a document it writes, from before it reads its input
// until the file is written: the editor's own lock file ("doc.XML.LCK"), so that a
// document open in an editor is never written over behind its back, and of two
// commands writing one document the second reads what the first wrote.
#pragma once

#include <chrono>
#include <string>

#include "qt/DocumentLockFile.h"

namespace koltra::cli {

class DocumentWriteLock {
 public:
  // How long a command waits for another one to finish with the document.
  static constexpr std::chrono::milliseconds kWait{5000};

  // Takes the lock of `file`. A lock that a stopped program of this user and machine
  // left is taken over; one of a running holder is waited for, then the command gives
  // up: false, with a message naming the holder on standard error. When no lock can be
  // made beside the file (a folder that cannot be written) and none is there, the
  // command goes on without one, as the editor opens such a document.
  bool Take(const std::string& file);

 private:
  DocumentLockFile lock_;
};

}  // namespace koltra::cli
