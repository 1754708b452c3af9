// The main window's action list, menus, enabling rules, recent files kept through a
// settings store, the start with a file and the help window.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <memory>
#include <vector>

#include "WidgetTestSupport.h"
#include "core/Settings.h"
#include "qt/SettingsStore.h"
#include "shell/common/GradeListWindow.h"
#include "shell/main/CustomizeDialog.h"
#include "shell/main/HelpWindow.h"
#include "shell/main/MainWindow.h"
#include "shell/main/SplashScreen.h"
#include "shell/printing/PageSumWindow.h"
#include "shell/printing/TypeSheetWindow.h"

namespace koltra {
namespace {

// Built at compile time from the source tree path. SetUp copies this file into the temporary
// folder and the tests open the copy, so the file under the source tree is never opened.
const QString kDemo = QStringLiteral(KOLTRA_SOURCE_DIR "/resources/demo/Demo.XML");

// Flattens a menu or tool bar into its captions, with "-" for each separator. A whole layout can
// then be compared as one list; for example, the Bläddra menu gives four page entries, "-", then
// the two page edits.
QStringList Texts(const QList<QAction*>& actions) {
  QStringList texts;
  for (QAction* action : actions)
    texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
  return texts;
}

// The fixture saves the global settings and empties History before the window is built, so each
// recent-files list starts empty. TearDown destroys the window before restoring the settings, so
// anything the window writes while closing is overwritten by the saved values.
class MainFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Widgets need a QApplication, not only a QCoreApplication. qobject_cast gives null otherwise,
    // and the failed ASSERT stops the test before any widget is made.
    ASSERT_NE(qobject_cast<QApplication*>(QCoreApplication::instance()), nullptr);
    savedSettings = Settings();
    Settings().History = {};
    form = std::make_unique<MainWindow>(&messages);
    ASSERT_TRUE(dir.isValid());
    demo = dir.filePath("Demo.XML");
    // The copy keeps the name Demo.XML so that a later test can reopen it as DEMO.XML. Each test
    // gets a fresh temporary folder, so the target never exists beforehand.
    ASSERT_TRUE(QFile::copy(kDemo, demo));
  }
  void TearDown() override {
    form.reset();
    Settings() = savedSettings;
  }
  // Compares against the caption exactly, so the title must include its '&' mnemonic, as in
  // "&Arkiv". It returns null when no menu-bar entry matches.
  QMenu* Menu(const QString& title) {
    for (QAction* action : form->menuBar()->actions())
      if (action->text() == title) return action->menu();
    return nullptr;
  }
  // Finds a tool bar by its window title, for example "Arkiv-Toolbar", among all tool bars under
  // the window.
  QToolBar* ToolBar(const QString& title) {
    for (QToolBar* bar : form->findChildren<QToolBar*>())
      if (bar->windowTitle() == title) return bar;
    return nullptr;
  }

  QTemporaryDir dir;
  QString demo;  // a copy of the demo document: opening a file locks it
  SettingValues savedSettings;
  CollectedMessages messages;
  std::unique_ptr<MainWindow> form;
  test::ModalWatcher watcher;  // browsing may ask about minimum lengths
};

