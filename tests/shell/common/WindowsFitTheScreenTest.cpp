// Every window of the editor opens inside the screen. The cases run on the screens of
// the test program's KOLTRA_FIT_SCREEN runs (1600 × 1000 and 1280 × 800, set up by the
// build); in the ordinary run of the editor's tests they are skipped, and the rule
// itself is tested on rectangles.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMargins>
#include <QMdiArea>
#include <QScreen>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "WidgetTestSupport.h"
#include "core/Settings.h"
#include "document/ColumnDefaults.h"
#include "document/MeshPageHandler.h"
#include "document/PageHandler.h"
#include "qt/SettingsStore.h"
#include "qt/WindowPlacement.h"
#include "shell/autospec/BeamPageDialog.h"
#include "shell/carpets/CarpetImportDialog.h"
#include "shell/common/GradeListWindow.h"
#include "shell/common/ScreenFit.h"
#include "shell/documentwindow/DocumentWindow.h"
#include "shell/girders/LatticeGirderDialog.h"
#include "shell/main/HelpWindow.h"
#include "shell/main/MainWindow.h"
#include "shell/mesh/FastMeshDialog.h"
#include "shell/mesh/MeshEditor.h"
#include "shell/options/OptionsDialog.h"
#include "shell/printing/BendListWindow.h"
#include "shell/printing/ContentsOverview.h"
#include "shell/printing/DrawingWindow.h"
#include "shell/printing/PageSumWindow.h"
#include "shell/printing/TypeSheetWindow.h"
#include "shell/rowtools/ConfirmMinimumDialog.h"
#include "shell/rowtools/IntervalDialog.h"
#include "shell/rowtools/OwnTypeEditor.h"
#include "shell/rowtools/SparSupportDialog.h"
#include "shell/rowtools/StdProductDialog.h"

namespace koltra {
namespace {

TEST(ScreenFitTest, MovesAndShrinksAFrameIntoTheFreeArea) {
  const QRect area(0, 0, 1280, 800);
  struct Case {
    const char* what;
    QRect frame;
    QSize smallest;
    QRect expected;
  };
  const Case cases[] = {
      {"inside stays", {100, 100, 400, 300}, {}, {100, 100, 400, 300}},
      {"off the right moves in", {1100, 100, 400, 300}, {}, {880, 100, 400, 300}},
      {"above the top moves down", {100, -50, 400, 300}, {}, {100, 0, 400, 300}},
      {"too wide shrinks", {0, 0, 2456, 300}, {}, {0, 0, 1280, 300}},
      {"too tall shrinks and moves up", {0, 200, 400, 909}, {}, {0, 0, 400, 800}},
      {"on another screen comes back", {3000, 1500, 400, 300}, {}, {880, 500, 400, 300}},
      {"contents wider than the screen keep the left edge on it",
       {-20, 0, 1500, 300},
       {1400, 200},
       {0, 0, 1400, 300}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FitIntoScreen(c.frame, area, c.smallest), c.expected) << c.what;
}

// The inside of a window is placed so that its frame, title bar included, is on the
// screen: a window set at (0, 0) or as large as the screen loses its title bar otherwise.
TEST(ScreenFitTest, KeepsTheTitleBarOnTheScreen) {
  const QRect area(0, 0, 1280, 800);
  const QMargins frame(4, 30, 4, 4);
  struct Case {
    const char* what;
    QRect inside;
    QSize smallest;
    QRect expected;
  };
  const Case cases[] = {
      {"inside stays", {100, 100, 400, 300}, {}, {100, 100, 400, 300}},
      {"inside at the screen's corner moves under its title bar",
       {0, 0, 1200, 700},
       {},
       {4, 30, 1200, 700}},
      {"inside as large as the screen shrinks by the frame",
       {0, 0, 1280, 800},
       {},
       {4, 30, 1272, 766}},
      {"contents that need the whole height keep the title bar on the screen",
       {0, 0, 1000, 800},
       {600, 800},
       {4, 30, 1000, 800}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FitInsideIntoScreen(c.inside, frame, area, c.smallest), c.expected) << c.what;
}

// The size of the screen this run of the tests was started for, or none.
QSize ScreenOfThisRun() {
  const QByteArray size = qgetenv("KOLTRA_FIT_SCREEN");
  const QList<QByteArray> parts = size.split('x');
  if (parts.size() != 2) return {};
  return {parts[0].toInt(), parts[1].toInt()};
}

class WindowsFitTheScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    const QSize screen = ScreenOfThisRun();
    if (screen.isEmpty()) GTEST_SKIP() << "runs on the screens of KOLTRA_FIT_SCREEN";
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), screen);
    ASSERT_TRUE(folder_.isValid());
    ASSERT_TRUE(test::LoadCopyOfDemo(folder_, pages_, nullptr, &meshPages_));
  }

  // Shows `window` as the editor would and checks that no part of it is off the screen.
  void ExpectFits(QWidget& window, const std::string& name) {
    window.show();
    QApplication::processEvents();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect frame = Frame(window);
    EXPECT_TRUE(area.contains(frame))
        << name << ": " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
        << frame.height() << " on a screen of " << area.width() << "x" << area.height();
    window.hide();
  }

  // The frame of a shown window; these screens frame no window, so it is the one a
  // window manager usually puts around the inside.
  static QRect Frame(const QWidget& window) {
    return window.frameGeometry() != window.geometry()
               ? window.frameGeometry()
               : window.geometry().marginsAdded(kUsualWindowFrame);
  }

  QTemporaryDir folder_;
  CollectedMessages messages_;
  PageHandler pages_{messages_};
  MeshPageHandler meshPages_{messages_};
  ColumnDefaults defaults_;
  test::ModalWatcher watcher_;
};

