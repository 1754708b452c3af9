// Saving never loses data without a word, as the user meets it in the editor: a KTX
// save names what KTX cannot keep and offers XML; each file has a lock of its own, so
// "Spara som" between the KTX and XML files of one stem is not refused; and while a
// document has unsaved changes a recovery copy is kept, offered again after a crash.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QSysInfo>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "WidgetTestSupport.h"
#include "core/ScheduleRecords.h"
#include "core/Settings.h"
#include "document/PageHandler.h"
#include "qt/DocumentLock.h"
#include "shell/documentwindow/DocumentWindow.h"
#include "shell/documentwindow/PageGridModel.h"
#include "shell/main/MainWindow.h"
#include "shell/main/RecoveryCopies.h"

namespace koltra {
namespace {

const QString kDemoKtx = QStringLiteral(KOLTRA_SOURCE_DIR "/resources/demo/Demo.KTX");

// Answers the questions in turn (yes once the list is used up) and keeps every text.
class QueuedMessages : public CollectedMessages {
 public:
  std::deque<Answer> Replies;
  Answer Ask(std::string_view question, bool, Answer) override {
    texts.emplace_back(question);
    if (Replies.empty()) return Answer::Yes;
    const Answer reply = Replies.front();
    Replies.pop_front();
    return reply;
  }
  bool Asked(std::string_view part) const {
    for (const std::string& text : texts)
      if (text.find(part) != std::string::npos) return true;
    return false;
  }
};

// Lets the events run until `done` holds, for at most two seconds.
bool WaitFor(const std::function<bool()>& done) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > 2000) return false;
    QTest::qWait(20);
  }
  return true;
}

// The stored remarks of the page numbered `fortNo` in `file`; "-" when unreadable.
std::string RemarkIn(const QString& file, std::string_view fortNo, int row) {
  PageHandler pages;
  SchedulePage page;
  if (!pages.LoadFromFile(file.toStdString()) || !pages.FindPageByFortNo(fortNo, page)) return "-";
  return std::string(page.Row(row).Remarks.view());
}

class SaveSafetyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    demo = test::CopyOfDemo(folder);
    ASSERT_FALSE(demo.isEmpty());
    form = std::make_unique<MainWindow>(&messages);
  }

  QString InFolder(const QString& name) const { return folder.filePath(name); }
  // The save dialog answers `name` typed into its name field.
  void SaveDialogAnswers(const QString& name) {
    watcher.Answer = [name](QDialog& dialog) {
      if (auto* files = qobject_cast<QFileDialog*>(&dialog)) {
        if (auto* edit = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
          edit->setText(name);
        dialog.accept();
      }
    };
  }
  // Types `text` into the remarks of the first empty row, as the grid stores a cell.
  int TypeRemark(DocumentWindow& document, const QString& text) {
    SchedulePage& page = document.Editor().Page;
    int row = 1;
    while (row < kRowsPerPage && page.Row(row).RowKind != 0) ++row;
    PageGridModel& model = document.GridModel();
    const QModelIndex cell = model.index(row - 1, PageGridModel::ColumnOfField(kFieldRemarks));
    document.Grid().setCurrentIndex(cell);
    EXPECT_TRUE(model.setData(cell, text));
    return row;
  }

  QTemporaryDir folder;
  QString demo;
  QueuedMessages messages;
  std::unique_ptr<MainWindow> form;
  test::ModalWatcher watcher;
};

// --- a KTX save names what it leaves out ---

