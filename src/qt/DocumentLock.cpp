// The lock file of a document: made exclusively, naming its holder.
#include "qt/DocumentLock.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <limits>
#include <utility>
#include <vector>

namespace koltra {

namespace {

// One line a sentence: the dialog wraps the lines to its own width.
const char* const kLockQuestion =
    "Objektet är låst. Detta kan ha tre orsaker:\n"
    "1) En annan användare är inne i objektet.\n"
    "2) Du har själv öppnat objektet i ett annat fönster.\n"
    "3) Programmet har avslutats på ett felaktigt sätt (eller hängt sig)\n"
    "\n"
    "Om du är säker på att ingen annan användare (eller du själv) redigerar filen kan du "
    "öppna den i alla fall.";

const char* const kLeftBehindQuestion =
    "Dokumentet låstes av ett Koltra som inte längre körs. Ta över låset?";

// The first line of a lock file, for whoever looks into one.
const QByteArray kFirstLine = QByteArrayLiteral("Koltra");

// A lock file is a few short lines; anything longer names no holder.
constexpr qint64 kMaxLockSize = 4096;

// A lock cleared with the user's leave may be taken by another editor before this one
// makes its own; the user is asked again, but not without end.
constexpr int kRounds = 5;

// The account's name rather than $USER, which a user may set to anything.
QString UserName() {
  passwd entry{};
  passwd* found = nullptr;
  std::array<char, 4096> buffer{};
  if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
      found->pw_name)
    return QString::fromLocal8Bit(found->pw_name);
  return QString::number(geteuid());
}

// A process of another user answers EPERM: it runs too.
bool ProcessRuns(qint64 pid) {
  if (pid <= 0 || pid > std::numeric_limits<pid_t>::max()) return false;
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// A dangling link is there too: no lock can be made over it.
bool IsThere(const QString& path) {
  const QFileInfo info(path);
  return info.exists() || info.isSymLink();
}

QByteArray ReadLockText(const QString& lockFile) {
  QFile lock(lockFile);
  if (!lock.open(QIODevice::ReadOnly)) return {};
  return lock.read(kMaxLockSize + 1);
}

DocumentLock::Holder HolderOf(const QByteArray& text) {
  DocumentLock::Holder holder;
  if (text.size() > kMaxLockSize) return holder;
  for (const QByteArray& line : text.split('\n')) {
    const qsizetype equals = line.indexOf('=');
    if (equals < 0) continue;
    const QByteArray key = line.left(equals).trimmed();
    const QString value = QString::fromUtf8(line.mid(equals + 1).trimmed());
    if (key == "user") holder.User = value;
    if (key == "host") holder.Host = value;
    if (key == "pid") holder.ProcessId = value.toLongLong();
    if (key == "time") holder.Time = QDateTime::fromString(value, Qt::ISODate);
  }
  holder.Known = !holder.User.isEmpty() && !holder.Host.isEmpty() && holder.ProcessId > 0;
  return holder;
}

bool WriteAll(int fd, const QByteArray& text) {
  const char* next = text.constData();
  qsizetype left = text.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, next, static_cast<std::size_t>(left));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    next += written;
    left -= written;
  }
  return true;
}

std::string LeftBehindQuestion(const DocumentLock::Holder& holder) {
  return (QString::fromUtf8(kLeftBehindQuestion) + QStringLiteral("\n\n") +
          DocumentLock::HolderLine(holder))
      .toStdString();
}

// The question about a lock of another editor; a lock that names its holder says who.
std::string LockQuestion(const DocumentLock::Holder& holder) {
  QString question = QString::fromUtf8(kLockQuestion);
  if (holder.Known) question += QStringLiteral("\n\n") + DocumentLock::HolderLine(holder);
  return question.toStdString();
}

}  // namespace

DocumentLock::~DocumentLock() {
  Release();
}

DocumentLock::DocumentLock(DocumentLock&& other) noexcept
    : file_(std::exchange(other.file_, QString())),
      written_(std::exchange(other.written_, QByteArray())) {}

DocumentLock& DocumentLock::operator=(DocumentLock&& other) noexcept {
  if (this != &other) {
    Release();
    file_ = std::exchange(other.file_, QString());
    written_ = std::exchange(other.written_, QByteArray());
  }
  return *this;
}

QString DocumentLock::LockName(const QString& file) {
  return file + QStringLiteral(".LCK");
}

QString DocumentLock::SharedLockName(const QString& file) {
  const QFileInfo info(file);
  return info.dir().filePath(info.completeBaseName() + QStringLiteral(".LCK"));
}

DocumentLock::Holder DocumentLock::ThisEditor() {
  Holder holder;
  holder.User = UserName();
  holder.Host = QSysInfo::machineHostName();
  holder.ProcessId = QCoreApplication::applicationPid();
  holder.Time = QDateTime::currentDateTimeUtc();
  holder.Known = true;
  return holder;
}

