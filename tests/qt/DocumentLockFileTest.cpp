// The lock file koltra-cli makes without Qt is the editor's: each reads what the other
// writes to the same holder and the same text, names the same files, and of the two
// only one holds a document at a time.
#include "qt/DocumentLockFile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <string>

#include "qt/DocumentLock.h"

namespace koltra {
namespace {

std::string Std(const QString& text) {
  return text.toStdString();
}

void Write(const QString& file, const QByteArray& text) {
  QFile lock(file);
  ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
  lock.write(text);
}

TEST(DocumentLockFileTest, NamesTheEditorsLockFiles) {
  for (const char* file : {"Doc.XML", "dir/Doc.KTX", "/abs/dir/Doc.tar.XML", "/Doc.XML", "NoDot",
                           "dir.d/NoDot", ".XML"}) {
    SCOPED_TRACE(file);
    const QString name = QString::fromUtf8(file);
    EXPECT_EQ(DocumentLockFile::LockName(file), Std(DocumentLock::LockName(name)));
    EXPECT_EQ(DocumentLockFile::SharedLockName(file), Std(DocumentLock::SharedLockName(name)));
  }
}

TEST(DocumentLockFileTest, ReadsAndWritesTheEditorsLockText) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString lock = folder.filePath(QStringLiteral("Doc.XML.LCK"));
  // The editor's lock, read without Qt and written back: the same bytes.
  const QByteArray editors = DocumentLock::HolderText(DocumentLock::ThisEditor());
  Write(lock, editors);
  const DocumentLockFile::Holder read = DocumentLockFile::ReadHolder(Std(lock));
  EXPECT_TRUE(read.Known);
  EXPECT_EQ(DocumentLockFile::HolderText(read), editors.toStdString());
  EXPECT_FALSE(DocumentLockFile::IsLeftBehind(read));  // this very process

  // Without Qt, read by the editor: the same holder, the same line in its questions;
  // the same user and machine, so that a lock a stopped command left is the editor's to
  // take over.
  const DocumentLockFile::Holder self = DocumentLockFile::ThisProgram();
  EXPECT_EQ(self.User, Std(DocumentLock::ThisEditor().User));
  EXPECT_EQ(self.Host, Std(DocumentLock::ThisEditor().Host));
  const std::string own = DocumentLockFile::HolderText(self);
  Write(lock, QByteArray::fromStdString(own));
  const DocumentLock::Holder byEditor = DocumentLock::ReadHolder(lock);
  EXPECT_EQ(DocumentLock::HolderText(byEditor).toStdString(), own);
  EXPECT_EQ(DocumentLockFile::HolderLine(DocumentLockFile::ReadHolder(Std(lock))),
            Std(DocumentLock::HolderLine(byEditor)));
}

// Lock files of other programs and of earlier versions, as both read them.
TEST(DocumentLockFileTest, UnderstandsEveryLockAsTheEditorDoes) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString lock = folder.filePath(QStringLiteral("Doc.XML.LCK"));
  const char* const texts[] = {
      "",  // the empty lock of earlier versions
      "Koltra\nuser=anna\nhost=bygg-7\npid=4242\ntime=2026-03-02T08:15:00.000Z\n",
      "Koltra\nuser=anna\nhost=bygg-7\npid=4242\ntime=2026-03-02T09:15:00+01:00\n",
      "Koltra\nuser=anna\nhost=bygg-7\npid=4242\ntime=2026-03-02T08:15:07Z\n",
      "Koltra\nuser=anna\nhost=bygg-7\npid=4242\ntime=2026-07-02T08:15\n",  // local time
      "Koltra\nuser=anna\nhost=bygg-7\npid=4242\ntime=2026-07-02\n",
      "Koltra\nuser=anna\nhost=bygg-7\npid=4242\ntime=i går\n",
      "Koltra\nuser=anna\nhost=bygg-7\npid=4242\n",
      "Koltra\n user = Örjan \r\nhost=bygg-7\r\npid= 17 \n",
      "Koltra\nuser=anna\nhost=bygg-7\npid=12ab\n",
      "Koltra\nuser=anna\nhost=bygg-7\npid=-5\n",
      "Koltra\nuser=\nhost=bygg-7\npid=4242\n",
      "user=anna\nuser=berit\nhost=bygg-7\npid=4242\n",  // the last line of a key counts
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    Write(lock, QByteArray(text));
    const DocumentLock::Holder editors = DocumentLock::ReadHolder(lock);
    const DocumentLockFile::Holder own = DocumentLockFile::ReadHolder(Std(lock));
    EXPECT_EQ(own.Known, editors.Known);
    EXPECT_EQ(own.User, Std(editors.User));
    EXPECT_EQ(own.Host, Std(editors.Host));
    EXPECT_EQ(own.ProcessId, editors.ProcessId);
    EXPECT_EQ(own.TimeMs.has_value(), editors.Time.isValid());
    if (own.TimeMs) {
      EXPECT_EQ(*own.TimeMs, editors.Time.toMSecsSinceEpoch());
    }
    EXPECT_EQ(DocumentLockFile::HolderLine(own), Std(DocumentLock::HolderLine(editors)));
  }
  // A file longer than any lock names no one.
  Write(lock, "Koltra\nuser=anna\nhost=bygg-7\npid=4242\n" + QByteArray(5000, '#'));
  EXPECT_FALSE(DocumentLockFile::ReadHolder(Std(lock)).Known);
  EXPECT_FALSE(DocumentLock::ReadHolder(lock).Known);
}

TEST(DocumentLockFileTest, OnlyOneOfTheTwoHoldsADocument) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString file = folder.filePath(QStringLiteral("Doc.XML"));
  {
    DocumentLock editor;
    ASSERT_TRUE(editor.TryTake(file));
    DocumentLockFile command;
    EXPECT_FALSE(command.TryTake(Std(file)));
    EXPECT_FALSE(command.Held());
  }
  {
    DocumentLockFile command;
    ASSERT_TRUE(command.TryTake(Std(file)));
    DocumentLock editor;
    EXPECT_FALSE(editor.TryTake(file));
    // Released, the lock is gone, unless another has taken it over since.
    command.Release();
    EXPECT_FALSE(QFile::exists(DocumentLock::LockName(file)));
    ASSERT_TRUE(command.TryTake(Std(file)));
    DocumentLock::Holder other = DocumentLock::ThisEditor();
    other.ProcessId += 1;
    Write(DocumentLock::LockName(file), DocumentLock::HolderText(other));
  }
  EXPECT_TRUE(QFile::exists(DocumentLock::LockName(file)));
  // The shared lock of the stem, as earlier versions made it, keeps it too.
  QFile::remove(DocumentLock::LockName(file));
  Write(DocumentLock::SharedLockName(file), "");
  DocumentLockFile command;
  EXPECT_FALSE(command.TryTake(Std(file)));
  EXPECT_EQ(DocumentLockFile::ExistingLocks(Std(file)).size(), 1u);
}

}  // namespace
}  // namespace koltra
