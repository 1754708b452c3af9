// The help pages and F1: every page a window or a topic leads to is compiled in, every
// link of every page leads to a page that is there, and F1 opens the page of the
// window it is pressed in, also over a modal window, where the help must still take
// input.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTextBrowser>
#include <QWindow>
#include <memory>
#include <string_view>
#include <vector>

#include "WidgetTestSupport.h"
#include "core/Settings.h"
#include "shell/documentwindow/DocumentWindow.h"
#include "shell/main/HelpKey.h"
#include "shell/main/HelpWindow.h"
#include "shell/main/MainWindow.h"

namespace koltra {
namespace {

const QString kHelpFolder = QStringLiteral(":/help");

QString PageText(const QString& page) {
  QFile file(kHelpFolder + QLatin1Char('/') + page);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

// The pages a page links to, without anchors; addresses of other sites are left out.
QStringList LinksOf(const QString& text) {
  static const QRegularExpression href(QStringLiteral("href=\"([^\"]*)\""));
  QStringList links;
  for (auto it = href.globalMatch(text); it.hasNext();) {
    const QString target = it.next().captured(1);
    if (target.contains(QLatin1Char(':'))) continue;  // http:, mailto:
    links << target.section(QLatin1Char('#'), 0, 0);
  }
  return links;
}

TEST(HelpPagesTest, EveryPageLinksOnlyToPagesThatAreThereAndBackToTheContents) {
  const QStringList pages =
      QDir(kHelpFolder).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
  ASSERT_TRUE(pages.contains(QStringLiteral("index.html")));
  QSet<QString> linkedTo;
  for (const QString& page : pages) {
    SCOPED_TRACE(page.toStdString());
    const QString text = PageText(page);
    ASSERT_FALSE(text.isEmpty());
    EXPECT_TRUE(text.contains(QStringLiteral("<meta charset=\"utf-8\">")));
    static const QRegularExpression title(QStringLiteral("<title>([^<]+)</title>"));
    EXPECT_TRUE(title.match(text).hasMatch());
    const QStringList links = LinksOf(text);
    if (page != QStringLiteral("index.html")) {
      EXPECT_TRUE(links.contains(QStringLiteral("index.html")));  // back to "Innehåll"
    }
    for (const QString& link : links) {
      EXPECT_TRUE(link.isEmpty() || pages.contains(link)) << link.toStdString();
      if (link != page) linkedTo.insert(link);
    }
  }
  // A page no other page leads to is found by F1 alone.
  for (const QString& page : pages) {
    if (page != QStringLiteral("index.html")) {
      EXPECT_TRUE(linkedTo.contains(page)) << page.toStdString() << " is not linked";
    }
  }
}

TEST(HelpPagesTest, EveryWindowAndTopicHasItsPage) {
  QStringList wanted = HelpKey::WindowPages();
  for (int topic : {0, 26, 1190, 1200, 1280, 1300})
    wanted << HelpWindow::PageOfTopic(topic).section(QLatin1Char('/'), -1);
  for (const QString& page : wanted) EXPECT_FALSE(PageText(page).isEmpty()) << page.toStdString();
}

// The key presses that reached widgets of one window.
class KeysInto : public QObject {
 public:
  explicit KeysInto(QWidget* window) : window_(window) { qApp->installEventFilter(this); }
  ~KeysInto() override { qApp->removeEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == window_)
      ++count;
    return false;
  }

 private:
  QWidget* window_;
};

// Whether a key sent to `window` through the window system gets to it: a window
// blocked by a modal one gets no keys.
bool TakesKeys(QWidget* window) {
  window->show();
  if (!window->windowHandle()) return false;
  KeysInto keys(window);
  QTest::keyClick(window->windowHandle(), Qt::Key_End);
  return keys.count > 0;
}

class HelpKeyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedSettings = Settings();
    Settings().History = {};
    form = std::make_unique<MainWindow>(&messages);
    form->show();
  }
  void TearDown() override {
    form.reset();
    Settings() = savedSettings;
  }

  SettingValues savedSettings;
  CollectedMessages messages;
  std::unique_ptr<MainWindow> form;
};

TEST_F(HelpKeyTest, F1InTheDocumentWindowOpensItsPage) {
  DocumentWindow* document = form->NewDocument();
  ASSERT_NE(document, nullptr);
  QWidget* target = document->focusWidget() ? document->focusWidget() : document;
  QTest::keyClick(target, Qt::Key_F1);
  auto* help = form->findChild<HelpWindow*>();
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->CurrentPage(), QStringLiteral("qrc:/help/dokumentfonster.html"));
  EXPECT_EQ(help->parentWidget(), form.get());
  EXPECT_TRUE(help->isVisible());
  EXPECT_TRUE(TakesKeys(help));
  // F1 in the help leaves the page being read.
  help->ShowPage(QStringLiteral("tangentbord.html"));
  QTest::keyClick(help->Browser(), Qt::Key_F1);
  EXPECT_EQ(help->CurrentPage(), QStringLiteral("qrc:/help/tangentbord.html"));
}