TEST_F(SaveSafetyTest, SaveAsKtxNamesShapesAndMeshPagesAndOffersXml) {
  const struct {
    Answer reply;
    const char* written;  // the file the save writes; empty: none
  } cases[] = {
      {Answer::Yes, "Ny.XML"},
      {Answer::No, "Ny.KTX"},
      {Answer::Cancel, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.written);
    QTemporaryDir place;
    const QString file = test::CopyOfDemo(place);
    DocumentWindow* document = form->OpenFile(file);
    ASSERT_NE(document, nullptr);
    messages.texts.clear();
    messages.Replies = {c.reply};
    SaveDialogAnswers(place.filePath(QStringLiteral("Ny.KTX")));
    form->ActionSaveAs->trigger();

    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_TRUE(messages.Asked("egendefinierade typer: AB, AC"));
    EXPECT_TRUE(messages.Asked("nätsidor: N1, N2, N3, N3B"));
    EXPECT_TRUE(messages.Asked("Spara som XML i stället (Ny.XML)?"));
    const QString written =
        c.written[0] ? place.filePath(QString::fromLatin1(c.written)) : QString();
    for (const char* name : {"Ny.XML", "Ny.KTX"}) {
      const QString other = place.filePath(QString::fromLatin1(name));
      EXPECT_EQ(QFile::exists(other), other == written) << name;
    }
    EXPECT_EQ(document->Caption(), written.isEmpty() ? file : written);
    // The lock went with the document to its new name.
    EXPECT_EQ(QFile::exists(DocumentLock::LockName(file)), written.isEmpty());
    if (!written.isEmpty()) {
      EXPECT_TRUE(QFile::exists(DocumentLock::LockName(written)));
    }
    form->Area().closeAllSubWindows();
    QApplication::processEvents();
  }
}