QByteArray DocumentLock::HolderText(const Holder& holder) {
  QByteArray text = kFirstLine + '\n';
  text += "user=" + holder.User.toUtf8() + '\n';
  text += "host=" + holder.Host.toUtf8() + '\n';
  text += "pid=" + QByteArray::number(holder.ProcessId) + '\n';
  text += "time=" + holder.Time.toUTC().toString(Qt::ISODateWithMs).toUtf8() + '\n';
  return text;
}

DocumentLock::Holder DocumentLock::ReadHolder(const QString& lockFile) {
  return HolderOf(ReadLockText(lockFile));
}

bool DocumentLock::IsLeftBehind(const Holder& holder) {
  return holder.Known && holder.User == UserName() && holder.Host == QSysInfo::machineHostName() &&
         holder.ProcessId != QCoreApplication::applicationPid() && !ProcessRuns(holder.ProcessId);
}

QString DocumentLock::HolderLine(const Holder& holder) {
  return QStringLiteral("(Låst av %1 på %2, process %3, %4.)")
      .arg(holder.User, holder.Host, QString::number(holder.ProcessId),
           holder.Time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd hh:mm")));
}

QStringList DocumentLock::ExistingLocks(const QString& file) {
  // The lock of one stem for all its files, as earlier versions made it, may be another
  // editor's lock on this very file: it counts too.
  QStringList locks;
  for (const QString& lock : {LockName(file), SharedLockName(file)})
    if (IsThere(lock) && !locks.contains(lock)) locks << lock;
  return locks;
}

bool DocumentLock::AskToClear(const QStringList& locks, UserMessages& messages) {
  std::vector<QByteArray> seen;
  for (const QString& lock : locks) seen.push_back(ReadLockText(lock));
  const bool leftBehind = std::all_of(seen.begin(), seen.end(), [](const QByteArray& text) {
    return IsLeftBehind(HolderOf(text));
  });
  if (leftBehind) {
    if (messages.Ask(LeftBehindQuestion(HolderOf(seen.front())), false, Answer::Yes) != Answer::Yes)
      return false;
    // Another editor may have taken the lock over while the user was asked: its lock
    // is looked at anew, not deleted.
    for (std::size_t i = 0; i < seen.size(); ++i)
      if (ReadLockText(locks[static_cast<qsizetype>(i)]) != seen[i]) return true;
  } else if (messages.AskChoice("Låst fil", LockQuestion(HolderOf(seen.front())), "Öppna objektet",
                                "Avbryt utan att öppna", Answer::No) != Answer::Yes) {
    // "Avbryt utan att öppna" is the default; "Öppna objektet" is the yes.
    return false;
  }
  bool removed = true;
  for (const QString& lock : locks) removed = QFile::remove(lock) && removed;
  if (removed) return true;
  messages.Show("Lyckades ej ta bort låsfilen!");
  return false;
}

bool DocumentLock::IsLocked(const QString& file, bool ask, UserMessages& messages) {
  for (int round = 0; round < kRounds; ++round) {
    const QStringList locks = ExistingLocks(file);
    if (locks.isEmpty()) return false;
    if (!ask || !AskToClear(locks, messages)) return true;
  }
  return true;
}

DocumentLock::Made DocumentLock::Make(const QString& file) {
  const QString shared = SharedLockName(file);
  if (shared != LockName(file) && IsThere(shared)) return Made::Exists;
  // O_EXCL: of two editors making the lock at once, the second finds the first's file.
  const QByteArray path = QFile::encodeName(LockName(file));
  const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return errno == EEXIST ? Made::Exists : Made::NotPossible;
  const QByteArray text = HolderText(ThisEditor());
  const bool written = WriteAll(fd, text);
  if (::close(fd) != 0 || !written) {
    // A lock that names no one would stay until someone deletes it by hand.
    ::unlink(path.constData());
    return Made::NotPossible;
  }
  file_ = file;
  written_ = text;
  return Made::Yes;
}

bool DocumentLock::TryTake(const QString& file) {
  Release();
  return Make(file) == Made::Yes;
}

bool DocumentLock::Take(const QString& file, UserMessages& messages) {
  Release();
  for (int round = 0; round < kRounds; ++round) {
    switch (Make(file)) {
      case Made::Yes:
      case Made::NotPossible:
        return true;
      case Made::Exists:
        break;
    }
    const QStringList locks = ExistingLocks(file);
    if (!locks.isEmpty() && !AskToClear(locks, messages)) return false;
  }
  return false;
}

void DocumentLock::Release() {
  if (file_.isEmpty()) return;
  const QString lock = LockName(file_);
  // A lock that another editor took over ("Öppna objektet") is that editor's now.
  if (ReadLockText(lock) == written_) QFile::remove(lock);
  file_.clear();
  written_.clear();
}

}  // namespace koltra
