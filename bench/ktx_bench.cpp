// Loading and saving a full document of 1000 schedule pages as a KTX file.
// Goals: a load and a save each within 40 ms.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "core/FortRecords.h"
#include "document/KtxFile.h"
#include "document/PageHandler.h"
#include "SampleDocument.h"

namespace {

using koltra::TPageHandler;
using koltra::bench::SamplePage;

// The generated document, written once into a temporary folder.
class Document {
 public:
  Document() {
    std::string pattern = (std::filesystem::temp_directory_path() / "koltra-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    folder_ = pattern;
    TPageHandler pages;
    for (int index = 1; index <= koltra::kMaxPages; ++index)
      pages.AddPage(SamplePage(index), false, false);
    if (!pages.SaveToFile(Source())) std::abort();
  }
  ~Document() {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  std::string Source() const { return (folder_ / "document.ktx").string(); }
  std::string Target() const { return (folder_ / "saved.ktx").string(); }

 private:
  std::filesystem::path folder_;
};

const Document& TheDocument() {
  static const Document document;
  return document;
}

void BM_LoadKtx1000Pages(benchmark::State& state) {
  const std::string source = TheDocument().Source();
  for (auto _ : state) {
    TPageHandler pages;
    bool loaded = pages.LoadFromFile(source);
    benchmark::DoNotOptimize(loaded);
    if (!loaded || pages.PageCount() != koltra::kMaxPages) state.SkipWithError("load failed");
  }
  state.SetBytesProcessed(state.iterations() *
                          static_cast<std::int64_t>(std::filesystem::file_size(source)));
}
BENCHMARK(BM_LoadKtx1000Pages)->Unit(benchmark::kMillisecond);

void BM_SaveKtx1000Pages(benchmark::State& state) {
  TPageHandler pages;
  if (!pages.LoadFromFile(TheDocument().Source())) state.SkipWithError("load failed");
  const std::string target = TheDocument().Target();
  for (auto _ : state) {
    bool saved = pages.SaveToFile(target);
    benchmark::DoNotOptimize(saved);
    if (!saved) state.SkipWithError("save failed");
  }
}
BENCHMARK(BM_SaveKtx1000Pages)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
