// The lock file of a document.
#include "shell/documentwindow/DocumentLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace koltra {

namespace {

const char* const kLockQuestion =
    "Objektet är låst. Detta kan ha tre orsaker:\n"
    "1) En annan användare är inne i objektet.\n"
    "2) Du har själv öppnat objektet i ett annat fönster.\n"
    "3) Programmet har avslutats på ett felaktigt sätt (eller \n"
    "hängt sig)\n"
    "\n"
    "Om du är säker på att ingen annan användare (eller du \n"
    "själv) redigerar \n"
    "filen kan du öppna den i alla fall.";

}  // namespace

QString DocumentLock::LockName(const QString& file) {
  return file + QStringLiteral(".LCK");
}

QString DocumentLock::SharedLockName(const QString& file) {
  const QFileInfo info(file);
  return info.dir().filePath(info.completeBaseName() + QStringLiteral(".LCK"));
}

bool DocumentLock::IsLocked(const QString& file, bool ask, UserMessages& messages) {
  // The lock of one stem for all its files, as earlier versions made it, may be another
  // editor's lock on this very file: it counts too.
  QStringList locks;
  for (const QString& lock : {LockName(file), SharedLockName(file)})
    if (QFile::exists(lock) && !locks.contains(lock)) locks << lock;
  if (locks.isEmpty()) return false;
  if (!ask) return true;
  // "Avbryt utan att öppna" is the default; "Öppna objektet" is the yes.
  if (messages.AskChoice("Låst fil", kLockQuestion, "Öppna objektet", "Avbryt utan att öppna",
                         Answer::No) != Answer::Yes)
    return true;
  bool removed = true;
  for (const QString& lock : locks) removed = QFile::remove(lock) && removed;
  if (removed) return false;
  messages.Show("Lyckades ej ta bort låsfilen!");
  return true;
}

bool DocumentLock::CreateLock(const QString& file) {
  QFile lock(LockName(file));
  return lock.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

bool DocumentLock::RemoveLock(const QString& file) {
  return QFile::remove(LockName(file));
}

}  // namespace koltra
