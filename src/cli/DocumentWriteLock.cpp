#include "DocumentWriteLock.h"

#include <unistd.h>

#include <thread>

#include "StderrMessages.h"

namespace koltra::cli {
namespace {

constexpr std::chrono::milliseconds kPoll{25};

// Who keeps the lock, for the message: the holder it names, or the file that names
// no one.
std::string HolderText(const std::string& lockFile, const DocumentLockFile::Holder& holder) {
  if (holder.Known) return DocumentLockFile::HolderLine(holder);
  return "(Låsfilen " + lockFile + " säger inte vem som har låst.)";
}

}  // namespace

bool DocumentWriteLock::Take(const std::string& file) {
  const auto giveUp = std::chrono::steady_clock::now() + kWait;
  int unlockedMisses = 0;
  while (true) {
    if (lock_.TryTake(file)) return true;
    const std::vector<std::string> locks = DocumentLockFile::ExistingLocks(file);
    if (locks.empty()) {
      // No lock is there, yet none could be made; once more in case a holder was just
      // leaving, then without one.
      if (++unlockedMisses >= 2) return true;
      continue;
    }
    std::string liveLock;
    DocumentLockFile::Holder liveHolder;
    for (const std::string& lock : locks) {
      const DocumentLockFile::Holder holder = DocumentLockFile::ReadHolder(lock);
      // A lock whose program stopped without taking it away goes; the next round
      // makes ours. One that cannot go keeps the document as a live one does.
      if (DocumentLockFile::IsLeftBehind(holder) && ::unlink(lock.c_str()) == 0) continue;
      if (liveLock.empty()) {
        liveLock = lock;
        liveHolder = holder;
      }
    }
    if (liveLock.empty()) continue;
    if (std::chrono::steady_clock::now() >= giveUp) {
      PrintError(file + " är låst och skrevs inte. " + HolderText(liveLock, liveHolder));
      return false;
    }
    std::this_thread::sleep_for(kPoll);
  }
}

}  // namespace koltra::cli