// Each case names its action through a pointer to a MainWindow member, so one loop checks caption,
// shortcut and status hint for every action. An empty {} shortcut means the action must have none.
// The Swedish literals are UTF-8 and are converted with fromUtf8 before comparison.
TEST_F(MainFormTest, ActionsCarryCaptionShortcutAndHint) {
  struct Case {
    QAction* MainWindow::*action;
    const char* caption;
    QKeySequence shortcut;
    const char* hint;
  };
  const std::vector<Case> cases = {
      {&MainWindow::ActionNew, "&Nytt", QKeySequence(Qt::CTRL | Qt::Key_N),
       "Skapa nytt Koltradokument"},
      {&MainWindow::ActionOpen, "&Öppna", QKeySequence(Qt::CTRL | Qt::Key_O),
       "Öppna befintligt Koltradokument"},
      {&MainWindow::ActionSave, "&Spara", QKeySequence(Qt::CTRL | Qt::Key_S), "Spara till fil"},
      {&MainWindow::ActionSaveAs, "S&para som...", {}, "Spara aktuellt dokument till annat namn"},
      {&MainWindow::ActionClose, "S&täng", {}, "Stäng aktuellt dokument"},
      {&MainWindow::ActionQuit, "&Avsluta", {}, "Avsluta programmet"},
      {&MainWindow::EditUndo1, "&Ångra", QKeySequence(Qt::CTRL | Qt::Key_Z),
       "Ångra senaste redigering"},
      {&MainWindow::EditRedo, "&Upprepa", QKeySequence(Qt::CTRL | Qt::Key_Y),
       "Återställ senaste \"ångra\""},
      {&MainWindow::ActionEditCut1, "Klipp ut", QKeySequence(Qt::CTRL | Qt::Key_X),
       "Klipp ut markerad text"},
      {&MainWindow::ActionEditCopy1, "Kopiera", QKeySequence(Qt::CTRL | Qt::Key_C),
       "Kopiera markerad text"},
      {&MainWindow::ActionEditPaste1, "&Klistra in", QKeySequence(Qt::CTRL | Qt::Key_V),
       "Klistra in senaste utklipp/kopiering"},
      {&MainWindow::ActionEditMinLength,
       "&Min-längdskontroll",
       {},
       "Avmarkera om minlängdskontroll ej skall utföras vid nästa klippberäkning"},
      {&MainWindow::ActionBrowseFirst, "&Första sida", QKeySequence(Qt::CTRL | Qt::Key_PageUp),
       "Visa första sida i förteckningen"},
      {&MainWindow::ActionBrowsePrior, "Före&gående sida", QKeySequence(Qt::Key_PageUp),
       "Visa föregående sida i förteckningen"},
      {&MainWindow::ActionBrowseNext, "&Nästa sida", QKeySequence(Qt::Key_PageDown),
       "Visa nästa sida i förteckningen"},
      {&MainWindow::ActionBrowseLast, "&Sista sida", QKeySequence(Qt::CTRL | Qt::Key_PageDown),
       "Visa sista sida i förteckningen"},
      {&MainWindow::ActionBrowseInsert, "Infoga N&y sida", QKeySequence(Qt::CTRL | Qt::Key_Insert),
       "Infoga ny sida i aktuellt dokument"},
      {&MainWindow::ActionBrowseDelete, "&Radera sida", QKeySequence(Qt::CTRL | Qt::Key_Delete),
       "Radera visad sida i aktuellt dokument"},
      {&MainWindow::ActionRecentFiles, "Tigare filer", {}, "Välj bland tidigare öppnade filer"},
      {&MainWindow::ActionHelpHelp, "&Hjälp", {}, "Hjälp om programmet"},
      {&MainWindow::ActionHelpAbout, "Om...", {}, "Versionsnummer med mera..."},
  };
  for (const Case& c : cases) {
    // Reads the action member named by the case out of the window.
    QAction* action = (*form).*(c.action);
    // Stops at the first missing action, since its text, shortcut and tip cannot be read.
    ASSERT_NE(action, nullptr) << c.caption;
    EXPECT_EQ(action->text(), QString::fromUtf8(c.caption));
    EXPECT_EQ(action->shortcut(), c.shortcut) << c.caption;
    EXPECT_EQ(action->statusTip(), QString::fromUtf8(c.hint)) << c.caption;
  }
}