TEST_F(WindowsFitTheScreen, TheMainWindowWithDocumentsAboveEachOther) {
  MainWindow main(&messages_);
  main.show();
  ASSERT_NE(main.OpenFile(test::CopyOfDemo(folder_)), nullptr);
  for (int i = 0; i < 2; ++i) ASSERT_NE(main.NewDocument(), nullptr);
  QApplication::processEvents();
  ExpectFits(main, "main window");
  main.ActionWindowSide->trigger();
  ExpectFits(main, "main window after Över/Under");
  main.ActionWindowOverlap->trigger();
  ExpectFits(main, "main window after Överlappande");
}

TEST_F(WindowsFitTheScreen, TheMeshEditorOnEachDemoMesh) {
  MeshEditor editor(messages_);
  std::vector<std::string> numbers;
  pages_.FortNoList(numbers);
  SchedulePage head;
  for (int index = 0; index < meshPages_.Count; ++index) {
    ASSERT_TRUE(editor.Prepare(meshPages_, numbers, head, defaults_, index));
    ExpectFits(editor, "mesh editor, page " + std::to_string(index));
  }
}

// A size kept from a larger screen, or the whole screen, is cut to what the screen holds
// with the frame; the buttons at the bottom stay on the screen.
TEST_F(WindowsFitTheScreen, TheMeshEditorKeptAtTheScreensSizeOrLarger) {
  QTemporaryDir settings;
  ASSERT_TRUE(settings.isValid());
  const QSize screen = ScreenOfThisRun();
  std::vector<std::string> numbers;
  pages_.FortNoList(numbers);
  SchedulePage head;
  for (const QSize kept : {screen, QSize(1920, 1200)}) {
    SettingsStore store(settings.filePath(QStringLiteral("koltra.ini")));
    store.SaveForm(MeshEditor::kPlacementName,
                   WindowPlacement{0, 0, kept.width(), kept.height(), WindowPlacement::Normal});
    MeshEditor editor(messages_, &store);
    ASSERT_TRUE(editor.Prepare(meshPages_, numbers, head, defaults_, 0));
    ExpectFits(editor, "mesh editor kept at " + std::to_string(kept.width()) + "x" +
                           std::to_string(kept.height()));
  }
}

// The page sum opened beside a document hides none of the grid's cells, and it lies
// on the screen.
TEST_F(WindowsFitTheScreen, ThePageSumBesideTheGrid) {
  const bool shown = Settings().ShowPageSum;
  Settings().ShowPageSum = true;
  {
    // The main window as large as the screen allows, as it is worked in on a laptop.
    MainWindow main(&messages_);
    main.show();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    main.resize(area.marginsRemoved(kUsualWindowFrame).size());
    main.move(area.topLeft());
    QApplication::processEvents();
    DocumentWindow* document = main.OpenFile(test::CopyOfDemo(folder_));
    ASSERT_NE(document, nullptr);
    QApplication::processEvents();
    PageSumWindow* sum = main.SumWindow();
    ASSERT_NE(sum, nullptr);
    ASSERT_TRUE(sum->isVisible());
    EXPECT_TRUE(area.contains(Frame(*sum)));
    QTableView& grid = document->Grid();
    const QRect cells(grid.viewport()->mapToGlobal(QPoint(0, 0)),
                      QSize(std::min(grid.viewport()->width(), grid.horizontalHeader()->length()),
                            std::min(grid.viewport()->height(), grid.verticalHeader()->length())));
    EXPECT_FALSE(Frame(*sum).intersects(cells))
        << "page sum at " << Frame(*sum).x() << "," << Frame(*sum).y() << ", cells " << cells.x()
        << "," << cells.y() << " " << cells.width() << "x" << cells.height();
  }
  Settings().ShowPageSum = shown;
}

TEST_F(WindowsFitTheScreen, EveryToolWindowAndDialog) {
  const std::vector<std::pair<std::string, std::function<std::unique_ptr<QWidget>()>>> windows = {
      {"Intervall", [] { return std::make_unique<IntervalDialog>(); }},
      {"Std-prod", [this] { return std::make_unique<StdProductDialog>(messages_); }},
      {"Sparstöd", [this] { return std::make_unique<SparSupportDialog>(messages_); }},
      {"Egendefinierad typ", [this] { return std::make_unique<OwnTypeEditor>(messages_); }},
      {"Bekräfta", [] { return std::make_unique<ConfirmMinimumDialog>(); }},
      {"Alternativ", [this] { return std::make_unique<OptionsDialog>(defaults_, messages_); }},
      {"Ritning", [this] { return std::make_unique<DrawingWindow>(messages_); }},
      {"Innehåll/Sammandrag", [this] { return std::make_unique<ContentsOverview>(messages_); }},
      {"Typblad", [this] { return std::make_unique<TypeSheetWindow>(messages_); }},
      {"Bockningslista", [] { return std::make_unique<BendListWindow>(); }},
      {"SIDSUMMA", [] { return std::make_unique<PageSumWindow>(); }},
      {"Snabbnät", [] { return std::make_unique<FastMeshDialog>(); }},
      {"Armeringsmattor", [this] { return std::make_unique<CarpetImportDialog>(messages_); }},
      {"Automat-specning", [] { return std::make_unique<BeamPageDialog>(); }},
      {"Lattice Girder", [] { return std::make_unique<LatticeGirderDialog>(); }},
      {"Stålsorter", [] { return std::make_unique<GradeListWindow>(); }},
      {"Hjälp", [] { return std::make_unique<HelpWindow>(); }},
  };
  for (const auto& [name, make] : windows) {
    const std::unique_ptr<QWidget> window = make();
    ExpectFits(*window, name);
  }
}

}  // namespace
}  // namespace koltra
