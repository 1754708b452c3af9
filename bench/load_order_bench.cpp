// Loading a document costs the same whatever order its file holds the pages in: KTX
// and XML files of 10, 100 and 1000 pages in descending and in shuffled order, each
// loaded beside the same pages in ascending order (the bare cost of the load).
// Goal: ratio at most 1.3 for every size and order.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <tuple>

#include "BenchRatio.h"
#include "SampleDocument.h"
#include "document/PageHandler.h"

namespace {

using koltra::PageHandler;
using koltra::bench::BenchDocument;

enum Order { kAscending, kDescending, kShuffled };

// The file of `pages` pages in `order`, written once per run.
const BenchDocument& DocumentFile(const std::string& extension, int pages, Order order) {
  static std::map<std::tuple<std::string, int, Order>, BenchDocument> files;
  const auto key = std::make_tuple(extension, pages, order);
  auto found = files.find(key);
  if (found == files.end()) {
    found = files
                .try_emplace(key, extension, koltra::bench::SamplePage, pages,
                             [order](PageHandler& document) {
                               koltra::SchedulePage* first = document.UnsortedPagesForTests();
                               auto last = first + document.PageCount();
                               if (order == kDescending) std::reverse(first, last);
                               if (order == kShuffled) {
                                 std::mt19937 random(20261213);
                                 std::shuffle(first, last, random);
                               }
                             })
                .first;
  }
  return found->second;
}

void Load(benchmark::State& state, const std::string& file, int pages) {
  PageHandler document;
  const bool loaded = document.LoadFromFile(file);
  benchmark::DoNotOptimize(loaded);
  if (!loaded || document.PageCount() != pages) state.SkipWithError("load failed");
}

void BM_LoadInOrder(benchmark::State& state, const std::string& extension, Order order) {
  const int pages = static_cast<int>(state.range(0));
  const std::string file = DocumentFile(extension, pages, order).Source();
  const std::string ascending = DocumentFile(extension, pages, kAscending).Source();
  koltra::bench::MeasureBesideBare(
      state, [&] { Load(state, file, pages); }, [&] { Load(state, ascending, pages); });
}

void Sizes(benchmark::internal::Benchmark* benchmark) {
  benchmark->Arg(10)->Arg(100)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(BM_LoadInOrder, KtxDescending, ".ktx", kDescending)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_LoadInOrder, KtxShuffled, ".ktx", kShuffled)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_LoadInOrder, XmlDescending, ".xml", kDescending)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_LoadInOrder, XmlShuffled, ".xml", kShuffled)->Apply(Sizes);

}  // namespace

BENCHMARK_MAIN();