TEST_F(MainFormTest, MenusAndToolBarsListTheirEntriesInOrder) {
  QStringList titles;
  for (QAction* action : form->menuBar()->actions()) titles << action->text();
  EXPECT_EQ(titles,
            QStringList({"&Arkiv", "&Redigera", "&Bläddra", "&Fönster", "&Verktyg", "&Hjälp"}));
  const QStringList fileMenu = Texts(Menu("&Arkiv")->actions());
  // The Arkiv menu is checked in two slices, the first 15 entries and the rest, 20 in all. Index
  // 6, "Stän&g", is the entry the next test reads; its caption differs from the action's own
  // "S&täng".
  EXPECT_EQ(fileMenu.mid(0, 15),
            QStringList({"&Nytt", "&Öppna", "&Tidigare filer", "&Spara", "S&para som...",
                         "Spa&ra urval till fil...", "Stän&g", "-", "&Innehåll/Utskrifter",
                         "&Förhandsgranska…", "Exportera BVBS…", "Skriv ut etiketter…",
                         "Exportera till kalkylark…", "Exportera till Excel…", "Exportera IFC…"}));
  EXPECT_EQ(fileMenu.mid(15),
            QStringList({"-", "Jämför med…", "Jämför med sparad version", "-", "&Avsluta"}));
  EXPECT_EQ(Texts(Menu("&Bläddra")->actions()),
            QStringList({"&Första sida", "Före&gående sida", "&Nästa sida", "&Sista sida", "-",
                         "&Radera sida", "Infoga N&y sida"}));
  // Only the count is fixed here. The next test reads indices 18 to 20, so these stay the last
  // three entries of the 21.
  EXPECT_EQ(Menu("&Redigera")->actions().size(), 21);
  EXPECT_EQ(Texts(Menu("&Hjälp")->actions()),
            QStringList({"&Visa alla tillgängliga stålsorter", "&Hjälp", "&Om..."}));
  for (const char* bar : {"Arkiv-Toolbar", "Redigera-Toolbar", "Bläddra-Toolbar"})
    EXPECT_NE(ToolBar(QString::fromUtf8(bar)), nullptr) << bar;
  // The minimum-length toggle must also be reachable from the Redigera tool bar, not only from the
  // menu.
  EXPECT_TRUE(ToolBar("Redigera-Toolbar")->actions().contains(form->ActionEditMinLength));
}

// A menu entry with a caption of its own follows its action and triggers it.
TEST_F(MainFormTest, MenuEntriesWithTheirOwnCaptionFollowTheirAction) {
  // Index 6 of the Arkiv menu is the close entry, which carries its own caption. Its enabled state
  // must follow whether a document is open, and triggering it must close the document.
  QAction* closeEntry = Menu("&Arkiv")->actions().at(6);
  ASSERT_EQ(closeEntry->text(), QStringLiteral("Stän&g"));
  EXPECT_FALSE(closeEntry->isEnabled());
  form->NewDocument();
  EXPECT_TRUE(closeEntry->isEnabled());
  closeEntry->trigger();
  // Closing a sub-window and updating the active document run through queued events, so they are
  // processed before the checks.
  QApplication::processEvents();
  EXPECT_EQ(form->ActiveDocument(), nullptr);
  EXPECT_FALSE(closeEntry->isEnabled());

  const QList<QAction*> edit = Menu("&Redigera")->actions();
  // Indices 18, 19 and 20 are the last three Redigera entries. They are shown even when no
  // document is open, but they are disabled then.
  QAction* carpets = edit.at(18);
  ASSERT_EQ(carpets->text(), QStringLiteral("Mattor"));
  EXPECT_TRUE(carpets->isVisible());
  EXPECT_FALSE(carpets->isEnabled());  // no document is open
  QAction* girders = edit.at(19);
  ASSERT_EQ(girders->text(), QStringLiteral("S&B Balken"));
  EXPECT_TRUE(girders->isVisible());
  EXPECT_FALSE(girders->isEnabled());  // no document is open
  QAction* beams = edit.at(20);
  ASSERT_EQ(beams->text(), QStringLiteral("AutoFörte&ckning"));
  EXPECT_TRUE(beams->isVisible());
  EXPECT_FALSE(beams->isEnabled());  // no document is open
}

