// Speed of the bent-bar size the shape engine measures for every bent row: the BF2D
// record written, turned into a chain and its smallest width found.
#include <benchmark/benchmark.h>

#include <string>

#include "shapes/BarChain.h"
#include "shapes/BentBarSize.h"
#include "shapes/ShapeRecordWriter.h"
#include "shapes/ShapeTokens.h"

namespace {

koltra::ShapeMeasures Bar(const char* code, std::initializer_list<std::pair<int, int>> measures,
                          char end1 = ' ', char end2 = ' ') {
  koltra::ShapeMeasures geometry;
  geometry.Code = code;
  geometry.Diameter = 12;
  geometry.Radius = 24;
  geometry.HookRadius = 24;
  geometry.HookLength = 130;
  geometry.End1 = end1;
  geometry.End2 = end2;
  for (const auto& [token, value] : measures) geometry.SetValue(token, value);
  return geometry;
}

// Alternates two segment counts (both traced alike) so that every call measures afresh:
// the size of the last bar asked for is remembered.
void Measure(benchmark::State& state, const koltra::ShapeMeasures& geometry, int segments) {
  int count = segments;
  for (auto _ : state) {
    count = count == segments ? segments + 1 : segments;
    koltra::BentBarSize size = koltra::MeasureBentBar(geometry, 24, count);
    benchmark::DoNotOptimize(size);
  }
}

void BM_MeasureB(benchmark::State& state) {
  Measure(state, Bar("B", {{koltra::kTokA, 1000}, {koltra::kTokB, 500}}), 3);
}
void BM_MeasureStirrupK(benchmark::State& state) {
  Measure(
      state,
      Bar("K",
          {{koltra::kTokA, 300}, {koltra::kTokB, 500}, {koltra::kTokC, 300}, {koltra::kTokD, 500}},
          'L', 'L'),
      5);
}
void BM_MeasureU(benchmark::State& state) {
  Measure(state,
          Bar("U",
              {{koltra::kTokA, 200},
               {koltra::kTokB, 300},
               {koltra::kTokC, 400},
               {koltra::kTokV, 60},
               {koltra::kTokU, 30}},
              'L', 'L'),
          9);
}
void BM_MeasureQ(benchmark::State& state) {
  Measure(state, Bar("Q", {{koltra::kTokA, 3000}, {koltra::kTokX, 400}}), 2);
}

koltra::ShapeMeasures StirrupK() {
  return Bar(
      "K", {{koltra::kTokA, 300}, {koltra::kTokB, 500}, {koltra::kTokC, 300}, {koltra::kTokD, 500}},
      'L', 'L');
}

std::string RecordOf(const koltra::ShapeMeasures& geometry) {
  koltra::ShapeRecordWriter writer;
  // Filled by appending: GCC 12 reports a false overlap when short literals are assigned.
  koltra::Bf2dHeader header;
  header.s += "48";
  header.g += "K500C-T";
  header.d += "12";
  header.n += "1";
  header.l += "2000";
  writer.WriteHeader(header);
  writer.WriteGeometry(geometry);
  return writer.GetText();
}

// The three steps of a measure, apart.
void BM_WriteRecordK(benchmark::State& state) {
  const koltra::ShapeMeasures geometry = StirrupK();
  for (auto _ : state) benchmark::DoNotOptimize(RecordOf(geometry));
}
void BM_BuildChainK(benchmark::State& state) {
  const std::string record = RecordOf(StirrupK());
  for (auto _ : state) {
    koltra::BarChain chain;
    benchmark::DoNotOptimize(chain.BuildFromRecord(record, 1, true, {-99, -99}, 5));
  }
}
void BM_SmallestWidthK(benchmark::State& state) {
  koltra::BarChain chain;
  chain.BuildFromRecord(RecordOf(StirrupK()), 1, true, {-99, -99}, 5);
  double length = 0;
  for (auto _ : state) benchmark::DoNotOptimize(chain.SmallestWidth(length));
}

BENCHMARK(BM_WriteRecordK);
BENCHMARK(BM_BuildChainK);
BENCHMARK(BM_SmallestWidthK);
BENCHMARK(BM_MeasureB);
BENCHMARK(BM_MeasureStirrupK);
BENCHMARK(BM_MeasureU);
BENCHMARK(BM_MeasureQ);

}  // namespace

BENCHMARK_MAIN();
