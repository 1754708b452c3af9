// The lock file that marks a document open in an editor: a file beside it named after the
// whole file name and ".LCK" ("doc.KTX.LCK"), so that doc.KTX and doc.XML are locked
// apart. It is made exclusively, so that of two editors opening a document at the same
// moment only one holds it, and it names its holder (user, host, process, time).
// A second opener is warned and may open anyway; a lock that an editor of the same user
// on the same machine left when it stopped is recognised, and the user may take it over.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include "core/UserMessages.h"

namespace koltra {

class DocumentLock {
 public:
  // Who holds a lock, as its file says.
  struct Holder {
    QString User;
    QString Host;
    qint64 ProcessId = 0;
    QDateTime Time;  // UTC
    // False for a file that names no holder: the empty lock of earlier versions, or
    // anything unreadable. Such a lock counts as another user's.
    bool Known = false;
  };

  DocumentLock() = default;
  // A lock still held goes with its object.
  ~DocumentLock();
  DocumentLock(const DocumentLock&) = delete;
  DocumentLock& operator=(const DocumentLock&) = delete;
  DocumentLock(DocumentLock&& other) noexcept;
  // Gives up the lock held before taking over `other`'s.
  DocumentLock& operator=(DocumentLock&& other) noexcept;

  // The lock of `file`.
  static QString LockName(const QString& file);
  // The lock earlier versions made for every file of a stem ("doc.LCK"); honoured
  // when it is there, never made.
  static QString SharedLockName(const QString& file);

  // Whether `file` is locked. With `ask` the user may clear the lock: one that an
  // editor of this user and machine left when it stopped is offered to be taken over
  // ("Ja"/"Nej"); any other may be opened anyway ("Öppna objektet"). Either deletes the
  // lock; "Lyckades ej ta bort låsfilen!" when that fails.
  static bool IsLocked(const QString& file, bool ask, UserMessages& messages);

  // Makes the lock of `file` for this editor when no lock of it is there; never asks.
  bool TryTake(const QString& file);
  // Takes the lock of `file`, asking as IsLocked does while another holds it. False when
  // the user leaves the lock to its holder. True also when no lock file can be made
  // beside the document (a folder that cannot be written) and none is there: the
  // document opens without a lock, and Held() is false.
  bool Take(const QString& file, UserMessages& messages);
  // Deletes the lock file, unless another editor has taken it over since.
  void Release();
  bool Held() const { return !file_.isEmpty(); }
  // The document whose lock is held; empty when none is.
  const QString& File() const { return file_; }

  // This editor as a lock names it, now.
  static Holder ThisEditor();
  // The text of a lock file that names `holder`.
  static QByteArray HolderText(const Holder& holder);
  // Who holds the lock file `lockFile`.
  static Holder ReadHolder(const QString& lockFile);
  // A lock of this user on this machine whose editor no longer runs.
  static bool IsLeftBehind(const Holder& holder);
  // "(Låst av USER på HOST, process PID, TIME.)", the holder as the questions name it.
  static QString HolderLine(const Holder& holder);
  // The lock files of `file` that are there: its own and the shared one of its stem.
  static QStringList ExistingLocks(const QString& file);

 private:
  enum class Made { Yes, Exists, NotPossible };
  // Creates the lock file of `file` exclusively, naming this editor.
  Made Make(const QString& file);
  // Asks whether `locks` may go and deletes them when the user says so; true when they
  // are gone.
  static bool AskToClear(const QStringList& locks, UserMessages& messages);

  QString file_;
  QByteArray written_;  // what this object wrote into the lock file
};

}  // namespace koltra
