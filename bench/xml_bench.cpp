// Loading and saving documents as XML exchange files beside pugixml's bare parse and
// save of the same file, in CPU time, in the same run (CpuRatio.h): documents of 10,
// 100 and 1000 pages whose files hold the pages in ascending, descending or shuffled
// order; the load also beside a bare parse that walks the whole tree.
// Goals: a load within 1.5 times the bare parse and 1.25 times the parse with a walk
// of its tree, a save within 2.5 times the bare save and 1.3 times the bare parse of
// the file it writes (instructions, counted by callgrind; the times are reported here).
#include <benchmark/benchmark.h>

#include <pugixml.hpp>

#include <cstring>
#include <optional>
#include <string>

#include "CpuRatio.h"
#include "PageOrder.h"
#include "core/ScheduleRecords.h"
#include "core/Settings.h"
#include "document/PageHandler.h"

namespace {

using koltra::PageHandler;
using koltra::SchedulePage;
using koltra::ScheduleRow;
using koltra::bench::PageOrder;

// The KTX benchmark's pages, with what only XML carries: a colour and radius kinds.
SchedulePage SamplePage(int index) {
  SchedulePage page = koltra::bench::SamplePage(index);
  page.Colour1 =
      "R\xF6"
      "d";
  for (ScheduleRow& row : page.RowArray) {
    if (row.RowKind == 3100000) row.RadiusControl = "OK";
  }
  return page;
}

const koltra::bench::BenchDocument& Document(int pages, PageOrder order) {
  return koltra::bench::OrderedDocument(".xml", SamplePage, pages, order);
}

// Into a new document, as opening a file makes one. The document is made and thrown
// away outside the timing: its thousand empty page slots cost the same for any file
// (BM_NewDocument in convert_bench).
void BM_LoadXml(benchmark::State& state, PageOrder order) {
  const int pageCount = static_cast<int>(state.range(0));
  const std::string source = Document(pageCount, order).Source();
  std::optional<PageHandler> pages;
  koltra::bench::MeasureCpuBesideBare(
      state, [&] { pages.emplace(); },
      [&] {
        const bool loaded = pages->LoadFromFile(source);
        benchmark::DoNotOptimize(loaded);
        if (!loaded || pages->PageCount() != pageCount) state.SkipWithError("load failed");
      },
      [&] {
        pugi::xml_document document;
        const bool parsed = static_cast<bool>(document.load_file(source.c_str()));
        benchmark::DoNotOptimize(parsed);
        if (!parsed) state.SkipWithError("parse failed");
      });
}

// Every node of the tree visited once, its name and value looked at: the least any
// reader of a parsed tree does.
std::size_t WalkTree(pugi::xml_node node) {
  std::size_t bytes = 0;
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
    bytes += std::strlen(child.name()) + std::strlen(child.value()) + WalkTree(child);
  }
  return bytes;
}

// The load beside a bare parse that also walks the whole tree: what reading the tree
// adds to the parse, beside what any reader of it pays.
void BM_LoadXmlBesideParseAndWalk(benchmark::State& state) {
  const int pageCount = static_cast<int>(state.range(0));
  const std::string source = Document(pageCount, PageOrder::Shuffled).Source();
  std::optional<PageHandler> pages;
  koltra::bench::MeasureCpuBesideBare(
      state, [&] { pages.emplace(); },
      [&] {
        const bool loaded = pages->LoadFromFile(source);
        benchmark::DoNotOptimize(loaded);
        if (!loaded || pages->PageCount() != pageCount) state.SkipWithError("load failed");
      },
      [&] {
        pugi::xml_document document;
        if (!document.load_file(source.c_str())) state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(WalkTree(document));
      });
}

// Saving as the editor does, with the three older copies kept; the bare save writes
// the tree of the same file, indented alike.
void BM_SaveXml(benchmark::State& state) {
  const koltra::bench::BenchDocument& file =
      Document(static_cast<int>(state.range(0)), PageOrder::Ascending);
  PageHandler pages;
  if (!pages.LoadFromFile(file.Source())) state.SkipWithError("load failed");
  pugi::xml_document document;
  if (!document.load_file(file.Source().c_str())) state.SkipWithError("parse failed");
  koltra::Settings().MakeBUFiles = true;
  const std::string target = file.Target();
  const std::string bareTarget = file.File("bare");
  koltra::bench::MeasureCpuBesideBare(
      state,
      [&] {
        const bool saved = pages.SaveToFile(target);
        benchmark::DoNotOptimize(saved);
        if (!saved) state.SkipWithError("save failed");
      },
      [&] {
        const bool saved = document.save_file(bareTarget.c_str(), "  ");
        benchmark::DoNotOptimize(saved);
        if (!saved) state.SkipWithError("bare save failed");
      });
}

// The same save beside pugixml's bare parse of the file it writes: what writing a
// document costs beside the least any reader of it pays.
void BM_SaveXmlBesideParse(benchmark::State& state) {
  const koltra::bench::BenchDocument& file =
      Document(static_cast<int>(state.range(0)), PageOrder::Ascending);
  PageHandler pages;
  if (!pages.LoadFromFile(file.Source())) state.SkipWithError("load failed");
  koltra::Settings().MakeBUFiles = true;
  const std::string target = file.Target();
  if (!pages.SaveToFile(target)) state.SkipWithError("save failed");
  koltra::bench::MeasureCpuBesideBare(
      state,
      [&] {
        const bool saved = pages.SaveToFile(target);
        benchmark::DoNotOptimize(saved);
        if (!saved) state.SkipWithError("save failed");
      },
      [&] {
        pugi::xml_document document;
        const bool parsed = static_cast<bool>(document.load_file(target.c_str()));
        benchmark::DoNotOptimize(parsed);
        if (!parsed) state.SkipWithError("parse failed");
      });
}

void Sizes(benchmark::internal::Benchmark* benchmark) {
  benchmark->Arg(10)->Arg(100)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(BM_LoadXml, Ascending, PageOrder::Ascending)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_LoadXml, Descending, PageOrder::Descending)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_LoadXml, Shuffled, PageOrder::Shuffled)->Apply(Sizes);
BENCHMARK(BM_LoadXmlBesideParseAndWalk)->Apply(Sizes);
BENCHMARK(BM_SaveXml)->Apply(Sizes);
BENCHMARK(BM_SaveXmlBesideParse)->Apply(Sizes);

}  // namespace

BENCHMARK_MAIN();