TEST_F(SaveSafetyTest, ABareNameTakesTheExtensionOfTheChosenFileType) {
  const struct {
    const char* filter;
    const char* written;
  } cases[] = {
      {"Koltra textfil (*.KTX)", "FilterTest.KTX"},
      {"Koltra XML-fil (*.XML)", "FilterTest.XML"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.written);
    QTemporaryDir place;
    DocumentWindow* document = form->OpenFile(test::CopyOfDemo(place));
    ASSERT_NE(document, nullptr);
    // A KTX save asks about what it leaves out: keep KTX.
    messages.Replies = {Answer::No};
    const QString filter = QString::fromUtf8(c.filter);
    const QString bare = place.filePath(QStringLiteral("FilterTest"));
    watcher.Answer = [&](QDialog& dialog) {
      if (auto* files = qobject_cast<QFileDialog*>(&dialog)) {
        files->selectNameFilter(filter);
        if (auto* edit = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
          edit->setText(bare);
        dialog.accept();
      }
    };
    form->ActionSaveAs->trigger();
    const QString written = place.filePath(QString::fromLatin1(c.written));
    EXPECT_EQ(document->Caption(), written);
    for (const char* other : {"FilterTest.KTX", "FilterTest.XML"})
      EXPECT_EQ(QFile::exists(place.filePath(QString::fromLatin1(other))),
                std::string(other) == c.written)
          << other;
    form->Area().closeAllSubWindows();
    QApplication::processEvents();
  }
}

TEST_F(SaveSafetyTest, FileDialogsStartInTheDocumentsFolderElseInTheHomeFolder) {
  QString started;
  watcher.Answer = [&](QDialog& dialog) {
    if (auto* files = qobject_cast<QFileDialog*>(&dialog)) started = files->directory().path();
  };
  // A window made with no file used before: a new document starts at home, never at "/".
  auto& history = Settings().History;
  const auto kept = history;
  history.fill(std::string());
  auto fresh = std::make_unique<MainWindow>(&messages);
  history = kept;
  fresh->NewDocument();
  fresh->ActionSaveAs->trigger();
  EXPECT_EQ(QDir(started), QDir(QDir::homePath()));
  fresh->ActionOpen->trigger();
  EXPECT_EQ(QDir(started), QDir(QDir::homePath()));
  fresh->Area().closeAllSubWindows();
  QApplication::processEvents();

  // A document from a file: the dialogs start beside it.
  ASSERT_NE(form->OpenFile(demo), nullptr);
  form->ActionSaveAs->trigger();
  EXPECT_EQ(QDir(started), QDir(folder.path()));
  form->ActionOpen->trigger();
  EXPECT_EQ(QDir(started), QDir(folder.path()));
}

TEST_F(SaveSafetyTest, SavingAKtxDocumentAsksAgainAndYesMovesItToXml) {
  DocumentWindow* document = form->OpenFile(demo);
  ASSERT_NE(document, nullptr);
  const QString ktx = InFolder(QStringLiteral("Ny.KTX"));
  const QString xml = InFolder(QStringLiteral("Ny.XML"));
  messages.Replies = {Answer::No};
  SaveDialogAnswers(ktx);
  form->ActionSaveAs->trigger();
  ASSERT_EQ(document->Caption(), ktx);

  // The shapes and meshes are still in the window; "Spara" asks before KTX again.
  TypeRemark(*document, QStringLiteral("SEN"));
  messages.texts.clear();
  messages.Replies = {Answer::Yes};
  form->ActionSave->trigger();
  ASSERT_EQ(messages.texts.size(), 1u);
  EXPECT_TRUE(messages.Asked("I Ny.KTX kommer inte med"));
  EXPECT_EQ(document->Caption(), xml);
  EXPECT_FALSE(document->Modified());
  EXPECT_EQ(form->RecentFiles().first(), xml);
  EXPECT_FALSE(QFile::exists(DocumentLock::LockName(ktx)));
  EXPECT_TRUE(QFile::exists(DocumentLock::LockName(xml)));
  PageHandler saved;
  OwnTypeList shapes;
  MeshPageHandler meshes;
  ASSERT_TRUE(saved.LoadFromFile(xml.toStdString(), &shapes, &meshes));
  EXPECT_EQ(shapes.Count(), 2);
  EXPECT_EQ(meshes.Count, 4);
}

TEST_F(SaveSafetyTest, KtxOfSchedulePagesOnlyIsSavedWithoutAQuestion) {
  const QString ktx = InFolder(QStringLiteral("Plain.KTX"));
  ASSERT_TRUE(QFile::copy(kDemoKtx, ktx));
  DocumentWindow* document = form->OpenFile(ktx);
  ASSERT_NE(document, nullptr);
  TypeRemark(*document, QStringLiteral("KTX"));
  EXPECT_TRUE(form->SaveActive());
  EXPECT_TRUE(messages.texts.empty());
  EXPECT_EQ(document->Caption(), ktx);
}

// --- locks per file ---

TEST_F(SaveSafetyTest, KtxAndXmlOfOneStemAreLockedApart) {
  QTemporaryDir place;
  const QString ktx = place.filePath(QStringLiteral("Doc.KTX"));
  const QString xml = place.filePath(QStringLiteral("Doc.XML"));
  ASSERT_TRUE(QFile::copy(kDemoKtx, ktx));
  EXPECT_EQ(DocumentLock::LockName(ktx), place.filePath(QStringLiteral("Doc.KTX.LCK")));

  DocumentWindow* document = form->OpenFile(ktx);
  ASSERT_NE(document, nullptr);
  SaveDialogAnswers(xml);
  form->ActionSaveAs->trigger();
  // Not "locked by the user's own window": the XML file has a lock of its own.
  EXPECT_FALSE(messages.Asked("Objektet är låst"));
  EXPECT_EQ(document->Caption(), xml);
  EXPECT_TRUE(QFile::exists(DocumentLock::LockName(xml)));
  EXPECT_FALSE(QFile::exists(DocumentLock::LockName(ktx)));

  // The KTX file, no longer open, opens beside it without a question.
  EXPECT_NE(form->OpenFile(ktx), nullptr);
  EXPECT_TRUE(messages.texts.empty());
}

TEST_F(SaveSafetyTest, TheLockOfAStemThatEarlierVersionsMadeStillCounts) {
  const QString shared = InFolder(QStringLiteral("Demo.LCK"));
  ASSERT_EQ(DocumentLock::SharedLockName(demo), shared);
  QFile lock(shared);
  ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
  lock.close();

  messages.Replies = {Answer::No};  // "Avbryt utan att öppna"
  EXPECT_EQ(form->OpenFile(demo), nullptr);
  EXPECT_TRUE(messages.Asked("Objektet är låst"));
  EXPECT_TRUE(QFile::exists(shared));

  messages.Replies = {Answer::Yes};  // "Öppna objektet" takes the lock over
  DocumentWindow* document = form->OpenFile(demo);
  ASSERT_NE(document, nullptr);
  EXPECT_FALSE(QFile::exists(shared));
  EXPECT_TRUE(QFile::exists(DocumentLock::LockName(demo)));
}

// --- recovery copies ---

TEST_F(SaveSafetyTest, ACopyIsKeptWhileChangedAndGoesWhenSavedOrClosed) {
  const QString recovery = InFolder(QStringLiteral("recovery"));
  form->UseRecoveryFolder(recovery, 50);
  RecoveryCopies& copies = *form->Recovery();
  ASSERT_TRUE(copies.Active());
  DocumentWindow* document = form->OpenFile(demo);
  ASSERT_NE(document, nullptr);
  const std::string fortNo(document->Editor().Page.FortNo.view());
  QTest::qWait(150);
  EXPECT_TRUE(copies.CopyOf(document).isEmpty()) << "an unchanged document needs no copy";

  // Typed but not stored into the document nor saved: the copy holds it, the file not.
  const int row = TypeRemark(*document, QStringLiteral("KOPIA"));
  ASSERT_TRUE(WaitFor([&] { return !copies.CopyOf(document).isEmpty(); }));
  const QString copy = copies.CopyOf(document);
  EXPECT_TRUE(copy.startsWith(recovery));
  EXPECT_EQ(RemarkIn(copy, fortNo, row), "KOPIA");
  EXPECT_NE(RemarkIn(demo, fortNo, row), "KOPIA");

  form->ActionSave->trigger();
  EXPECT_EQ(RemarkIn(demo, fortNo, row), "KOPIA");
  EXPECT_FALSE(QFile::exists(copy));
  EXPECT_TRUE(copies.CopyOf(document).isEmpty());

  TypeRemark(*document, QStringLiteral("IGEN"));
  ASSERT_TRUE(WaitFor([&] { return !copies.CopyOf(document).isEmpty(); }));
  const QString second = copies.CopyOf(document);
  messages.Replies = {Answer::No};  // closing without saving
  ASSERT_TRUE(qobject_cast<QMdiSubWindow*>(document->parentWidget())->close());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(QFile::exists(second));

  // A clean end leaves nothing behind.
  form.reset();
  EXPECT_TRUE(QDir(recovery).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

class RecoveryAfterCrashTest : public SaveSafetyTest {
 protected:
  void SetUp() override {
    SaveSafetyTest::SetUp();
    recovery = InFolder(QStringLiteral("recovery"));
    // The editor that will crash: a document with a change not yet saved.
    form->UseRecoveryFolder(recovery, RecoveryCopies::kDefaultIntervalMs);
    DocumentWindow* document = form->OpenFile(demo);
    ASSERT_NE(document, nullptr);
    fortNo = std::string(document->Editor().Page.FortNo.view());
    row = TypeRemark(*document, QStringLiteral("KRASCH"));
    form->Recovery()->WriteCopies();
    const QString copy = form->Recovery()->CopyOf(document);
    ASSERT_FALSE(copy.isEmpty());
    // What the editor leaves when it dies: its run folder and a lock of a process
    // that no longer runs. This editor itself lives on beside the next.
    crashed = QDir(recovery).filePath(QStringLiteral("krasch"));
    ASSERT_TRUE(QDir().mkpath(crashed));
    crashedCopy = QDir(crashed).filePath(QFileInfo(copy).fileName());
    ASSERT_TRUE(QFile::copy(copy, crashedCopy));
    const QString name = copy.left(copy.size() - 4) + QStringLiteral(".namn");
    ASSERT_TRUE(QFile::copy(name, QDir(crashed).filePath(QFileInfo(name).fileName())));
    WriteLockOfADeadProcess(crashed + QStringLiteral(".lock"));
    messages.texts.clear();
  }

  static void WriteLockOfADeadProcess(const QString& file) {
    QProcess process;
    process.start(QStringLiteral("sleep"), {QStringLiteral("0")});
    ASSERT_TRUE(process.waitForStarted());
    const qint64 pid = process.processId();
    ASSERT_TRUE(process.waitForFinished());
    QFile lock(file);
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write(QByteArray::number(pid) + '\n' + QCoreApplication::applicationName().toUtf8() +
               '\n' + QSysInfo::machineHostName().toUtf8() + '\n');
  }

  // The next start of the editor.
  std::unique_ptr<MainWindow> Restart(QueuedMessages& sink) {
    auto next = std::make_unique<MainWindow>(&sink);
    next->UseRecoveryFolder(recovery, RecoveryCopies::kDefaultIntervalMs);
    return next;
  }

  QString recovery;
  QString crashed;
  QString crashedCopy;
  std::string fortNo;
  int row = 0;
};

TEST_F(RecoveryAfterCrashTest, YesOpensTheCopyAsAChangedUnnamedDocument) {
  QueuedMessages answers;
  answers.Replies = {Answer::Yes};
  std::unique_ptr<MainWindow> next = Restart(answers);
  // Only the dead editor's copy is offered, not the one of the editor still running.
  EXPECT_EQ(next->OfferRecovery(), 1);
  ASSERT_EQ(answers.texts.size(), 1u);
  EXPECT_TRUE(answers.Asked(demo.toStdString()));

  DocumentWindow* recovered = next->ActiveDocument();
  ASSERT_NE(recovered, nullptr);
  EXPECT_TRUE(recovered->Caption().startsWith(DocumentWindow::kUnnamed));
  EXPECT_TRUE(recovered->Caption().contains(QStringLiteral("Demo.XML")));
  EXPECT_TRUE(recovered->Modified());
  SchedulePage page;
  ASSERT_TRUE(recovered->Pages().FindPageByFortNo(fortNo, page));
  EXPECT_EQ(page.Row(row).Remarks.view(), "KRASCH");
  EXPECT_EQ(recovered->OwnTypes().Count(), 2);
  EXPECT_EQ(recovered->MeshPages().Count, 4);
  // The old copy gave way to one of this run; the dead run's folder went with it.
  EXPECT_FALSE(next->Recovery()->CopyOf(recovered).isEmpty());
  EXPECT_FALSE(QFileInfo::exists(crashed));
  EXPECT_FALSE(QFileInfo::exists(crashed + QStringLiteral(".lock")));
  // The file it came from is not touched until the user saves there.
  EXPECT_NE(RemarkIn(demo, fortNo, row), "KRASCH");

  // "Spara" asks for a name, starting at the file the document came from; taking it
  // writes over that file only after the usual questions (here also the lock the
  // crashed editor left, which the running one holds in this test).
  QString offered;
  watcher.Answer = [&](QDialog& dialog) {
    if (auto* files = qobject_cast<QFileDialog*>(&dialog)) {
      offered = files->selectedFiles().value(0);
      dialog.accept();
    }
  };
  answers.texts.clear();
  ASSERT_TRUE(next->SaveActive());
  EXPECT_EQ(QFileInfo(offered).absoluteFilePath(), QFileInfo(demo).absoluteFilePath());
  EXPECT_TRUE(answers.Asked("Dokumentet existerar redan, skriv över?"));
  EXPECT_TRUE(answers.Asked("Objektet är låst"));
  EXPECT_EQ(QFileInfo(recovered->Caption()).absoluteFilePath(), QFileInfo(demo).absoluteFilePath());
  EXPECT_FALSE(recovered->Modified());
  EXPECT_EQ(RemarkIn(demo, fortNo, row), "KRASCH");
  EXPECT_TRUE(next->Recovery()->CopyOf(recovered).isEmpty());
}

TEST_F(RecoveryAfterCrashTest, NoDeletesTheCopiesAndCancelKeepsThemForTheNextStart) {
  {
    QueuedMessages answers;
    answers.Replies = {Answer::Cancel};
    std::unique_ptr<MainWindow> next = Restart(answers);
    EXPECT_EQ(next->OfferRecovery(), 0);
    EXPECT_EQ(answers.texts.size(), 1u);
    EXPECT_EQ(next->Area().subWindowList().size(), 0);
  }
  EXPECT_TRUE(QFile::exists(crashedCopy));
  {
    QueuedMessages answers;
    answers.Replies = {Answer::No};
    std::unique_ptr<MainWindow> next = Restart(answers);
    EXPECT_EQ(next->OfferRecovery(), 0);
    EXPECT_EQ(answers.texts.size(), 1u) << "kept copies are offered again";
    EXPECT_EQ(next->Area().subWindowList().size(), 0);
  }
  EXPECT_FALSE(QFileInfo::exists(crashed));
  // Nothing left: the next start asks nothing.
  QueuedMessages answers;
  std::unique_ptr<MainWindow> next = Restart(answers);
  EXPECT_EQ(next->OfferRecovery(), 0);
  EXPECT_TRUE(answers.texts.empty());
}

}  // namespace
}  // namespace koltra