// Every action in this list depends on an open document. They must all be disabled at start, all
// enabled once a document exists, and all disabled again after every document is closed.
TEST_F(MainFormTest, DocumentCommandsFollowWhetherADocumentIsOpen) {
  const std::vector<QAction*> documentActions = {
      form->ActionSave,          form->ActionSaveAs,      form->ActionClose,
      form->ActionEditMinLength, form->ActionBrowseFirst, form->ActionBrowsePrior,
      form->ActionBrowseNext,    form->ActionBrowseLast,  form->ActionEditInsertRow,
      form->ActionEditEraseRow,  form->ActionAutoSpec,    form->ActionCarpets,
      form->ActionLatticeGirder, form->ActionEditPasteCB, form->ActionEditPasteFromFile};
  for (QAction* action : documentActions)
    EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
  // Undo, redo and paste are checked only without a document, where they must be off. New and Open
  // stay enabled throughout.
  EXPECT_FALSE(form->EditUndo1->isEnabled());
  EXPECT_FALSE(form->EditRedo->isEnabled());
  EXPECT_FALSE(form->ActionEditPaste1->isEnabled());
  EXPECT_TRUE(form->ActionNew->isEnabled());
  EXPECT_TRUE(form->ActionOpen->isEnabled());

  ASSERT_NE(form->NewDocument(), nullptr);
  for (QAction* action : documentActions)
    EXPECT_TRUE(action->isEnabled()) << action->text().toStdString();

  // Closing the sub-windows only queues the change of active window, so events are processed
  // before the enabling is checked.
  form->Area().closeAllSubWindows();
  QApplication::processEvents();
  for (QAction* action : documentActions)
    EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
}

TEST_F(MainFormTest, CarpetsGirdersAndBeamPagesAreOffered) {
  form->NewDocument();
  for (QAction* action : {form->ActionCarpets, form->ActionLatticeGirder, form->ActionAutoSpec}) {
    EXPECT_TRUE(action->isVisible()) << action->text().toStdString();
    EXPECT_TRUE(action->isEnabled()) << action->text().toStdString();
  }
}

// "Över/Under" puts the documents one above the other inside the main window; the
// window itself keeps its size (tiling once widened it past the screen).
TEST_F(MainFormTest, AboveAndBelowStacksTheDocumentsWithoutGrowingTheWindow) {
  // The window is made as large as the available screen, less 30 pixels at the top, so any growth
  // from stacking would push it past the screen.
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  form->setGeometry(screen.adjusted(0, 30, 0, 0));
  form->show();
  for (int i = 0; i < 3; ++i) ASSERT_NE(form->NewDocument(), nullptr);
  QApplication::processEvents();
  const QSize before = form->size();
  // ActionWindowSide is the "Över/Under" command that stacks the documents.
  form->ActionWindowSide->trigger();
  QApplication::processEvents();
  EXPECT_EQ(form->size(), before);
  const QList<QMdiSubWindow*> windows = form->Area().subWindowList();
  ASSERT_EQ(windows.size(), 3);
  const QRect inside = form->Area().viewport()->rect();
  // Starts below every possible y, so the first window, at y 0, passes the strictly-rising check.
  // Each later window must lie lower than the one before.
  int top = -1;
  for (QMdiSubWindow* window : windows) {
    EXPECT_EQ(window->x(), 0);
    // A window cannot be narrower than its contents allow; the area scrolls then.
    EXPECT_EQ(window->width(), std::max(inside.width(), window->minimumSizeHint().width()));
    EXPECT_GT(window->y(), top);
    top = window->y();
  }
}

// Opening a file leaves the minimum-length check on. For each of the four browse actions, the
// toggle first turns it off, then browsing must switch it back on.
TEST_F(MainFormTest, BrowsingSwitchesTheMinimumLengthCheckBackOn) {
  ASSERT_NE(form->OpenFile(demo), nullptr);
  EXPECT_TRUE(form->MinLengthCheck());
  for (QAction* browse : {form->ActionBrowseFirst, form->ActionBrowsePrior, form->ActionBrowseNext,
                          form->ActionBrowseLast}) {
    form->ActionEditMinLength->trigger();
    EXPECT_FALSE(form->MinLengthCheck());
    browse->trigger();
    EXPECT_TRUE(form->MinLengthCheck()) << browse->text().toStdString();
  }
}

