// A document opened in the editor and saved, then opened and saved once more, is
// written the same: what the window computes on opening, from the rows as saved,
// changes no row. The documents are made up from a seed: bars of every code, hooks, radius
// texts, difference groups, free text, products, girders, rings and element pages.
#include <gtest/gtest.h>

#include <QMdiSubWindow>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <string>

#include "../../GeneratedDocument.h"
#include "../../ScratchFolder.h"
#include "WidgetTestSupport.h"
#include "core/UserMessages.h"
#include "document/PageHandler.h"
#include "document/RowClassifier.h"
#include "shell/documentwindow/DocumentWindow.h"
#include "shell/main/MainWindow.h"

namespace koltra {
namespace {

constexpr int kPages = 15;

// Keeps a KTX document a KTX file when asked whether it should go to XML instead.
class KeepTheFormat : public CollectedMessages {
 public:
  Answer Ask(std::string_view question, bool, Answer) override {
    texts.emplace_back(question);
    return Answer::No;
  }
};

TEST(ReopenInEditorTest, GeneratedDocumentIsSavedTheSameAfterReopening) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  KeepTheFormat messages;
  test::ModalWatcher watcher;
  for (const QString& extension : {QStringLiteral(".KTX"), QStringLiteral(".XML")}) {
    SCOPED_TRACE(extension.toStdString());
    const QString made = folder.filePath(QStringLiteral("made") + extension);
    {
      PageHandler pages(messages);
      test::DocumentGenerator generator(20261214u);
      // As another program would write it: rows classified, nothing computed.
      RowClassifier classifier;
      for (int i = 1; i <= kPages; ++i) {
        SchedulePage page = generator.Page(i);
        classifier.ClassifyPage(page);
        ASSERT_TRUE(pages.AddPage(page, false, false));
      }
      ASSERT_TRUE(pages.SaveToFile(made.toStdString()));
    }
    MainWindow form(&messages);
    QString opened = made;
    for (const QString& name : {QStringLiteral("once"), QStringLiteral("twice")}) {
      DocumentWindow* document = form.OpenFile(opened);
      ASSERT_NE(document, nullptr);
      const QString saved = folder.filePath(name + extension);
      ASSERT_TRUE(form.SaveActiveAs(saved, false));
      ASSERT_TRUE(qobject_cast<QMdiSubWindow*>(document->parentWidget())->close());
      opened = saved;
    }
    const std::string once =
        test::ReadBytes(folder.filePath(QStringLiteral("once") + extension).toStdString());
    EXPECT_FALSE(once.empty());
    EXPECT_TRUE(once == test::ReadBytes(opened.toStdString()));
  }
  EXPECT_TRUE(watcher.Seen.isEmpty()) << watcher.Seen.join(QStringLiteral(", ")).toStdString();
}

}  // namespace
}  // namespace koltra
