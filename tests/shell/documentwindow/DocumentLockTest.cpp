// The lock file of a document: taken by one editor only, naming its holder, and a lock
// that a stopped editor of the same user left offered to be taken over.
#include "qt/DocumentLock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <atomic>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "WidgetTestSupport.h"
#include "core/Concat.h"
#include "shell/common/MessageBoxMessages.h"

namespace koltra {
namespace {

// The tests expect this opening when the lock names this user's editor on this machine and its
// process has ended; only the start of each question is compared.
const std::string kLeftBehindQuestion =
    "Dokumentet låstes av ett Koltra som inte längre körs. Ta över låset?";
// The opening of the question for any other lock: a holder still running, another machine, another
// user, or an empty lock file.
const std::string kLockQuestion = "Objektet är låst. Detta kan ha tre orsaker:";

// Answers every question with `Reply` and keeps the questions.
class ScriptedMessages : public CollectedMessages {
 public:
  // No unless a case sets it, so a test that leaves it alone declines every question.
  Answer Reply = Answer::No;
  // The two other arguments are ignored: the scripted reply wins over any default answer the code
  // under test offers.
  Answer Ask(std::string_view question, bool, Answer) override {
    texts.emplace_back(question);
    return Reply;
  }
};

// The id of a process that has ended (and been waited for), so that no process runs
// under it for a while.
qint64 EndedProcessId() {
  // The child leaves at once with _exit, so it runs none of the parent's exit handlers and flushes
  // none of its copied buffers.
  const pid_t child = fork();
  if (child == 0) _exit(0);
  int status = 0;
  // Reaping the child matters: a child never waited for stays a zombie whose id is still taken.
  waitpid(child, &status, 0);
  return child;
}

// If the text is shorter than the prefix, compare sees different text and this returns false.
bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

class DocumentLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    file = folder.filePath(QStringLiteral("Doc.XML"));
    // Only the document's path is needed; these tests never write the document itself, only its
    // lock file.
    lockFile = DocumentLock::LockName(file);
  }

  // A lock file left by `holder`.
  void LeaveLock(const DocumentLock::Holder& holder) const {
    QFile lock(lockFile);
    // An ASSERT in a helper returns from the helper only; the test goes on, with no lock left
    // behind.
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write(DocumentLock::HolderText(holder));
  }
  QByteArray LockText() const {
    QFile lock(lockFile);
    // A missing lock file reads as empty, so a before-and-after comparison also holds when no lock
    // exists.
    return lock.open(QIODevice::ReadOnly) ? lock.readAll() : QByteArray();
  }

  QTemporaryDir folder;
  QString file;
  QString lockFile;
};

TEST_F(DocumentLockTest, OfTwoEditorsTakingTheLockAtOnceExactlyOneHoldsIt) {
  for (int round = 0; round < 50; ++round) {
    SCOPED_TRACE(round);
    DocumentLock first;
    DocumentLock second;
    // A spin barrier: each thread counts itself in, then waits until both have, so the two TryTake
    // calls start as close together as possible.
    std::atomic<int> ready{0};
    bool firstTook = false;
    bool secondTook = false;
    const auto attempt = [&](DocumentLock& lock, bool& took) {
      ++ready;
      while (ready.load() < 2) {
      }
      // Each thread writes only its own bool, and both are read only after join, so the reads need
      // no lock.
      took = lock.TryTake(file);
    };
    std::thread one(attempt, std::ref(first), std::ref(firstTook));
    std::thread two(attempt, std::ref(second), std::ref(secondTook));
    one.join();
    two.join();
    // Checking the bools, not Held, first shows that exactly one call reported success; the ASSERT
    // ends the loop at the first round that fails.
    ASSERT_NE(firstTook, secondTook);
    EXPECT_NE(first.Held(), second.Held());
    // The winner's release frees the file for the next round; the loser has nothing
    // to release.
  }
  // Both locks are destroyed at the end of each round, so after 50 rounds this shows the winner's
  // destructor removed the file.
  EXPECT_FALSE(QFile::exists(lockFile));
}

TEST_F(DocumentLockTest, TheLockNamesItsHolderAndGoesWithIt) {
  // Held in an optional so the lock can be destroyed halfway through with reset, showing that
  // destruction removes the file.
  std::optional<DocumentLock> lock(std::in_place);
  ASSERT_TRUE(lock->TryTake(file));
  EXPECT_EQ(lock->File(), file);
  const DocumentLock::Holder holder = DocumentLock::ReadHolder(lockFile);
  const DocumentLock::Holder self = DocumentLock::ThisEditor();
  EXPECT_TRUE(holder.Known);
  EXPECT_EQ(holder.User, self.User);
  EXPECT_EQ(holder.Host, self.Host);
  EXPECT_EQ(holder.ProcessId, self.ProcessId);
  // Allows up to a minute between the stored time and now.
  EXPECT_LE(std::abs(holder.Time.secsTo(self.Time)), 60);
  // Held already: a second lock of the same file is not made over it.
  DocumentLock other;
  EXPECT_FALSE(other.TryTake(file));
  lock.reset();
  EXPECT_FALSE(QFile::exists(lockFile));
}