// The same file is opened three times, the last time spelled DEMO.XML. The recent list keeps a
// single entry with the first spelling, while LastFile and History[0] take the latest spelling.
TEST_F(MainFormTest, OpeningAFileTwiceKeepsOneRecentEntry) {
  ASSERT_NE(form->OpenFile(demo), nullptr);
  form->Area().closeAllSubWindows();
  ASSERT_NE(form->OpenFile(demo), nullptr);
  // Names are compared without regard to case.
  ASSERT_NE(form->OpenFile(dir.filePath("DEMO.XML")), nullptr);
  EXPECT_EQ(form->RecentFiles(), QStringList({demo}));
  // The menu and the tool-bar drop-down list the same entries, each numbered from "&0: ".
  for (QMenu* menu : {form->RecentMenu(), form->RecentToolMenu()})
    EXPECT_EQ(Texts(menu->actions()), QStringList({"&0: " + demo}));
  EXPECT_EQ(form->LastFile(), dir.filePath("DEMO.XML"));
  EXPECT_EQ(QString::fromStdString(Settings().History[0]), dir.filePath("DEMO.XML"));
  // With one file remembered, the next History slot stays empty.
  EXPECT_TRUE(Settings().History[1].empty());
}

// The store file is seeded with two names and two empty slots. The menu lists only the two names,
// and the first of them becomes LastFile.
TEST_F(MainFormTest, RecentFilesAndLayoutGoThroughTheSettingsStore) {
  const QString ini = dir.filePath("koltra.ini");
  {
    SettingsStore seed(ini);
    SettingValues settings;
    settings.History = {"C:/a/Etta.XML", "C:/b/Tvaa.KTX", "", ""};
    seed.WriteSettings(settings);
  }
  // The fixture's window is dropped so that a window built on the store is made from the settings
  // just read.
  form.reset();
  auto store = std::make_unique<SettingsStore>(ini);
  store->ReadSettings(Settings());
  // Points the tool-bar layout file into the temporary folder, where the check at 551 expects it
  // after close.
  Settings().ToolbarFileName = dir.filePath("KoltraToolbars2A.dat").toStdString();
  form = std::make_unique<MainWindow>(&messages, store.get());
  EXPECT_EQ(Texts(form->RecentMenu()->actions()),
            QStringList({"&0: C:/a/Etta.XML", "&1: C:/b/Tvaa.KTX"}));
  EXPECT_EQ(form->LastFile(), QStringLiteral("C:/a/Etta.XML"));

  // Opening a file puts it first and moves the seeded names down, so the reread History is demo,
  // Etta, then Tvaa.
  ASSERT_NE(form->OpenFile(demo), nullptr);
  EXPECT_EQ(form->RecentFiles().first(), demo);
  EXPECT_TRUE(form->close());
  EXPECT_TRUE(QFileInfo::exists(dir.filePath("KoltraToolbars2A.dat")));
  // The window holds the store only through store.get(), so the window is destroyed before the
  // store.
  form.reset();
  store.reset();

  SettingValues reread;
  SettingsStore(ini).ReadSettings(reread);
  EXPECT_EQ(reread.History[0], demo.toStdString());
  EXPECT_EQ(reread.History[1], "C:/a/Etta.XML");
  EXPECT_EQ(reread.History[2], "C:/b/Tvaa.KTX");

  // The saved layout is taken back by a new window.
  MainWindow again(&messages);
  // RestoreLayout reports whether a layout was taken back: true for the saved file and false for a
  // file that does not exist.
  EXPECT_TRUE(again.RestoreLayout(dir.filePath("KoltraToolbars2A.dat")));
  EXPECT_FALSE(again.RestoreLayout(dir.filePath("missing.dat")));
}

