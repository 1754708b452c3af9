// Recomputing every row of a document of 1000 schedule pages (20 000 rows) of mixed
// shapes, as the document window does after opening it (no minimum rule, no lorry
// check) and as if every row had just been typed (minimum rule with its
// confirmation, lorry check on). Goal: at most 5 µs per row, 100 ms per document.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "core/ScheduleRecords.h"
#include "document/MinimumConfirmation.h"
#include "document/PageHandler.h"

namespace {

using koltra::PageHandler;
using koltra::SchedulePage;
using koltra::ScheduleRow;

constexpr int kPages = koltra::kMaxPages;
constexpr int kRows = kPages * koltra::kRowsPerPage;

// One bar of each shape with measures valid for every diameter used here.
struct ShapeSample {
  const char* type;
  std::array<const char*, 7> parts;  // a .. g
  const char* x;
  const char* y;
  const char* v;
  const char* u;
};
constexpr std::array<ShapeSample, 10> kShapes = {{
    {"A", {"6000"}, "", "", "", ""},
    {"B", {"1000", "500"}, "", "", "", ""},
    {"C", {"300", "1000", "300"}, "", "", "", ""},
    {"D", {"1200", "1700"}, "", "", "45", ""},
    {"E", {"800", "1500", "2000"}, "", "", "30", "30"},
    {"K", {"400", "600", "400", "700"}, "", "", "", ""},
    {"L", {"300", "400", "300", "400", "300", "700"}, "", "", "", ""},
    {"S", {"500", "560"}, "", "150", "", ""},
    {"T", {"500", "300", "700", "300", "500"}, "", "", "", ""},
    {"U", {"300", "200", "400"}, "450", "550", "", ""},
}};
constexpr std::array<const char*, 4> kDims = {"8", "10", "12", "16"};
constexpr std::array<const char*, 3> kRadii = {"", "BYG", ""};

ScheduleRow ShapeRow(int page, int row) {
  const int seed = page * 7 + row;
  const ShapeSample& shape = kShapes[static_cast<std::size_t>(seed) % kShapes.size()];
  ScheduleRow bar;
  bar.Type = shape.type;
  bar.Litt = std::to_string(row);
  bar.StlSort = "K500C-T";
  bar.Total = std::to_string(2 + seed % 40);
  bar.Dim = kDims[static_cast<std::size_t>(seed / 3) % kDims.size()];
  for (std::size_t p = 0; p < shape.parts.size() && shape.parts[p] != nullptr; ++p) {
    // A few parts short of their practical minimum, for the confirmation.
    std::string part = shape.parts[p];
    if (seed % 11 == 0 && p == 0 && bar.Type != "A") part = "60";
    koltra::SetRowField(bar, koltra::kFieldA + static_cast<int>(p), part);
  }
  bar.X = shape.x;
  bar.Y = shape.y;
  bar.V = shape.v;
  bar.U = shape.u;
  if (seed % 3 == 0 && bar.Type != "U") bar.End1 = "L";
  if (seed % 5 == 0 && bar.Type != "U") bar.End2 = "L";
  bar.R = kRadii[static_cast<std::size_t>(seed) % kRadii.size()];
  return bar;
}

// Rows 1..15 bars of every shape, 16 ordered length goods, 17..19 a difference
// group counted per group, 20 a remark.
SchedulePage SamplePage(int index) {
  SchedulePage page;
  char number[16];
  std::snprintf(number, sizeof number, "%04d", index);
  page.FortNo = number;
  for (int row = 1; row <= 15; ++row) page.Row(row) = ShapeRow(index, row);
  ScheduleRow& goods = page.Row(16);
  goods.Type = "FL";
  goods.Litt = "-";
  goods.StlSort = "K500C-T";
  goods.Dim = "12";
  goods.Length = std::to_string(6 + index % 12) + "m";
  ScheduleRow& first = page.Row(17);
  first = ShapeRow(1, 1);  // a B bar
  first.Type = "B";
  first.NoGrps = "4";
  first.NoStpGrp = "5";
  first.Total = "20";
  first.A = "2000";
  first.B = "1000";
  ScheduleRow& diff = page.Row(18);
  diff.Litt = "17";
  diff.NoGrps = "4";
  diff.NoStpGrp = "DIFF";
  diff.Total = "/GR";
  ScheduleRow& last = page.Row(19);
  last.Litt = "17d";
  last.A = std::to_string(1400 + index % 200);
  last.B = "1000";
  page.Row(20).Remarks = "Balk B1";
  return page;
}

// The document as loaded, kept apart so that every run starts from it.
const PageHandler& Document() {
  static PageHandler* const document = [] {
    auto* loaded = new PageHandler;
    for (int i = 1; i <= kPages; ++i) loaded->AddPage(SamplePage(i), false, false);
    loaded->SetCurrentIndex(1);
    return loaded;
  }();
  return *document;
}

PageHandler& Handler() {
  static PageHandler handler;
  return handler;
}

void Reload(PageHandler& handler) {
  handler.CopyPagesFrom(Document());
}

int CalculatedRows(const PageHandler& handler) {
  int count = 0;
  for (int p = 1; p <= handler.PageCount(); ++p) {
    for (const ScheduleRow& row : handler.PageAt(p).RowArray) count += row.Calculated ? 1 : 0;
  }
  return count;
}

void Report(benchmark::State& state, const PageHandler& handler) {
  state.SetItemsProcessed(state.iterations() * kRows);
  state.counters["per_row"] = benchmark::Counter(
      kRows, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["calculated"] = CalculatedRows(handler);
}

void BM_RecomputeOpen(benchmark::State& state) {
  PageHandler& handler = Handler();
  handler.MinimumLengthCheck = false;
  for (auto _ : state) {
    state.PauseTiming();
    Reload(handler);
    state.ResumeTiming();
    handler.RecalcAllPages(false);
  }
  Report(state, handler);
}
BENCHMARK(BM_RecomputeOpen)->Unit(benchmark::kMillisecond);

void BM_RecomputeEdit(benchmark::State& state) {
  PageHandler& handler = Handler();
  handler.MinimumLengthCheck = true;
  handler.LorryCheck = true;
  handler.MinimumChooser = &koltra::HeadlessMinimumChooser();
  for (auto _ : state) {
    state.PauseTiming();
    Reload(handler);
    state.ResumeTiming();
    handler.RecalcEveryPage(false);
  }
  Report(state, handler);
  handler.MinimumLengthCheck = false;
}
BENCHMARK(BM_RecomputeEdit)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
