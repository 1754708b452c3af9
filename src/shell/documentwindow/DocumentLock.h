// The lock file that marks a document open in an editor: an empty file beside it named
// after the whole file name and ".LCK" ("doc.KTX.LCK"), so that doc.KTX and doc.XML
// are locked apart. A second opener is warned and may open anyway.
#pragma once

#include <QString>

#include "core/UserMessages.h"

namespace koltra {

class DocumentLock {
 public:
  // The lock of `file`.
  static QString LockName(const QString& file);
  // The lock earlier versions made for every file of a stem ("doc.LCK"); honoured
  // when it is there, never made.
  static QString SharedLockName(const QString& file);
  // Whether `file` is locked. With `ask` the user may open it anyway ("Öppna
  // objektet"), which deletes the lock; "Lyckades ej ta bort låsfilen!" when that fails.
  static bool IsLocked(const QString& file, bool ask, UserMessages& messages);
  static bool CreateLock(const QString& file);
  static bool RemoveLock(const QString& file);
};

}  // namespace koltra
