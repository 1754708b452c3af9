// Loading and saving a full document of 1000 schedule pages as a KTX file.
// Goals: a load and a save each within 40 ms.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "SampleDocument.h"
#include "core/ScheduleRecords.h"
#include "document/KtxFile.h"
#include "document/PageHandler.h"

namespace {

using koltra::PageHandler;

// Built once on first call, as a function-local static, so the load and save benchmarks share the
// same document.
const koltra::bench::BenchDocument& TheDocument() {
  static const koltra::bench::BenchDocument document(".ktx", koltra::bench::SamplePage);
  return document;
}

void BM_LoadKtx1000Pages(benchmark::State& state) {
  // Read once before the loop, so the timed part holds only the load.
  const std::string source = TheDocument().Source();
  for (auto _ : state) {
    PageHandler pages;
    bool loaded = pages.LoadFromFile(source);
    benchmark::DoNotOptimize(loaded);
    // A load that succeeds with fewer or more pages than kMaxPages still marks the run failed.
    if (!loaded || pages.PageCount() != koltra::kMaxPages) state.SkipWithError("load failed");
  }
  // The throughput rests on the size of the source file, counted once per iteration.
  state.SetBytesProcessed(state.iterations() *
                          static_cast<std::int64_t>(std::filesystem::file_size(source)));
}
BENCHMARK(BM_LoadKtx1000Pages)->Unit(benchmark::kMillisecond);

void BM_SaveKtx1000Pages(benchmark::State& state) {
  PageHandler pages;
  // Loaded once, outside the timed loop, so each iteration times only the save.
  if (!pages.LoadFromFile(TheDocument().Source())) state.SkipWithError("load failed");
  const std::string target = TheDocument().Target();
  for (auto _ : state) {
    // Every iteration writes the same pages to the same target path.
    bool saved = pages.SaveToFile(target);
    benchmark::DoNotOptimize(saved);
    if (!saved) state.SkipWithError("save failed");
  }
}
BENCHMARK(BM_SaveKtx1000Pages)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
