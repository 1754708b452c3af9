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

#include "core/FortRecords.h"
#include "core/Settings.h"
#include "document/PageHandler.h"

namespace {

using koltra::TFortRec;
using koltra::TFortRowRec;
using koltra::TPageHandler;

constexpr std::array<const char*, 8> kShapes = {"A", "B", "C", "D", "E", "BL", "AV", "F"};
constexpr std::array<const char*, 5> kGrades = {"B500B", "B500BT", "K500C-T", "B500B", "B500C"};
constexpr std::array<const char*, 6> kDims = {"8", "10", "12", "16", "20", "25"};
constexpr std::array<const char*, 4> kRemarks = {"V\xE4gg 1", "Platta, v\xE4st",
                                                 "Bj\xE4lklag \"B\"", "Pelare P12"};

// A bar row with the measures its shape uses; every fifth row is a remark row.
TFortRowRec SampleRow(int page, int row) {
  TFortRowRec bar;
  int seed = page * 31 + row * 7;
  if (row % 5 == 0) {
    bar.Remarks = kRemarks[static_cast<std::size_t>(seed) % kRemarks.size()];
    bar.RowKind = 3900000;
    return bar;
  }
  bar.Type = kShapes[static_cast<std::size_t>(seed) % kShapes.size()];
  bar.Litt = std::to_string(page) + static_cast<char>('a' + row % 20);
  bar.StlSort = kGrades[static_cast<std::size_t>(seed) % kGrades.size()];
  bar.NoGrps = std::to_string(1 + seed % 4);
  bar.NoStpGrp = std::to_string(2 + seed % 9);
  bar.Total = std::to_string((1 + seed % 4) * (2 + seed % 9));
  bar.Dim = kDims[static_cast<std::size_t>(seed) % kDims.size()];
  bar.Length = std::to_string(800 + seed % 5000);
  bar.A = std::to_string(300 + seed % 2000);
  bar.B = std::to_string(150 + seed % 900);
  if (seed % 3 == 0) bar.C = std::to_string(100 + seed % 400);
  if (seed % 4 == 0) bar.V = "45";
  if (seed % 6 == 0) bar.Remarks = kRemarks[static_cast<std::size_t>(seed / 6) % kRemarks.size()];
  bar.Weight = 0.395 * (800 + seed % 5000) / 1000.0 * (1 + seed % 3);
  bar.RowKind = 3100000;
  bar.LoadLength = 300 + seed % 2000;
  bar.LoadWidth = 150 + seed % 900;
  bar.RadiusControl = "OK";
  return bar;
}

TFortRec SamplePage(int index) {
  TFortRec page;
  char number[16];
  std::snprintf(number, sizeof number, "%04d", index);
  page.FortNo = number;
  page.ObjectRow1 = "Kv. Ekh\xF6jden, hus B";
  page.ObjectRow2 = "Grundl\xE4ggning";
  page.Date = "2024-05-01";
  page.ProjectNo = "P-2417";
  page.DesignedBy = "KL";
  page.Colour1 =
      "R\xF6"
      "d";
  page.Drawing = "K-20.1-" + std::to_string(index % 40);
  for (int row = 1; row <= 16; ++row) page.Row(row) = SampleRow(index, row);
  return page;
}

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
  std::string Source() const { return (folder_ / "document.xml").string(); }
  std::string Target() const { return (folder_ / "saved.xml").string(); }
  std::string BareTarget() const { return (folder_ / "bare.xml").string(); }

 private:
  std::filesystem::path folder_;
};

const Document& TheDocument() {
  static const Document document;
  return document;
}

void SetFileBytes(benchmark::State& state, const std::string& path) {
  state.SetBytesProcessed(state.iterations() *
                          static_cast<std::int64_t>(std::filesystem::file_size(path)));
}

void BM_LoadXml1000Pages(benchmark::State& state) {
  const std::string source = TheDocument().Source();
  for (auto _ : state) {
    TPageHandler pages;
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
  TPageHandler pages;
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
  const std::string target = TheDocument().BareTarget();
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
