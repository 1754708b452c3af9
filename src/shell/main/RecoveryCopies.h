// Recovery copies: while a document has unsaved changes, a copy of it (XML, so that it
// keeps everything) is written every few minutes into a folder of this run beside the
// user's settings, never over the document. A copy goes when its document is saved or
// closed, and a clean end of the run takes the run's folder with it; what an editor
// that crashed left behind is found at the next start.
//
// Under the recovery folder each run has a folder named by a random id and a lock
// file "<id>.lock" held while the run lives. A folder whose lock can be taken belongs
// to an editor that no longer runs. Beside each copy "<n>.XML" a file "<n>.namn" holds
// the document's name (UTF-8).
#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <memory>
#include <vector>

class QLockFile;
class QTimer;

namespace koltra {

class DocumentWindow;

class RecoveryCopies : public QObject {
  Q_OBJECT

 public:
  static constexpr int kDefaultIntervalMs = 2 * 60 * 1000;

  // A copy left behind by an editor that no longer runs.
  struct LeftCopy {
    QString File;          // the copy
    QString DocumentName;  // the document's file name, or its "NAMNLÖS" caption
    QDateTime Written;
  };

  // The copies of this run go into a folder of its own under `folder`, every
  // `intervalMs` while a document has unsaved changes.
  RecoveryCopies(const QString& folder, int intervalMs, QObject* parent = nullptr);
  // A clean end: this run's copies and its folder go.
  ~RecoveryCopies() override;

  // False when this run's folder or lock could not be made; nothing is written then.
  bool Active() const { return active_; }
  const QString& Folder() const { return folder_; }

  // `document` gets a copy while it has unsaved changes, until it is destroyed.
  void Watch(DocumentWindow* document);
  // Now, instead of at the next tick: a copy of every watched document with unsaved
  // changes; the copy of one without goes. A document busy with a question or a
  // page change is copied a few seconds later.
  void WriteCopies();
  // A copy of `document` at once, whatever it is busy with; false when it is not
  // watched or the copy cannot be written.
  bool WriteCopy(DocumentWindow* document);
  // The file of `document`'s copy, when one is written; else empty.
  QString CopyOf(const DocumentWindow* document) const;

  // The copies of runs that ended without cleaning up, oldest first. Their folders
  // stay claimed by this run (no other editor offers them) until ReleaseLeftCopies.
  QList<LeftCopy> FindLeftCopies();
  // A copy that is no longer needed: opened anew, or given up by the user.
  static void RemoveLeftCopy(const LeftCopy& copy);
  // The claimed folders are given back; the empty ones go, the others are offered at
  // the next start.
  void ReleaseLeftCopies();

 private:
  struct Claim {
    QString folder;
    std::unique_ptr<QLockFile> lock;
  };
  struct Watched {
    DocumentWindow* document = nullptr;
    int number = 0;        // of its copy, "<number>.XML"
    bool written = false;  // its copy is there
  };

  QString CopyFile(int number) const;
  static void RemoveCopy(const QString& file);
  void Forget(QObject* document);

  bool active_ = false;
  QString folder_;     // the recovery folder, shared by every run
  QString runFolder_;  // this run's own folder under it
  std::unique_ptr<QLockFile> runLock_;
  QTimer* timer_ = nullptr;
  int intervalMs_ = kDefaultIntervalMs;
  int nextNumber_ = 1;
  QHash<const QObject*, Watched> watched_;
  std::vector<Claim> claims_;
};

}  // namespace koltra
