// koltra-cli's convert of a KTX file to XML (--recompute none), in process: the KTX
// file loaded and the XML file saved, beside pugixml's bare parse and save of that
// XML file, in CPU time, in the same run (CpuRatio.h). Documents of 10, 100 and 1000
// pages whose KTX files hold the pages in ascending, descending or shuffled order.
// Goal: ratio at most 1.5.
#include <benchmark/benchmark.h>

#include <pugixml.hpp>

#include <filesystem>
#include <optional>
#include <string>

#include "CpuRatio.h"
#include "PageOrder.h"
#include "core/UserMessages.h"
#include "document/MeshPageHandler.h"
#include "document/PageHandler.h"
#include "shapes/OwnTypeList.h"

namespace {

using koltra::PageHandler;
using koltra::bench::PageOrder;

// The stores koltra-cli's convert reads a file into, messages collected.
struct OpenDocument {
  koltra::CollectedMessages messages;
  PageHandler pages{messages};
  koltra::OwnTypeList ownTypes;
  koltra::MeshPageHandler meshPages{messages};
};

// Loads `source` and saves it as `target` as the command does.
bool Convert(OpenDocument& document, const std::string& source, const std::string& target) {
  return document.pages.LoadFromFile(source, &document.ownTypes, &document.meshPages) &&
         document.pages.SaveToFile(target, &document.ownTypes, &document.meshPages);
}

// The stores are made and thrown away outside the timing: their empty slots cost the
// same for any file (BM_NewDocument).
void BM_ConvertKtxToXml(benchmark::State& state, PageOrder order) {
  const koltra::bench::BenchDocument& file = koltra::bench::OrderedDocument(
      ".ktx", koltra::bench::SamplePage, static_cast<int>(state.range(0)), order);
  const std::string source = file.Source();
  // Beside the KTX file; BenchDocument's own names take the KTX extension.
  const std::filesystem::path folder = std::filesystem::path(source).parent_path();
  const std::string target = (folder / "converted.XML").string();
  const std::string bareTarget = (folder / "bare.XML").string();
  std::optional<OpenDocument> document;
  document.emplace();
  if (!Convert(*document, source, target)) state.SkipWithError("first convert failed");
  koltra::bench::MeasureCpuBesideBare(
      state, [&] { document.emplace(); },
      [&] {
        const bool converted = Convert(*document, source, target);
        benchmark::DoNotOptimize(converted);
        if (!converted) state.SkipWithError("convert failed");
      },
      [&] {
        pugi::xml_document tree;
        const bool done =
            tree.load_file(target.c_str()) && tree.save_file(bareTarget.c_str(), "  ");
        benchmark::DoNotOptimize(done);
        if (!done) state.SkipWithError("bare parse and save failed");
      });
}

// What every load pays before it reads a byte: the stores made and thrown away.
void BM_NewDocument(benchmark::State& state) {
  for (auto _ : state) {
    OpenDocument document;
    benchmark::DoNotOptimize(&document.pages.PageAt(1));
  }
}
BENCHMARK(BM_NewDocument)->Unit(benchmark::kMillisecond);

void Sizes(benchmark::internal::Benchmark* benchmark) {
  benchmark->Arg(10)->Arg(100)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(BM_ConvertKtxToXml, Ascending, PageOrder::Ascending)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_ConvertKtxToXml, Descending, PageOrder::Descending)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_ConvertKtxToXml, Shuffled, PageOrder::Shuffled)->Apply(Sizes);

}  // namespace

BENCHMARK_MAIN();