// The recent files and the last folder are in the store file as soon as a file is
// opened: a program killed before Avsluta offers them next time.
TEST_F(MainFormTest, OpenedFileIsInTheStoreFileBeforeAvsluta) {
  const QString ini = dir.filePath("koltra.ini");
  form.reset();
  auto store = std::make_unique<SettingsStore>(ini);
  store->ReadSettings(Settings());
  form = std::make_unique<MainWindow>(&messages, store.get());
  // Only OpenFile runs before the store file is read back; the window is never closed first.
  ASSERT_NE(form->OpenFile(demo), nullptr);

  SettingValues reread;
  SettingsStore(ini).ReadSettings(reread);
  EXPECT_EQ(reread.History[0], demo.toStdString());
  // LastUsedPath holds the opened file's full path, which a new window reports as LastFile.
  EXPECT_EQ(reread.LastUsedPath, demo.toStdString());
  // The next program starts its file dialogs in that folder.
  Settings() = reread;
  MainWindow next(&messages);
  EXPECT_EQ(next.LastFile(), demo);
}

TEST_F(MainFormTest, AClosedPageSumIsInTheStoreFileBeforeAvsluta) {
  const QString ini = dir.filePath("koltra.ini");
  form.reset();
  auto store = std::make_unique<SettingsStore>(ini);
  // Page sums are switched on in the store first, so opening the document shows the sum window
  // that is then closed.
  Settings().ShowPageSum = true;
  store->WriteSettingsValues(Settings());
  form = std::make_unique<MainWindow>(&messages, store.get());
  ASSERT_NE(form->OpenFile(demo), nullptr);
  ASSERT_NE(form->SumWindow(), nullptr);
  form->SumWindow()->close();

  SettingValues reread;
  SettingsStore(ini).ReadSettings(reread);
  // Closing the sum window alone has written the switch-off to the store file.
  EXPECT_FALSE(reread.ShowPageSum);
  Settings().ShowPageSum = true;
}

// The tool-bar layout is the user's, beside the settings; the program's folder
// (an installed program's /usr/bin) is never written, even when it could be.
TEST_F(MainFormTest, ToolbarLayoutIsWrittenBesideTheSettingsOnly) {
  // The folder of the running test program plays the part of the program's folder. A layout file
  // there from an earlier run would make the final check meaningless, so the run stops at once.
  const QString programLayout =
      QDir(QCoreApplication::applicationDirPath()).filePath("KoltraToolbars2A.dat");
  ASSERT_FALSE(QFileInfo::exists(programLayout)) << "left by an earlier run";
  const QString ini = dir.filePath("koltra.ini");
  form.reset();
  auto store = std::make_unique<SettingsStore>(ini);
  store->ReadSettings(Settings());
  form = std::make_unique<MainWindow>(&messages, store.get());
  EXPECT_TRUE(form->close());
  EXPECT_FALSE(QFileInfo::exists(programLayout));
  // Removes any file written there, so the next run does not also fail at 609.
  QFile::remove(programLayout);  // not to fail the next run as well
  // The layout lands beside the temporary koltra.ini instead.
  EXPECT_TRUE(QFileInfo::exists(dir.filePath("KoltraToolbars2A.dat")));
}

TEST_F(MainFormTest, StartOpensAnExistingFileAfterTheStartTicksAndIgnoresAMissingOne) {
  form->StartWith(demo);
  // After 500 ms the file is not yet open. The wait then polls for up to 3000 ms, well past the
  // 1300 ms start delay.
  QTest::qWait(500);
  EXPECT_EQ(form->ActiveDocument(), nullptr);  // not before 13 ticks of 100 ms
  QTRY_VERIFY_WITH_TIMEOUT(form->ActiveDocument() != nullptr, 3000);
  EXPECT_EQ(form->LastFile(), demo);

  MainWindow other(&messages);
  other.StartWith(QStringLiteral("/no/such/file.XML"));
  // 1600 ms is past the start delay, yet a missing file leaves the window without a document.
  QTest::qWait(1600);
  EXPECT_EQ(other.ActiveDocument(), nullptr);
}

