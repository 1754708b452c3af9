// Checking and calculating the largest mesh the coordinate record holds: 2000 cross wires
// and 2000 wires in each of the four longitudinal groups.
// Goal: one CheckMesh within 20 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "mesh/MeshRecord.h"
#include "mesh/MeshRules.h"

namespace {

using koltra::MeshRecord;
using koltra::MeshWireGroup;

void SetGroup(MeshWireGroup& group, int length, int edgeSlot, int edge, int spacing) {
  group.Bar.InUse = true;
  group.Bar.SteelGrade = "NK500AB-W";
  group.Bar.Diameter = 8;
  group.Bar.Length = length;
  group.N[0] = "1999";
  group.S[0] = std::to_string(spacing);
  group.EndDim[edgeSlot] = std::to_string(edge);
}

// Longitudinal groups 25 mm apart from each other, 100 mm within a group; cross wires at 150.
MeshRecord LargestMesh() {
  MeshRecord mesh;
  mesh.Common.Count = 1;
  mesh.Common.MeshNo = "B1";
  const int length = 25 + 1999 * 150 + 100;
  for (int k = 1; k <= koltra::kMeshLongGroupCount; ++k) {
    SetGroup(mesh.LongGroup(k), length, koltra::MeshStartSlot(k), 25 * k, 100);
    mesh.T.EndDim[koltra::MeshStartSlot(k)] = "25";
  }
  SetGroup(mesh.T, 4 * 25 + 1999 * 100 + 100, koltra::kEndStartL1, 25, 150);
  koltra::TheMeshRules().Calculate(mesh);
  return mesh;
}

void BM_CheckLargestMesh(benchmark::State& state) {
  const MeshRecord mesh = LargestMesh();
  if (mesh.T.Bar.Count != koltra::kMeshMaxWires || mesh.L4.Bar.Count != koltra::kMeshMaxWires) {
    state.SkipWithError("the mesh does not fill the coordinate record");
    return;
  }
  for (auto _ : state) {
    koltra::MeshCheckResult result = koltra::TheMeshRules().CheckMesh(mesh);
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_CheckLargestMesh)->Unit(benchmark::kMillisecond);

void BM_CalculateLargestMesh(benchmark::State& state) {
  const MeshRecord input = LargestMesh();
  for (auto _ : state) {
    MeshRecord mesh = input;
    koltra::TheMeshRules().Calculate(mesh);
    benchmark::DoNotOptimize(mesh);
  }
}
BENCHMARK(BM_CalculateLargestMesh)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
