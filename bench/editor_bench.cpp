// The editor's response times, offscreen: the program's main window made and shown
// (goal: start under 1 s); a 1000-page document opened, every page computed and the
// first one shown, from files holding the pages in ascending, descending and shuffled
// order, each beside the ascending file in the same run (CpuRatio.h; goal: 150 ms in
// any order, ratio at most 1.3); one cell typed and left, which computes the row
// and repaints the grid, and the next page of the document shown (goal: one frame,
// 16 ms, each).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMdiArea>
#include <QString>
#include <QTableView>
#include <filesystem>

#include "CpuRatio.h"
#include "PageOrder.h"
#include "core/ScheduleRecords.h"
#include "shell/documentwindow/DocumentWindow.h"
#include "shell/documentwindow/PageGridModel.h"
#include "shell/main/MainWindow.h"

namespace {

using koltra::DocumentWindow;
using koltra::MainWindow;
using koltra::PageGridModel;
using koltra::bench::PageOrder;

void EnsureApplication() {
  if (QApplication::instance()) return;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "editor_bench";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
}

const koltra::bench::BenchDocument& Document(PageOrder order = PageOrder::Ascending) {
  return koltra::bench::OrderedDocument(".XML", koltra::bench::SamplePage, koltra::kMaxPages,
                                        order);
}

void BM_StartMainWindow(benchmark::State& state) {
  EnsureApplication();
  koltra::CollectedMessages messages;
  for (auto _ : state) {
    MainWindow form(&messages);
    form.show();
    QApplication::processEvents();
    benchmark::DoNotOptimize(form.ActiveDocument());
  }
}
BENCHMARK(BM_StartMainWindow)->Unit(benchmark::kMillisecond);

// Opens `file` in `form` and lets the window paint; false when it did not open whole.
bool OpenAndPaint(MainWindow& form, const QString& file) {
  DocumentWindow* document = form.OpenFile(file);
  QApplication::processEvents();
  return document != nullptr && document->Pages().PageCount() == koltra::kMaxPages;
}

// The file and the ascending one open in main windows of their own, made once; the
// documents are closed between the iterations, untimed.
void BM_OpenThousandPagesAndShowTheFirst(benchmark::State& state, PageOrder order) {
  EnsureApplication();
  const QString file = QString::fromStdString(Document(order).Source());
  // A copy when both are the ascending file: an open document is locked.
  const std::filesystem::path copy =
      std::filesystem::path(Document().Source()).replace_filename("ascending.XML");
  std::filesystem::copy_file(Document().Source(), copy,
                             std::filesystem::copy_options::overwrite_existing);
  const QString ascending = QString::fromStdString(copy.string());
  koltra::CollectedMessages messages;
  MainWindow form(&messages);
  MainWindow bareForm(&messages);
  form.show();
  bareForm.show();
  koltra::bench::MeasureCpuBesideBare(
      state,
      [&] {
        form.Area().closeAllSubWindows();
        bareForm.Area().closeAllSubWindows();
        QApplication::processEvents();
      },
      [&] {
        if (!OpenAndPaint(form, file)) state.SkipWithError("not opened");
      },
      [&] {
        if (!OpenAndPaint(bareForm, ascending)) state.SkipWithError("ascending not opened");
      });
  form.Area().closeAllSubWindows();
  bareForm.Area().closeAllSubWindows();
}
BENCHMARK_CAPTURE(BM_OpenThousandPagesAndShowTheFirst, Ascending, PageOrder::Ascending)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_OpenThousandPagesAndShowTheFirst, Descending, PageOrder::Descending)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_OpenThousandPagesAndShowTheFirst, Shuffled, PageOrder::Shuffled)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The 1000-page document opened in a shown main window; null, the benchmark marked
// failed, when it did not open.
DocumentWindow* OpenThousandPages(MainWindow& form, benchmark::State& state) {
  form.show();
  DocumentWindow* document = form.OpenFile(QString::fromStdString(Document().Source()));
  if (!document) state.SkipWithError("not opened");
  return document;
}

void BM_TypeCellAndLeaveIt(benchmark::State& state) {
  EnsureApplication();
  koltra::CollectedMessages messages;
  MainWindow form(&messages);
  DocumentWindow* document = OpenThousandPages(form, state);
  if (!document) return;
  form.ActionEditMinLength->setChecked(false);  // no question may stop the loop
  PageGridModel& model = document->GridModel();
  const QModelIndex lengthA = model.index(0, PageGridModel::ColumnOfField(koltra::kFieldA));
  int measure = 300;
  for (auto _ : state) {
    measure = measure == 300 ? 310 : 300;
    model.setData(lengthA, QString::number(measure));
    document->Grid().viewport()->repaint();
  }
  document->Editor().Modified = false;
}
BENCHMARK(BM_TypeCellAndLeaveIt)->Unit(benchmark::kMicrosecond);

// Browsing a large document: the next page shown (Page Down), the window laid out and
// painted; at the last page back to the first. Goal: one frame, 16 ms.
void BM_NextPageOfThousandPages(benchmark::State& state) {
  EnsureApplication();
  koltra::CollectedMessages messages;
  MainWindow form(&messages);
  DocumentWindow* document = OpenThousandPages(form, state);
  if (!document) return;
  QApplication::processEvents();
  for (auto _ : state) {
    const koltra::PageHandler& pages = document->Pages();
    document->GotoPage(pages.CurrentIndex() < pages.PageCount() ? pages.CurrentIndex() + 1 : 1);
    QApplication::processEvents();
  }
}
BENCHMARK(BM_NextPageOfThousandPages)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
