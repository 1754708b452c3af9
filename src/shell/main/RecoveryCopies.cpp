// Recovery copies of the documents with unsaved changes, and the copies a crashed
// editor left behind.
#include "shell/main/RecoveryCopies.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTimer>
#include <QUuid>
#include <algorithm>

#include "core/AtomicFile.h"
#include "document/RecoveryCopy.h"
#include "shell/documentwindow/DocumentWindow.h"

namespace koltra {

namespace {

// A document busy with a question or a page change is tried again this soon.
constexpr int kRetryMs = 5000;

const QString kCopySuffix = QStringLiteral(".XML");
const QString kNameSuffix = QStringLiteral(".namn");
const QString kLockSuffix = QStringLiteral(".lock");

QString NameFileOf(const QString& copy) {
  return copy.left(copy.size() - kCopySuffix.size()) + kNameSuffix;
}

// A run's lock. Only a dead owner makes a lock stale: a run may live for days.
std::unique_ptr<QLockFile> MakeLock(const QString& file) {
  auto lock = std::make_unique<QLockFile>(file);
  lock->setStaleLockTime(0);
  return lock;
}

}  // namespace

RecoveryCopies::RecoveryCopies(const QString& folder, int intervalMs, QObject* parent)
    : QObject(parent), folder_(folder), intervalMs_(std::max(intervalMs, 1)) {
  const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
  runFolder_ = QDir(folder_).filePath(id);
  // The lock first: a folder without a lock counts as left behind.
  if (QDir().mkpath(folder_)) {
    runLock_ = MakeLock(runFolder_ + kLockSuffix);
    active_ = runLock_->tryLock(0) && QDir().mkpath(runFolder_);
  }
  timer_ = new QTimer(this);
  timer_->setInterval(intervalMs_);
  connect(timer_, &QTimer::timeout, this, &RecoveryCopies::WriteCopies);
  if (active_) timer_->start();
}

RecoveryCopies::~RecoveryCopies() {
  ReleaseLeftCopies();
  if (active_) QDir(runFolder_).removeRecursively();
  if (runLock_) runLock_->unlock();
}

void RecoveryCopies::Watch(DocumentWindow* document) {
  watched_.insert(document, Watched{document, nextNumber_++, false});
  connect(document, &QObject::destroyed, this, &RecoveryCopies::Forget);
  // A save leaves the document unchanged: its copy is no longer needed.
  connect(document, &DocumentWindow::StateChanged, this, [this, document] {
    auto it = watched_.find(document);
    if (it != watched_.end() && it->written && !document->Modified()) {
      RemoveCopy(CopyFile(it->number));
      it->written = false;
    }
  });
}

void RecoveryCopies::Forget(QObject* document) {
  auto it = watched_.find(document);
  if (it == watched_.end()) return;
  // Closed: saved, or given up by the user's own answer.
  if (it->written) RemoveCopy(CopyFile(it->number));
  watched_.erase(it);
}

QString RecoveryCopies::CopyFile(int number) const {
  return QDir(runFolder_).filePath(QString::number(number) + kCopySuffix);
}

QString RecoveryCopies::CopyOf(const DocumentWindow* document) const {
  auto it = watched_.find(document);
  return it != watched_.end() && it->written ? CopyFile(it->number) : QString();
}

void RecoveryCopies::WriteCopies() {
  if (!active_) return;
  // In the middle of a question the page on screen may be half way through a
  // change: the copy waits until it is through.
  bool busy = QApplication::activeModalWidget() != nullptr;
  for (auto it = watched_.begin(); !busy && it != watched_.end(); ++it) {
    DocumentWindow* document = it->document;
    if (document->Editor().Loading) {
      busy = true;
    } else if (document->Modified()) {
      WriteCopy(document);
    } else if (it->written) {
      RemoveCopy(CopyFile(it->number));
      it->written = false;
    }
  }
  timer_->start(busy ? kRetryMs : intervalMs_);
}

bool RecoveryCopies::WriteCopy(DocumentWindow* document) {
  auto it = watched_.find(document);
  if (!active_ || it == watched_.end()) return false;
  const QString copy = CopyFile(it->number);
  // The name first: a copy is never without it, though a name may be without a copy.
  const QByteArray name = document->Caption().toUtf8();
  if (!WriteFileAtomically(NameFileOf(copy).toStdString(),
                           std::string_view(name.constData(), name.size())))
    return false;
  if (!WriteRecoveryCopy(document->Pages(), &document->Editor().Page, &document->MeshPages(),
                         &document->OwnTypes(), copy.toStdString()))
    return false;
  it->written = true;
  return true;
}

void RecoveryCopies::RemoveCopy(const QString& file) {
  QFile::remove(file);
  QFile::remove(NameFileOf(file));
}

QList<RecoveryCopies::LeftCopy> RecoveryCopies::FindLeftCopies() {
  QList<LeftCopy> copies;
  const QDir recovery(folder_);
  const QString ownId = QFileInfo(runFolder_).fileName();
  for (const QString& id : recovery.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    if (id == ownId) continue;
    const QString runFolder = recovery.filePath(id);
    if (std::any_of(claims_.begin(), claims_.end(),
                    [&](const Claim& claim) { return claim.folder == runFolder; }))
      continue;
    // A run that still lives holds its lock.
    std::unique_ptr<QLockFile> lock = MakeLock(runFolder + kLockSuffix);
    if (!lock->tryLock(0)) continue;
    const QDir run(runFolder);
    for (const QFileInfo& file :
         run.entryInfoList({QStringLiteral("*") + kCopySuffix}, QDir::Files)) {
      LeftCopy copy;
      copy.File = file.absoluteFilePath();
      copy.Written = file.lastModified();
      QFile nameFile(NameFileOf(copy.File));
      if (nameFile.open(QIODevice::ReadOnly))
        copy.DocumentName = QString::fromUtf8(nameFile.readAll());
      copies.append(copy);
    }
    claims_.push_back(Claim{runFolder, std::move(lock)});
  }
  std::sort(copies.begin(), copies.end(),
            [](const LeftCopy& a, const LeftCopy& b) { return a.Written < b.Written; });
  return copies;
}

void RecoveryCopies::RemoveLeftCopy(const LeftCopy& copy) {
  RemoveCopy(copy.File);
}

void RecoveryCopies::ReleaseLeftCopies() {
  for (Claim& claim : claims_) {
    const QDir run(claim.folder);
    if (run.entryList({QStringLiteral("*") + kCopySuffix}, QDir::Files).isEmpty())
      QDir(claim.folder).removeRecursively();
    claim.lock->unlock();
  }
  claims_.clear();
}

}  // namespace koltra