TEST_F(DocumentLockTest, AReleaseLeavesALockThatAnotherEditorTookOver) {
  DocumentLock lock;
  ASSERT_TRUE(lock.TryTake(file));
  // This holder differs from this editor by host alone, so Release must look at the whole text,
  // not just the process.
  DocumentLock::Holder other = DocumentLock::ThisEditor();
  other.Host = QStringLiteral("annan-dator");
  LeaveLock(other);  // that editor's "Öppna objektet" wrote its own lock
  lock.Release();
  EXPECT_FALSE(lock.Held());
  // Release left the other editor's lock byte for byte as it was written.
  EXPECT_EQ(LockText(), DocumentLock::HolderText(other));
}

TEST_F(DocumentLockTest, AStoppedEditorsLockIsOfferedOthersAreAskedAboutAsBefore) {
  DocumentLock::Holder leftBehind = DocumentLock::ThisEditor();
  leftBehind.ProcessId = EndedProcessId();
  DocumentLock::Holder running = DocumentLock::ThisEditor();
  // The parent of the test process is running, so this id names a live process that is not this
  // editor.
  running.ProcessId = getppid();
  DocumentLock::Holder otherHost = leftBehind;
  otherHost.Host = QStringLiteral("annan-dator");
  DocumentLock::Holder otherUser = leftBehind;
  otherUser.User = QStringLiteral("annan-anvandare");
  const DocumentLock::Holder oldEmptyLock;

  // The Case fields are references, which holds only because every holder and question is declared
  // before the array and outlives it.
  struct Case {
    const char* name;
    const DocumentLock::Holder& holder;
    Answer reply;
    const std::string& question;
    bool taken;
  };
  const Case cases[] = {
      {"left behind, Ja", leftBehind, Answer::Yes, kLeftBehindQuestion, true},
      {"left behind, Nej", leftBehind, Answer::No, kLeftBehindQuestion, false},
      {"editor still running", running, Answer::No, kLockQuestion, false},
      {"editor still running, Öppna objektet", running, Answer::Yes, kLockQuestion, true},
      {"another machine", otherHost, Answer::No, kLockQuestion, false},
      {"another user", otherUser, Answer::No, kLockQuestion, false},
      {"lock of earlier versions", oldEmptyLock, Answer::No, kLockQuestion, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LeaveLock(c.holder);
    if (!c.holder.Known) QFile(lockFile).resize(0);  // earlier versions left an empty file
    const QByteArray before = LockText();
    ScriptedMessages messages;
    messages.Reply = c.reply;
    DocumentLock lock;
    // Each case asks exactly one question, whatever the answer.
    EXPECT_EQ(lock.Take(file, messages), c.taken);
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_TRUE(StartsWith(messages.texts[0], c.question)) << messages.texts[0];
    // A lock that names its holder says who it is; every line ends a sentence.
    if (c.holder.Known) {
      EXPECT_NE(messages.texts[0].find(Concat({"(Låst av ", c.holder.User.toStdString(), " på ",
                                               c.holder.Host.toStdString(), ", process ",
                                               std::to_string(c.holder.ProcessId)})),
                std::string::npos)
          << messages.texts[0];
    }
    // Each of these is a line break right after a space, which would break a sentence in the
    // middle.
    for (const char* broken : {" \n", "(eller \n", "redigerar \n"})
      EXPECT_EQ(messages.texts[0].find(broken), std::string::npos) << broken;
    EXPECT_EQ(lock.Held(), c.taken);
    if (c.taken) {
      EXPECT_EQ(DocumentLock::ReadHolder(lockFile).ProcessId, DocumentLock::ThisEditor().ProcessId);
    } else {
      EXPECT_EQ(LockText(), before) << "a lock left to its holder stays as it was";
    }
    // Release, then remove whatever is left, so the next case starts with no lock file even when
    // the old holder's lock was kept.
    lock.Release();
    QFile::remove(lockFile);
  }
}

TEST_F(DocumentLockTest, TheUserTakesOverAStoppedEditorsLockWithJaOrLeavesItWithNej) {
  DocumentLock::Holder leftBehind = DocumentLock::ThisEditor();
  leftBehind.ProcessId = EndedProcessId();
  for (const QString& button : {QStringLiteral("Ja"), QStringLiteral("Nej")}) {
    SCOPED_TRACE(button.toStdString());
    LeaveLock(leftBehind);
    MessageBoxMessages messages;
    test::ModalWatcher watcher;
    QString question;
    // The ASSERT inside the lambda ends only the lambda; clicking the button whose text matches
    // closes the box with that answer.
    watcher.Answer = [&](QDialog& dialog) {
      auto* box = qobject_cast<QMessageBox*>(&dialog);
      ASSERT_NE(box, nullptr);
      question = box->text();
      for (QAbstractButton* offered : box->buttons())
        if (offered->text() == button) offered->click();
    };
    DocumentLock lock;
    const bool taken = lock.Take(file, messages);
    EXPECT_EQ(watcher.Seen, QStringList{QStringLiteral("Bekräfta")});
    EXPECT_TRUE(question.startsWith(QString::fromStdString(kLeftBehindQuestion)))
        << question.toStdString();
    EXPECT_EQ(taken, button == QStringLiteral("Ja"));
    // With Nej the left-behind holder's process id stays in the file; with Ja this editor's id
    // replaces it.
    EXPECT_EQ(DocumentLock::ReadHolder(lockFile).ProcessId,
              taken ? DocumentLock::ThisEditor().ProcessId : leftBehind.ProcessId);
    lock.Release();
    QFile::remove(lockFile);
  }
}

}  // namespace
}  // namespace koltra