// The grade list needs no document: its action is enabled at start and the list it shows is not
// empty.
TEST_F(MainFormTest, GradeListOpensWithoutADocument) {
  ASSERT_TRUE(form->ActionHelpStlSorts->isEnabled());
  form->ActionHelpStlSorts->trigger();
  auto* grades = form->findChild<GradeListWindow*>();
  ASSERT_NE(grades, nullptr);
  EXPECT_TRUE(grades->isVisible());
  EXPECT_GT(grades->List()->topLevelItemCount(), 0);
}

TEST(SplashTest, ClosesItselfAfterFiveTicks) {
  SplashScreen splash(20);
  splash.Start();
  EXPECT_TRUE(splash.isVisible());
  // Waiting two times 20 ms stays short of five ticks of 20 ms. The polling wait after this allows
  // up to 2000 ms for the splash to hide.
  QTest::qWait(20 * 2);
  EXPECT_TRUE(splash.isVisible());  // not before the fifth tick
  QTRY_VERIFY_WITH_TIMEOUT(!splash.isVisible(), 2000);
}

// Each topic number maps to a page and its title. Topic 0 and the unknown topic 4711 both fall
// back to the contents page.
TEST_F(MainFormTest, HelpOpensTheContentsOrTheTopicPage) {
  struct Case {
    int topic;
    const char* page;
    const char* title;
  };
  const std::vector<Case> cases = {
      {0, "qrc:/help/index.html", "Koltra – Innehåll"},
      {1190, "qrc:/help/dokumentfonster.html", "Dokumentfönstret"},
      {26, "qrc:/help/sidsumma.html", "Sidsumma"},
      {1280, "qrc:/help/bockningslista.html", "Bockningslista"},
      {4711, "qrc:/help/index.html", "Koltra – Innehåll"},
  };
  for (const Case& c : cases) {
    HelpWindow* help = form->ShowHelp(c.topic);
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->CurrentPage(), QString::fromUtf8(c.page)) << c.topic;
    EXPECT_EQ(help->CurrentTitle(), QString::fromUtf8(c.title)) << c.topic;
  }
  // The Hjälp menu action opens the contents page; ShowHelp() called without a topic then reports
  // that same page.
  form->ActionHelpHelp->trigger();
  EXPECT_EQ(form->ShowHelp()->CurrentPage(), QStringLiteral("qrc:/help/index.html"));
}

}  // namespace
}  // namespace koltra

namespace koltra {
namespace {

// The window has exactly three direct tool bars. The dialog shows one box per bar, in the same
// order and labelled with the bar's title, and each box starts checked because its bar is shown.
TEST(CustomizeFormTest, BoxesShowAndHideTheToolBars) {
  CollectedMessages messages;
  MainWindow form(&messages);
  const QList<QToolBar*> bars = form.findChildren<QToolBar*>(Qt::FindDirectChildrenOnly);
  ASSERT_EQ(bars.size(), 3);
  CustomizeDialog dialog(bars, &form);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Anpassa"));
  for (int i = 0; i < bars.size(); ++i) {
    ASSERT_NE(dialog.Box(i), nullptr);
    EXPECT_EQ(dialog.Box(i)->text(), bars[i]->windowTitle());
    EXPECT_TRUE(dialog.Box(i)->isChecked());
  }
  // Changing a box hides or shows its bar at once, without an OK step.
  dialog.Box(1)->setChecked(false);
  EXPECT_TRUE(bars[1]->isHidden());
  dialog.Box(1)->setChecked(true);
  EXPECT_FALSE(bars[1]->isHidden());
}

}  // namespace
}  // namespace koltra

namespace koltra {
namespace {

// The type sheet opens without any document. It is closed afterwards so that no window is left
// open when the test ends.
TEST(TypeSheetActionTest, OpensTheTypeSheetWithoutADocument) {
  CollectedMessages messages;
  MainWindow form(&messages);
  ASSERT_TRUE(form.ActionToolsShowB2A->isEnabled());
  form.ActionToolsShowB2A->trigger();
  auto* sheet = form.findChild<TypeSheetWindow*>();
  ASSERT_NE(sheet, nullptr);
  EXPECT_TRUE(sheet->isVisible());
  sheet->close();
}

}  // namespace
}  // namespace koltra