TEST_F(HelpKeyTest, F1InAWindowBesideTheMainWindowOpensItsPage) {
  struct Case {
    QAction* MainWindow::*action;
    const char* window;  // the class of the window the action shows
    const char* page;
  };
  const std::vector<Case> cases = {
      {&MainWindow::ActionToolsBendList, "koltra::BendListWindow", "bockningslista.html"},
      {&MainWindow::ActionToolsShowB2A, "koltra::TypeSheetWindow", "typblad.html"},
      {&MainWindow::ActionHelpStlSorts, "koltra::GradeListWindow", "stalsorter.html"},
  };
  ASSERT_NE(form->NewDocument(), nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    (form.get()->*c.action)->trigger();
    QWidget* window = nullptr;
    for (QWidget* widget : form->findChildren<QWidget*>())
      if (widget->isWindow() && std::string_view(widget->metaObject()->className()) == c.window)
        window = widget;
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->isVisible());
    QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, Qt::Key_F1);
    HelpWindow* help = form->findChild<HelpWindow*>();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->CurrentPage(), QStringLiteral("qrc:/help/") + QLatin1String(c.page));
    window->close();
  }
}

TEST_F(HelpKeyTest, F1InAModalWindowOpensItsPageInAHelpThatTakesInput) {
  struct Case {
    QAction* MainWindow::*action;
    const char* window;  // the class of the modal window
    const char* page;
  };
  const std::vector<Case> cases = {
      {&MainWindow::ActionToolsSettings, "koltra::OptionsDialog", "alternativ.html"},
      {&MainWindow::ActionIntervalBar, "koltra::IntervalDialog", "intervall.html"},
      {&MainWindow::ActionMeshEdit, "koltra::MeshEditor", "armeringsnat.html"},
      {&MainWindow::ActionToolsInsertStdProd, "koltra::StdProductDialog", "std-prod.html"},
  };
  ASSERT_NE(form->NewDocument(), nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    test::ModalWatcher watcher;
    bool answered = false;
    watcher.Answer = [&](QDialog& dialog) {
      if (answered) return;
      answered = true;
      EXPECT_STREQ(dialog.metaObject()->className(), c.window);
      QWidget* target = dialog.focusWidget() ? dialog.focusWidget() : &dialog;
      QTest::keyClick(target, Qt::Key_F1);
      auto* help = dialog.findChild<HelpWindow*>();
      ASSERT_NE(help, nullptr);
      EXPECT_EQ(help->CurrentPage(), QStringLiteral("qrc:/help/") + QLatin1String(c.page));
      EXPECT_TRUE(help->isWindow());
      EXPECT_TRUE(help->isVisible());
      EXPECT_EQ(QApplication::activeModalWidget(), &dialog);  // still open under the help
      EXPECT_TRUE(TakesKeys(help));
      // The same help as a window of the main window would get nothing.
      HelpWindow beside(form.get());
      EXPECT_FALSE(TakesKeys(&beside));
      help->close();
    };
    (form.get()->*c.action)->trigger();
    EXPECT_TRUE(answered);
  }
  // Without a modal window the help is the main window's again.
  HelpWindow* help = form->ShowHelp(0);
  EXPECT_EQ(help->parentWidget(), form.get());
  EXPECT_TRUE(TakesKeys(help));
}

TEST_F(HelpKeyTest, EscAndCtrlWCloseTheHelpButNotTheWindowUnderIt) {
  const std::vector<std::pair<const char*, QKeyCombination>> keys = {
      {"Esc", QKeyCombination(Qt::Key_Escape)},
      {"Ctrl+W", QKeyCombination(Qt::ControlModifier, Qt::Key_W)},
  };
  for (const auto& [name, key] : keys) {
    SCOPED_TRACE(name);
    HelpWindow* help = form->ShowHelp(0);
    ASSERT_TRUE(QTest::qWaitForWindowActive(help));
    QTest::keyClick(help->Browser(), key.key(), key.keyboardModifiers());
    EXPECT_FALSE(help->isVisible());
    EXPECT_TRUE(form->isVisible());
  }
  // Over a modal window the key closes the help and leaves the modal window open.
  ASSERT_NE(form->NewDocument(), nullptr);
  for (const auto& [name, key] : keys) {
    SCOPED_TRACE(name);
    test::ModalWatcher watcher;
    bool answered = false;
    watcher.Answer = [&, key = key](QDialog& dialog) {
      if (answered) return;
      answered = true;
      HelpWindow* help = form->ShowHelp(0);
      EXPECT_TRUE(QTest::qWaitForWindowActive(help));
      QTest::keyClick(help->Browser(), key.key(), key.keyboardModifiers());
      EXPECT_FALSE(help->isVisible());
      EXPECT_EQ(QApplication::activeModalWidget(), &dialog);
    };
    form->ActionIntervalBar->trigger();
    EXPECT_TRUE(answered);
  }
}

}  // namespace
}  // namespace koltra
