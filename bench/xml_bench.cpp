// Loading and saving a document of 1000 schedule pages as an XML exchange file,
// beside pugixml's bare parse and save of the same file.
// Goals: a load within 2.5 times the bare parse, a save within 2.5 times the bare save.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <pugixml.hpp>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "SampleDocument.h"
#include "core/ScheduleRecords.h"
#include "core/Settings.h"
#include "document/PageHandler.h"

namespace {

using koltra::PageHandler;
using koltra::SchedulePage;
using koltra::ScheduleRow;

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

const koltra::bench::BenchDocument& TheDocument() {
  static const koltra::bench::BenchDocument document(".xml", SamplePage);
  return document;
}

void SetFileBytes(benchmark::State& state, const std::string& path) {
  state.SetBytesProcessed(state.iterations() *
                          static_cast<std::int64_t>(std::filesystem::file_size(path)));
}

void BM_LoadXml1000Pages(benchmark::State& state) {
  const std::string source = TheDocument().Source();
  for (auto _ : state) {
    PageHandler pages;
    bool loaded = pages.LoadFromFile(source);
    benchmark::DoNotOptimize(loaded);
    if (!loaded || pages.PageCount() != koltra::kMaxPages) state.SkipWithError("load failed");
  }
  SetFileBytes(state, source);
}
BENCHMARK(BM_LoadXml1000Pages)->Unit(benchmark::kMillisecond);

void BM_BareParse1000Pages(benchmark::State& state) {
  const std::string source = TheDocument().Source();
  for (auto _ : state) {
    pugi::xml_document document;
    bool parsed = static_cast<bool>(document.load_file(source.c_str()));
    benchmark::DoNotOptimize(parsed);
    if (!parsed) state.SkipWithError("parse failed");
  }
  SetFileBytes(state, source);
}
BENCHMARK(BM_BareParse1000Pages)->Unit(benchmark::kMillisecond);

// Saving as the editor does, with the three older copies kept.
void BM_SaveXml1000Pages(benchmark::State& state) {
  PageHandler pages;
  if (!pages.LoadFromFile(TheDocument().Source())) state.SkipWithError("load failed");
  koltra::Settings().MakeBUFiles = true;
  const std::string target = TheDocument().Target();
  for (auto _ : state) {
    bool saved = pages.SaveToFile(target);
    benchmark::DoNotOptimize(saved);
    if (!saved) state.SkipWithError("save failed");
  }
  SetFileBytes(state, target);
}
BENCHMARK(BM_SaveXml1000Pages)->Unit(benchmark::kMillisecond);

void BM_BareSave1000Pages(benchmark::State& state) {
  pugi::xml_document document;
  if (!document.load_file(TheDocument().Source().c_str())) state.SkipWithError("parse failed");
  const std::string target = TheDocument().File("bare");
  for (auto _ : state) {
    bool saved = document.save_file(target.c_str(), "  ");
    benchmark::DoNotOptimize(saved);
    if (!saved) state.SkipWithError("save failed");
  }
  SetFileBytes(state, target);
}
BENCHMARK(BM_BareSave1000Pages)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
