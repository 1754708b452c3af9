#include "DocumentWriteLock.h"

#include <QFile>
#include <thread>

#include "StderrMessages.h"

namespace koltra::cli {
namespace {

constexpr std::chrono::milliseconds kPoll{25};

// Who keeps the lock, for the message: the holder it names, or the file that names
// no one.
std::string HolderText(const QString& lockFile, const DocumentLock::Holder& holder) {
  if (holder.Known) return DocumentLock::HolderLine(holder).toStdString();
  return "(Låsfilen " + QFile::encodeName(lockFile).toStdString() +
         " säger inte vem som har låst.)";
}

}  // namespace

bool DocumentWriteLock::Take(const std::string& file) {
  const QString name = QFile::decodeName(QByteArray::fromStdString(file));
  const auto giveUp = std::chrono::steady_clock::now() + kWait;
  int unlockedMisses = 0;
  while (true) {
    if (lock_.TryTake(name)) return true;
    const QStringList locks = DocumentLock::ExistingLocks(name);
    if (locks.isEmpty()) {
      // No lock is there, yet none could be made; once more in case a holder was just
      // leaving, then without one.
      if (++unlockedMisses >= 2) return true;
      continue;
    }
    QString liveLock;
    DocumentLock::Holder liveHolder;
    for (const QString& lock : locks) {
      const DocumentLock::Holder holder = DocumentLock::ReadHolder(lock);
      // A lock whose program stopped without taking it away goes; the next round
      // makes ours. One that cannot go keeps the document as a live one does.
      if (DocumentLock::IsLeftBehind(holder) && QFile::remove(lock)) continue;
      if (liveLock.isEmpty()) {
        liveLock = lock;
        liveHolder = holder;
      }
    }
    if (liveLock.isEmpty()) continue;
    if (std::chrono::steady_clock::now() >= giveUp) {
      PrintError(file + " är låst och skrevs inte. " + HolderText(liveLock, liveHolder));
      return false;
    }
    std::this_thread::sleep_for(kPoll);
  }
}

}  // namespace koltra::cli
