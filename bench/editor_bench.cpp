// The editor's response times, offscreen: the program's main window made and shown
// (goal: start under 1 s), a 1000-page document opened, every page computed and the
// first one shown (goal: 1 s), and one cell typed and left, which computes the row and
// repaints the grid (goal: one frame, 16 ms).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMdiArea>
#include <QString>
#include <QTableView>
#include <memory>

#include "SampleDocument.h"
#include "core/ScheduleRecords.h"
#include "shell/documentwindow/DocumentWindow.h"
#include "shell/documentwindow/PageGridModel.h"
#include "shell/main/MainWindow.h"

namespace {

using koltra::DocumentWindow;
using koltra::MainWindow;
using koltra::PageGridModel;

void EnsureApplication() {
  if (QApplication::instance()) return;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "editor_bench";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
}

const koltra::bench::BenchDocument& Document() {
  static const koltra::bench::BenchDocument document(".XML", koltra::bench::SamplePage);
  return document;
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

void BM_OpenThousandPagesAndShowTheFirst(benchmark::State& state) {
  EnsureApplication();
  const QString file = QString::fromStdString(Document().Source());
  koltra::CollectedMessages messages;
  for (auto _ : state) {
    MainWindow form(&messages);
    form.show();
    DocumentWindow* document = form.OpenFile(file);
    QApplication::processEvents();
    if (!document || document->Pages().Count != koltra::kMaxPages)
      state.SkipWithError("not opened");
    state.PauseTiming();
    form.Area().closeAllSubWindows();
    QApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenThousandPagesAndShowTheFirst)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TypeCellAndLeaveIt(benchmark::State& state) {
  EnsureApplication();
  koltra::CollectedMessages messages;
  MainWindow form(&messages);
  form.show();
  DocumentWindow* document = form.OpenFile(QString::fromStdString(Document().Source()));
  if (!document) {
    state.SkipWithError("not opened");
    return;
  }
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

}  // namespace

BENCHMARK_MAIN();
